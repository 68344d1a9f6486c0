#pragma once
// What the simulated ad network has on screen: its banners at their positions and sizes, and a
// full-screen ad with its countdown over everything else. Drawn in the foreground.

#include <imgui.h>

namespace window {

class ImGuiLayer;

class AdOverlayPainter {
 public:
  static void Draw(ImDrawList& list, const ImGuiLayer& fonts, ImVec2 screen, double time);
};

}  // namespace window
