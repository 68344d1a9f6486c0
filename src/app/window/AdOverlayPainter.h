#pragma once
// What the simulated ad network has on screen: its banners at their positions and sizes, a
// full-screen ad with its countdown and close button over everything else, and the consent SDK's
// form as a dialog the player answers. Drawn in the foreground.

#include <imgui.h>

namespace window {

class ImGuiLayer;

class AdOverlayPainter {
 public:
  // Draws, and answers the consent form when the player taps one of its buttons this frame.
  static void Draw(ImDrawList& list, const ImGuiLayer& fonts, ImVec2 screen, double time);
};

}  // namespace window
