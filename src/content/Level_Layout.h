#pragma once
// Where everything on a level screen sits and how it looks, laid out for the 1280×720 reference canvas
// round the two banners (a full-width one along the top, a small one at the bottom centre):
//   top-left      pause, play time and coins on one strip; the control-mode buttons below it
//   top-right     the minimap, the opening's skip button under it
//   bottom-left   the steering (wheel or arrow buttons), with the indicators and the headlight above
//   bottom-right  brake and gas pedals, the drive / reverse buttons beside them, and, before the engine
//                 runs, the engine-start key and the seatbelt button in the same corner
//   centre        the instruction, weather, pause and completion panels
// It also builds the vehicle controller's own on-screen driving controls under "RC_Control": the sets
// "Buttons" (arrow buttons), "Steering_Wheel" (a wheel the pointer turns) and "Tilt_Steering", with the
// pedals and the gear buttons feeding whichever set is live.
//
// The skeleton (content/level) decides which objects exist and what they call; this pass only places
// and dresses them, and adds backdrops, icons and the driving sets.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace platform {
class OnScreenControls;
}

namespace content {

struct Level_Skeleton;

void Lay_Out_Level_Screen(engine::World& world, const Level_Skeleton& skeleton);

// The on-screen steering wheel: held by the pointer, it turns with the pointer's sideways movement
// (the "Mouse X" axis) and springs back when let go; a knob on its rim shows the turn.
class Steering_Wheel_Widget : public engine::Component {
 public:
  engine::Ref<platform::OnScreenControls> controls;
  engine::Ref<engine::GameObject> knob;
  float travelForFullTurn = 16;  // "Mouse X" units (160 screen pixels) from centre to full lock
  float knobRadius = 78;         // canvas units from the wheel's centre

  void Grab() { held_ = true; }
  void Let_Go();
  bool Held() const { return held_; }
  float Turn() const { return turn_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool held_ = false;
  float turn_ = 0;
};

}  // namespace content
