#pragma once
// The level screen. The canvas keeps 720 units of height on every screen (it follows the height), so
// its width runs from 960 units (4:3) to 1707 (21:9), and every control keeps clear of the two banners
// wherever they fall: the full-width one along the top (at most 108 units high, on a 4:3 screen) and the
// small one at the bottom centre (at most 384 × 60 units):
//   top-left      pause, play time and coins on one strip, the camera and keys-help keys beside it; the
//                 control-mode keys below (off-road the hostess key under them), then back-on-the-road
//   top-right     the minimap with its north-up key and the distance to the next stop under it
//   bottom-left   the steering (the vehicle controller's arrow keys, wheel or tilt gauge), with the
//                 indicators, the headlight and the dashboard reset above
//   bottom-right  brake and gas pedals, the drive / reverse buttons beside them, the seatbelt and the
//                 speedometer above; before the engine runs, the engine-start key at the bottom centre
//   centre        the instruction, weather, pause, completion and keys panels, one at a time: a modal
//                 stack dims and blocks what lies under the top one and offers pause only while none
//                 is up; the ad gate's notices show over the panels' title band, where they hide nothing
//                 a player needs
// Every object is made with its final rectangle and look, named after the field that references it or
// after the operation it is bound to, and wired into the controller's groups.

namespace engine {
class GameObject;
}
class Weather_Change_And_Gameplay;
class Offroad_Gameplay;

namespace content {

class Scene_Kit;
struct Level_Skeleton;

// The height of the level canvas in units on every screen.
inline constexpr float kLevelCanvasHeight = 720;

// Builds the canvas and everything on it; sets skeleton.canvas and skeleton.prompts.
void Build_Level_Screen(Scene_Kit& kit, Weather_Change_And_Gameplay& controller, Level_Skeleton& skeleton);
void Build_Level_Screen(Scene_Kit& kit, Offroad_Gameplay& controller, Level_Skeleton& skeleton);

}  // namespace content
