#pragma once
// The minimap inside a minimap view's UI rectangle: the road graph around the bus, the route's polyline
// to the destination, the destination marker and the bus arrow, heading up.

#include <imgui.h>

namespace engine {
class World;
}
namespace platform {
class MinimapRoute;
}

namespace window {

class MinimapPainter {
 public:
  // Draws route into min..max (screen pixels).
  static void Draw(ImDrawList& list, engine::World& world, const platform::MinimapRoute& route, ImVec2 min,
                   ImVec2 max);

  static constexpr float kRadiusMetres = 160;  // from the centre to the edge
};

}  // namespace window
