#pragma once
// Registers every scene of the game, in order, with its builder.

namespace engine {
class Scenes;
class World;
}  // namespace engine

namespace content {

void RegisterGameScenes(engine::Scenes& scenes);

// Scene builders (one per scene file in this folder).
void BuildBootScene(engine::World& world);
// Scene index 1: the splash and profile scene (content/profile/).
void BuildProfileScene(engine::World& world);
// "Bus_Offline_Menu": the menu over the garage (content/menu/).
void BuildMenuScene(engine::World& world);
void BuildCityLevelScene(engine::World& world);
void BuildOffroadLevelScene(engine::World& world);
// "Render_Test": a street for checking the window's drawing (not reached from the game's menus).
void BuildRenderTestScene(engine::World& world);
void BuildTestTrackScene(engine::World& world);
// "Ads_Test": every ad request and test hook on a labelled button (not reached from the game's menus).
void BuildAdsTestScene(engine::World& world);

}  // namespace content
