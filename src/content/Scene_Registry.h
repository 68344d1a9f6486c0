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
void BuildProfilePlaceholderScene(engine::World& world);
void BuildMenuScene(engine::World& world);
void BuildCityLevelScene(engine::World& world);
void BuildOffroadLevelScene(engine::World& world);
// "Render_Test": a street for checking the window's drawing (not reached from the game's menus).
void BuildRenderTestScene(engine::World& world);
void BuildTestTrackScene(engine::World& world);

}  // namespace content
