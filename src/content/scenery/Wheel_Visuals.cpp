#include "content/scenery/Wheel_Visuals.h"

#include "engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

void Wheel_Visuals::Start() {
  auto* vehicle = Object().GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  for (std::size_t i = 0; i < wheels.size() && i < vehicle->wheels.size(); ++i)
    if (engine::GameObject* w = wheels[i].TryGet()) vehicle->wheels[i].visual.Set(w);
}

}  // namespace content
