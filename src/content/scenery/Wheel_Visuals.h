#pragma once
// Hands a bus model's four wheel pivots to the bus's vehicle controller once the controller has laid out
// its wheels (after its Awake), so the wheels turn with the steering and roll with the road. It does
// nothing per frame.

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

class Wheel_Visuals : public engine::Component {
 public:
  // Front left, front right, rear left, rear right: the controller's default wheel order.
  std::array<engine::Ref<engine::GameObject>, 4> wheels;

  void Start() override;
};

}  // namespace content
