#pragma once
// The minimap inside a minimap view's UI rectangle: the road graph around the bus, the route's polyline
// to the destination, the destination marker and the bus arrow; heading up, or north up when the view
// asks for it. A north mark sits on the rim and a scale bar of 50 m at the foot.

#include <imgui.h>

namespace engine {
class World;
}
namespace platform {
class MinimapView;
class MinimapRoute;
}  // namespace platform

namespace window {

class ImGuiLayer;

class MinimapPainter {
 public:
  // Draws the view's route into min..max (screen pixels).
  static void Draw(ImDrawList& list, const ImGuiLayer& fonts, engine::World& world,
                   const platform::MinimapView& view, const platform::MinimapRoute& route, ImVec2 min,
                   ImVec2 max);
};

}  // namespace window
