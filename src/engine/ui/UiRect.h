#pragma once
// An axis-aligned rectangle of the UI: origin top-left, x right, y down (screen convention), in canvas
// units or in screen pixels depending on who computed it.

#include "engine/Math.h"

namespace engine::ui {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  UiRect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine::ui
