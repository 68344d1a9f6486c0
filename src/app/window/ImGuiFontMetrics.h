#pragma once
// Text measurement from the window's real font, so the UI model wraps text exactly as it is drawn.

#include <imgui.h>

#include "engine/ui/FontMetrics.h"

namespace window {

class ImGuiFontMetrics final : public engine::ui::FontMetrics {
 public:
  explicit ImGuiFontMetrics(ImFont* font) : font_(font) {}
  float TextWidth(std::string_view utf8, float fontSize) const override;
  float LineHeight(float fontSize) const override { return fontSize * kLineFactor; }

  static constexpr float kLineFactor = 1.2f;

 private:
  ImFont* font_;  // owned by the ImGui atlas, which outlives these metrics
};

}  // namespace window
