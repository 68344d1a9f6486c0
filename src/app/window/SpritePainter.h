#pragma once
// Draws the UI's sprites procedurally with ImGui's vector drawing: panels, icons for doors, fuel,
// money, lights, indicators, gears, avatars, flags and the other sprite kinds.

#include <imgui.h>

#include "engine/ui/Sprite.h"

namespace window {

class SpritePainter {
 public:
  // Draws sprite (or a plain rectangle when null) filling min..max, tinted by tint (rgba 0..1).
  static void Draw(ImDrawList& list, const engine::ui::Sprite* sprite, ImVec2 min, ImVec2 max, ImVec4 tint);
};

}  // namespace window
