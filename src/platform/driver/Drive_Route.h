#pragma once
// The route a level offers the built-in driver: the lane path on the ground plane (x, z) from the
// start through the middle stop to the end stop, and the distances along it at which the stops are.
// The level's route content puts one on each level's content root, so the active level's route is the
// one on an active object.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace platform::driver {

class Drive_Route : public engine::Component {
 public:
  std::vector<engine::Vec2> path;
  std::vector<float> stops;

  // The route of the level being played: the one on an active object (nullptr when there is none).
  static Drive_Route* Active(engine::World& world);
};

}  // namespace platform::driver
