#pragma once
// The parts of the splash and profile scene (scene index 1), each built with its final rectangles and
// wired into the controller's records: the three splash cards with the engine start-up, the profile
// form and the loading panel with the licence card. Profile_Scene.cpp puts them together.

#include <string>

#include "content/Scene_Kit.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"
#include "menu/Bus_Offline_Profile.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace content::profile {

inline constexpr int kAvatars = 6;
inline constexpr int kFlags = 12;

// The colours the scene shares.
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kInk{0.1f, 0.13f, 0.2f, 1};
inline constexpr engine::Color kNight{0.06f, 0.08f, 0.13f, 1};
inline constexpr engine::Color kDepot{0.09f, 0.17f, 0.31f, 1};
inline constexpr engine::Color kOrange{0.95f, 0.5f, 0.12f, 1};
inline constexpr engine::Color kPaper{0.95f, 0.96f, 0.98f, 1};

// A picture of the game's art by name (the window's registry draws it), in its colour.
engine::ui::SpritePtr Art(std::string name, std::string art, int variant = 0, engine::Color color = kWhite);

// The typewriter on a label: its text is typed again each time the label is shown, with the typing
// sound of the shared source.
void Type_On_Show(engine::GameObject& label, engine::AudioSource& typing);

// Splash_1 (the studio's logo), Splash_2 (the title card with the engine start-up animator Engine_S,
// whose intro calls Bus_Engine_Roar) and Splash_3 (the loading card), all hidden.
void Build_Splash(Scene_Kit& kit, engine::GameObject& canvas, Bus_Offline_Profile& c, Loading_UI& ui);
// Pofile, hidden: the form with its fields, gender toggles, avatars, flags, previews and save button;
// its opening calls Start_Splash.
void Build_Profile_Form(Scene_Kit& kit, engine::GameObject& canvas, Bus_Offline_Profile& c,
                        engine::AudioSource& typing, Loading_UI& ui);
// Loading, hidden: the licence card (filled by Procedure as the panel opens) and a notice.
void Build_Loading_Panel(Scene_Kit& kit, engine::GameObject& canvas, Bus_Offline_Profile& c,
                         engine::AudioSource& typing, Loading_UI& ui);

}  // namespace content::profile
