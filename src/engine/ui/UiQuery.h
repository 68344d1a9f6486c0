#pragma once
// How the window walks the UI: the draw order and the hit test share one traversal.
//
// Draw order: root canvases (a Canvas with no Canvas above it, enabled, on an active object) by
// sortOrder, ties in creation order; inside a canvas, depth first: an object before its children,
// children in sibling order. Later items draw on top. Inactive objects and their subtrees are skipped.
//
// Hit test: the topmost item under the point that catches taps — an enabled Image or Text with
// raycastTarget, or an object carrying an enabled selectable or pointer relay — decides (the canvas
// object itself never catches taps). From it the tap
// goes up the hierarchy to the nearest object with a selectable (button, toggle, slider, input field) or
// pointer relay, as a tap on a button's label reaches the button. The hit reports that handler only when
// it takes input (a selectable must be interactable); a covering panel with no handler, or a
// non-interactable button, swallows the tap and the hit is empty.

#include <vector>

#include "engine/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Selectable;
class PointerClickRelay;

struct UiDrawItem {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect rect;      // screen pixels
  float scale = 1;  // screen pixels per canvas unit (font sizes are in canvas units)
  int depth = 0;    // 0 for the canvas object itself
};

struct UiHit {
  GameObject* object = nullptr;  // the handler's object
  Selectable* selectable = nullptr;
  PointerClickRelay* relay = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

// Every active UI object in draw order, with its screen rectangle.
std::vector<UiDrawItem> UiDrawOrder(const World& world, Vec2 screenSize);
// The handler a tap at `point` (screen pixels) reaches, per the rules above.
UiHit UiHitTest(const World& world, Vec2 screenSize, Vec2 point);

}  // namespace engine::ui
