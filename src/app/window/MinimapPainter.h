#pragma once
// The minimap inside the level's "Minimap" UI rectangle: the road graph around the bus, the route's
// polyline to the destination, the destination marker and the bus arrow, heading up.

#include <imgui.h>

namespace engine {
class World;
}

namespace window {

class MinimapPainter {
 public:
  // Draws into min..max (screen pixels); nothing when the scene has no active route.
  static void Draw(ImDrawList& list, engine::World& world, ImVec2 min, ImVec2 max);

  static bool HasRoute(engine::World& world);

  static constexpr float kRadiusMetres = 160;  // from the centre to the edge
};

}  // namespace window
