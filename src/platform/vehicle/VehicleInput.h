#pragma once
// What drives a bus: one small record, fed to VehicleController::SetInput by each source.
//   throttle  -1..1  forward pedal (> 0) or back (< 0). Pressing back while rolling forward brakes;
//                    once the bus has (nearly) stopped it engages reverse and backs up, and the other
//                    way round. In reverse, a positive throttle brakes first.
//   steer     -1..1  left (< 0) to right (> 0); the wheel angle shrinks as speed rises
//   brake      0..1  service brake
//   handbrake        locks the rear wheels
//
// Sources, strongest first: an Override (automation scripts, the built-in driver) replaces everything
// else while it is set; otherwise the on-screen controls and the keyboard / gamepad are combined (the
// larger throttle and steer by magnitude, the larger brake, either handbrake).

namespace platform {

struct VehicleInput {
  float throttle = 0;
  float steer = 0;
  float brake = 0;
  bool handbrake = false;
};

enum class VehicleInputSource { Override = 0, OnScreen = 1, Keyboard = 2 };
inline constexpr int kVehicleInputSourceCount = 3;

// The World's choice of on-screen driving controls. It survives scene loads and selects which set under
// the level's "RC_Control" object is live: "Touch_Buttons" (arrow buttons), "Gyro_Tilt" (device
// tilt) or "Steering_Wheel" (a wheel dragged by the pointer); see OnScreenControls.h.
enum class ControlType { TouchButtons = 0, Gyro = 1, SteeringWheel = 2 };

enum class Gear { Drive, Neutral, Reverse };

}  // namespace platform
