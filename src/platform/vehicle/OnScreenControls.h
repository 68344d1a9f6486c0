#pragma once
// The vehicle controller's on-screen driving controls. The level's "RC_Control" object holds three sets,
// one per control type, and the vehicle controller keeps exactly the set of the World's control
// type active (VehicleController::SetControlType):
//   "Touch_Buttons"   TouchButtons   left / right arrow buttons held
//   "Gyro_Tilt"       Gyro           the device's tilt: the input axis "Tilt" (-1..1)
//   "Steering_Wheel"  SteeringWheel  a wheel the pointer turns: a press on it grabs it, the pointer's drag
//                                    ("Mouse X") turns it, and it springs back to centre when let go
// Each set is an OnScreenControls component; while it is active it feeds the active bus's OnScreen
// input every frame, and it lets go when it is switched off (the level switches RC_Control off at stops,
// pauses and cut-scenes). The gas and brake pedals and the gear buttons are shared by the three sets: the
// scene binds them (BindGasPedal, BindBrakePedal, BindGearButtons) to whichever set is live. The gas pedal
// pushes in the bus's current gear, the brake pedal brakes.

#include <functional>
#include <span>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
class PointerClickRelay;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace platform {

class OnScreenControls : public engine::Component {
 public:
  OnScreenControls() = default;
  explicit OnScreenControls(ControlType kind) : kind(kind) {}

  ControlType kind = ControlType::TouchButtons;
  float wheelReturnSpeed = 2.5f;  // 1/s: how fast a released wheel comes back to centre
  float wheelPerMouseX = 0.035f;  // wheel turn per unit of "Mouse X" dragged while the wheel is held
  // A mark on the wheel's rim that shows its turn (full lock puts it wheelGripLockDegrees from the top).
  engine::Ref<engine::ui::RectTransform> wheelGrip;
  float wheelGripRadius = 80;  // canvas units from the wheel's centre
  float wheelGripLockDegrees = 120;

  void Gas_Down() { gas_ = true; }
  void Gas_Up() { gas_ = false; }
  void Brake_Down() { brake_ = true; }
  void Brake_Up() { brake_ = false; }
  void Left_Down() { left_ = true; }
  void Left_Up() { left_ = false; }
  void Right_Down() { right_ = true; }
  void Right_Up() { right_ = false; }
  void Handbrake_Down() { handbrake_ = true; }
  void Handbrake_Up() { handbrake_ = false; }
  // Gear buttons.
  void Gear_Drive();
  void Gear_Reverse();
  // The steering wheel: grabbed by a press (its drag turns it), or set directly (-1..1) by a widget that
  // knows its own angle; released, it springs back.
  void GrabWheel() { wheelHeld_ = wheelDragged_ = true; }
  void SetWheel(float turn);
  void ReleaseWheel() { wheelHeld_ = wheelDragged_ = false; }
  float Wheel() const { return wheel_; }

  // The input this set asks for now (the gas pedal's direction needs the bus: see Update).
  VehicleInput Current() const;

  // The set the player drives with now: the active set of the current control type, else any active
  // set; nullptr when no set is active.
  static OnScreenControls* Live(engine::World& world);

  void Update() override;
  void OnDisable() override;

 private:
  void PlaceWheelGrip();

  bool gas_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false;
  bool wheelHeld_ = false, wheelDragged_ = false;
  float wheel_ = 0;
  bool feeding_ = false;
};

// The names of the three sets under "RC_Control", in ControlType order.
std::span<const char* const> ControlSetNames();

// Where the on-screen controls' widgets sit, and a scene's own look for each, put on when the widget is
// made. Each widget is placed at `offset` from `anchor` (0,0 top-left .. 1,1 bottom-right of
// "RC_Control") with its centre, `size` in canvas units.
struct OnScreenControlsDef {
  struct Widget {
    engine::Vec2 anchor{0, 1};
    engine::Vec2 offset{0, 0};
    engine::Vec2 size{100, 100};
    // Called with the widget once it and its children are made (its picture shows its own sprite).
    std::function<void(engine::GameObject&)> dress;
  };
  Widget steerLeft{{0, 1}, {290, -90}, {100, 100}, {}};
  Widget steerRight{{0, 1}, {410, -90}, {100, 100}, {}};
  Widget tiltGauge{{0, 1}, {350, -80}, {120, 120}, {}};
  Widget steerWheel{{0, 1}, {360, -120}, {200, 200}, {}};
  Widget camera{{1, 0}, {-40, 150}, {60, 60}, {}};  // "NextView"
};

// Builds the on-screen controls under `controls` (the level's "RC_Control", a UI object): the three sets
// with their widgets (the set of the current control type starts active, the others inactive), and the
// camera button "NextView", which cycles the view of the enabled camera rig.
void BuildOnScreenControls(engine::World& world, engine::GameObject& controls,
                           const OnScreenControlsDef& def = {});

// Scene bindings of the shared controls: each adds entries that work the live set (nothing when none is).
void BindGasPedal(engine::ui::PointerClickRelay& pedal);    // down / up: "Gas_Down" / "Gas_Up"
void BindBrakePedal(engine::ui::PointerClickRelay& pedal);  // down / up: "Brake_Down" / "Brake_Up"
void BindGearButtons(engine::ui::Button& drive, engine::ui::Button& reverse);  // "Gear_Drive", "Gear_Reverse"

}  // namespace platform
