#pragma once
// One on-screen set of driving controls (the "Buttons", "Tilt" or "Steering_Wheel" child of the level's
// "RC_Control"). The scene binds its pedals and buttons to these operations (pointer down / up on hold
// controls); while the set is active it feeds the active bus's OnScreen input, and it lets go when it
// is switched off. The kind says how it steers:
//   Buttons        left / right arrow buttons held
//   Tilt           the device's tilt: the input axis "Tilt" (-1..1, the window or a script sets it)
//   SteeringWheel  a wheel the pointer turns: SetWheel(-1..1) from the wheel widget, springing back
//                  to centre when released
// The gas pedal pushes in the bus's current gear (the gear buttons choose it), the brake pedal brakes.

#include "engine/Component.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

class OnScreenControls : public engine::Component {
 public:
  OnScreenControls() = default;
  explicit OnScreenControls(ControlType kind) : kind(kind) {}

  ControlType kind = ControlType::TouchButtons;
  float wheelReturnSpeed = 2.5f;  // 1/s: how fast a released wheel comes back to centre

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
  // Gear buttons of the set.
  void Gear_Drive();
  void Gear_Reverse();
  // The steering wheel widget: its turn (-1..1) while held, and its release.
  void SetWheel(float turn);
  void ReleaseWheel() { wheelHeld_ = false; }
  float Wheel() const { return wheel_; }

  // The input this set asks for now.
  VehicleInput Current() const;

  void Update() override;
  void OnDisable() override;

 private:
  bool gas_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false;
  bool wheelHeld_ = false;
  float wheel_ = 0;
  bool feeding_ = false;
};

}  // namespace platform
