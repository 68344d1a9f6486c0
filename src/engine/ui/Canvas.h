#pragma once
// The root of a screen-space UI. Everything under a canvas object is laid out in canvas units, which
// scale with the screen: the canvas scale factor blends the width and height ratios to the reference
// resolution (1280×720) in log space by matchWidthOrHeight (0 = follow the width, 1 = the height), so the
// layout keeps its proportions on any screen. Canvases draw in order of sortOrder (creation order on a
// tie); a canvas nested under another is laid out and drawn as part of its parent canvas.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(int sortOrder) : sortOrder(sortOrder) {}

  int sortOrder = 0;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit.
  float ScaleFactor(Vec2 screenSize) const;
  // The canvas area in canvas units: (0, 0) to screenSize / ScaleFactor.
  UiRect Area(Vec2 screenSize) const;
  // The canvas the object is drawn on: its outermost ancestor-or-self with a Canvas, or nullptr.
  static Canvas* RootCanvasOf(const GameObject& object);
};

}  // namespace engine::ui
