#include "world/Bus_Offline_Camera_Moving.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/World.h"

namespace {
constexpr float kAxisLimit = 2;         // the pointer axis is clamped to ±2
constexpr float kEaseRate = 5;          // easing fraction per second of frame time
constexpr float kRestFraction = 0.01f;  // x settles to this share of cameraRotateSpeed after release
}  // namespace

Bus_Offline_Camera_Moving::Bus_Offline_Camera_Moving() {
  vehicleRoot.Named("vehicleRoot");
}

void Bus_Offline_Camera_Moving::Update() {
  engine::World& world = GetWorld();
  const engine::Input& input = engine::Input::Of(world);
  const float k = std::clamp(static_cast<float>(world.time().deltaTime) * kEaseRate, 0.0f, 1.0f);
  if (!input.primaryHeld) {
    x += (cameraRotateSpeed * kRestFraction - x) * k;
    return;
  }
  const float a = std::clamp(input.GetAxis("Mouse X"), -kAxisLimit, kAxisLimit);
  x += (cameraRotateSpeed * a - x) * k;
  // Position and orientation both turn about the vertical through the orbit centre.
  const engine::Vec3 centre = vehicleRoot->Position();
  const engine::Quat turn = glm::angleAxis(glm::radians(x), engine::Vec3(0, 1, 0));
  engine::GameObject& rig = Object();
  rig.SetPose(centre + turn * (rig.Position() - centre), glm::normalize(turn * rig.Rotation()));
}
