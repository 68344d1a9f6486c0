#include "platform/vehicle/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/World.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void OnScreenControls::Gear_Drive() {
  if (VehicleController* bus = VehicleController::Active(GetWorld())) bus->SetGear(Gear::Drive);
}

void OnScreenControls::Gear_Reverse() {
  if (VehicleController* bus = VehicleController::Active(GetWorld())) bus->SetGear(Gear::Reverse);
}

void OnScreenControls::SetWheel(float turn) {
  wheel_ = std::isfinite(turn) ? std::clamp(turn, -1.0f, 1.0f) : 0.0f;
  wheelHeld_ = true;
}

VehicleInput OnScreenControls::Current() const {
  VehicleInput in;
  in.brake = brake_ ? 1.0f : 0.0f;
  in.handbrake = handbrake_;
  switch (kind) {
    case ControlType::TouchButtons:
      in.steer = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
      break;
    case ControlType::Gyro:
      in.steer = std::clamp(engine::Input::Of(GetWorld()).GetAxis("Tilt"), -1.0f, 1.0f);
      break;
    case ControlType::SteeringWheel:
      in.steer = wheel_;
      break;
  }
  return in;
}

void OnScreenControls::Update() {
  if (!wheelHeld_ && wheel_ != 0) {
    const float step = wheelReturnSpeed * static_cast<float>(GetWorld().time().deltaTime);
    wheel_ = std::abs(wheel_) <= step ? 0.0f : wheel_ - std::copysign(step, wheel_);
  }
  VehicleController* bus = VehicleController::Active(GetWorld());
  if (!bus) return;
  VehicleInput in = Current();
  // The gas pedal pushes in the gear the bus is in.
  if (gas_) in.throttle = bus->CurrentGear() == Gear::Reverse ? -1.0f : 1.0f;
  bus->SetInput(VehicleInputSource::OnScreen, in);
  feeding_ = true;
}

void OnScreenControls::OnDisable() {
  gas_ = brake_ = left_ = right_ = handbrake_ = wheelHeld_ = false;
  wheel_ = 0;
  if (!feeding_) return;
  feeding_ = false;
  if (VehicleController* bus = VehicleController::Active(GetWorld()))
    bus->ReleaseInput(VehicleInputSource::OnScreen);
}

}  // namespace platform
