#pragma once
// The level screen, laid out for the 1280×720 reference canvas round the two banners (a full-width one
// along the top, a small one at the bottom centre):
//   top-left      pause, play time and coins on one strip; the camera key beside it; the control-mode
//                 keys below it (and off-road the hostess key under them)
//   top-right     the minimap, the opening's skip button under it
//   bottom-left   the steering (the vehicle controller's arrow keys, wheel or tilt gauge), with the
//                 indicators and the headlight above
//   bottom-right  brake and gas pedals, the drive / reverse buttons and the gear key beside them, the
//                 seatbelt above; before the engine runs, the engine-start key at the bottom centre
//   centre        the instruction, weather, pause and completion panels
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

// Builds the canvas and everything on it; sets skeleton.canvas.
void Build_Level_Screen(Scene_Kit& kit, Weather_Change_And_Gameplay& controller, Level_Skeleton& skeleton);
void Build_Level_Screen(Scene_Kit& kit, Offroad_Gameplay& controller, Level_Skeleton& skeleton);

}  // namespace content
