#pragma once
// Builds a drivable bus object: a 12 t rigid body, a 12 × 2.5 × 3 m chassis box riding on four sprung
// wheels, and a VehicleController with its default wheels. Scene builders and tests use it; a level's
// own bus models add their visuals and sound below the returned object.

#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace platform {

struct BusDef {
  engine::Vec3 position{0, 0, 0};  // where the bus stands (its origin is on the ground between the axles)
  engine::Quat rotation{1, 0, 0, 0};
  float mass = 12000;
  std::string_view tag = "Player";
};

engine::GameObject& BuildBus(engine::World& world, std::string_view name, const BusDef& def = {},
                             engine::GameObject* parent = nullptr);

}  // namespace platform
