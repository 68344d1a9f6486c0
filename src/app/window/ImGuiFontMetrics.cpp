/*
 * Measures text width through ImGui without wrapping; a null font or empty text gives zero.
 */
#include "app/window/ImGuiFontMetrics.h"

#include <cfloat>

namespace window {

float ImGuiFontMetrics::TextWidth(std::string_view utf8, float fontSize) const {
  if (!font_ || utf8.empty()) return 0;
  return font_->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
}

}  // namespace window
