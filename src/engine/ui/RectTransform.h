#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle (canvas units, y down):
//   - the anchors (fractions of the parent's rectangle, (0,0) top-left, (1,1) bottom-right) mark a box
//     in the parent; with anchorMin == anchorMax it is a point;
//   - the rectangle's size is the anchor box's size plus sizeDelta;
//   - its pivot point (a fraction of its own size) sits at the anchor box's pivot point moved by
//     anchoredPosition.
// A root canvas object always covers its canvas area; an object without a RectTransform passes its
// parent's rectangle on unchanged. Rectangles are computed on demand from the current screen size
// (UiScreen), so they follow window resizes.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(Vec2 anchor, Vec2 anchoredPosition, Vec2 size)
      : anchorMin(anchor), anchorMax(anchor), anchoredPosition(anchoredPosition), sizeDelta(size) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // This rectangle inside a parent rectangle.
  UiRect ComputeRect(const UiRect& parent) const;
  // In canvas units for the World's current screen size, or for the given screen size.
  UiRect Rect() const;
  UiRect RectFor(Vec2 screenSize) const;
  // In screen pixels.
  UiRect ScreenRect(Vec2 screenSize) const;
  Vec2 Size() const { return Rect().Size(); }
  // Sets the size (canvas units) keeping the anchors: sizeDelta absorbs the difference to the anchor box.
  void SetSize(Vec2 size);
  // Fills the parent: anchors (0,0)-(1,1), no offset, no extra size.
  void Stretch();

  // The rectangle (canvas units) of any object for a screen size, following the rules above.
  static UiRect LayoutRectOf(const GameObject& object, Vec2 screenSize);

 private:
  UiRect ParentRect(Vec2 screenSize) const;
};

}  // namespace engine::ui
