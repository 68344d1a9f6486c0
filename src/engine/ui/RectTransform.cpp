/*
 * Lays out UI rectangles by climbing from an object to its root canvas and applying ComputeRect on
 * the way back down. Nothing is cached, so each query walks the parent chain again. The work is
 * done in canvas units, and ScreenRect multiplies by the canvas scale as its last step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {

namespace {
bool IsRootCanvas(const GameObject& object) {
  Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && Canvas::RootCanvasOf(object) == canvas;
}
// The area of the canvas an object is on; a loose object lays out against the reference screen.
UiRect AreaFor(const GameObject& object, Vec2 screenSize) {
  if (Canvas* canvas = Canvas::RootCanvasOf(object)) return canvas->Area(screenSize);
  return Canvas{}.Area(screenSize);
}
}  // namespace

// Example: parent (0,0,200,100), both anchors and pivot at 0.5, anchoredPosition (10,0) and
// sizeDelta (100,20). The anchor box is the point (100,50), the pivot lands at (110,50), and the
// result is (60,40,100,20).
UiRect RectTransform::ComputeRect(const UiRect& parent) const {
  const Vec2 boxMin = parent.Min() + anchorMin * parent.Size();
  const Vec2 boxMax = parent.Min() + anchorMax * parent.Size();
  const Vec2 size = (boxMax - boxMin) + sizeDelta;
  const Vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  const Vec2 min = pivotAt - pivot * size;
  return {min.x, min.y, size.x, size.y};
}

UiRect RectTransform::LayoutRectOf(const GameObject& object, Vec2 screenSize) {
  // This test comes before the RectTransform lookup, so a root canvas's own RectTransform has no
  // effect on its area. A nested canvas fails it and is laid out like an ordinary child.
  if (IsRootCanvas(object)) return AreaFor(object, screenSize);
  const GameObject* parent = object.Parent();
  const UiRect parentRect = parent ? LayoutRectOf(*parent, screenSize) : AreaFor(object, screenSize);
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->ComputeRect(parentRect);
  return parentRect;
}

UiRect RectTransform::ParentRect(Vec2 screenSize) const {
  const GameObject* parent = Object().Parent();
  return parent ? LayoutRectOf(*parent, screenSize) : AreaFor(Object(), screenSize);
}

UiRect RectTransform::RectFor(Vec2 screenSize) const {
  return LayoutRectOf(Object(), screenSize);
}

UiRect RectTransform::Rect() const {
  return RectFor(UiScreen::Of(GetWorld()).size);
}

UiRect RectTransform::ScreenRect(Vec2 screenSize) const {
  const Canvas* canvas = Canvas::RootCanvasOf(Object());
  const float scale = canvas ? canvas->ScaleFactor(screenSize) : Canvas{}.ScaleFactor(screenSize);
  return RectFor(screenSize).Scaled(scale);
}

// With anchors 0 to 1 across a 200-unit parent, a width of 150 stores a sizeDelta of -50.
void RectTransform::SetSize(Vec2 size) {
  const UiRect parent = ParentRect(UiScreen::Of(GetWorld()).size);
  const Vec2 anchorBox = (anchorMax - anchorMin) * parent.Size();
  sizeDelta = size - anchorBox;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace engine::ui
