#pragma once
// Hands a bus model's four wheel pivots to the bus's vehicle controller once the controller has laid out
// its wheels (after its Awake), so the wheels turn with the steering and roll with the road; and turns
// the steering wheel in the cab with the front wheels.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

class Wheel_Visuals : public engine::Component {
 public:
  // Front left, front right, rear left, rear right: the controller's default wheel order.
  std::array<engine::Ref<engine::GameObject>, 4> wheels;
  // The steering wheel, turned about its own axis (local Y) by the front wheels' angle times the ratio.
  engine::Ref<engine::GameObject> steeringWheel;
  float steeringRatio = 14;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Quat rest_{1, 0, 0, 0};
};

}  // namespace content
