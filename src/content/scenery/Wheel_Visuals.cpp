#include "content/scenery/Wheel_Visuals.h"

#include "engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

void Wheel_Visuals::Start() {
  if (engine::GameObject* wheel = steeringWheel.TryGet()) rest_ = wheel->LocalRotation();
  auto* vehicle = Object().GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  for (std::size_t i = 0; i < wheels.size() && i < vehicle->wheels.size(); ++i)
    if (engine::GameObject* w = wheels[i].TryGet()) vehicle->wheels[i].visual.Set(w);
}

void Wheel_Visuals::LateUpdate() {
  engine::GameObject* wheel = steeringWheel.TryGet();
  auto* vehicle = wheel ? Object().GetComponent<platform::VehicleController>() : nullptr;
  if (!vehicle) return;
  // A right turn (positive angle) turns the wheel's top to the right, seen from the driver's seat.
  wheel->SetLocalRotation(rest_ *
                          engine::QuatFromEulerDegrees({0, vehicle->SteerAngle() * steeringRatio, 0}));
}

}  // namespace content
