/*
 * Flattens the active UI into a list in drawing order, then answers hit tests by reading that list
 * backwards. Both use the same rectangles, so a tap lands on what is drawn at that point.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Children receive the unscaled rectangle, and only the stored item is scaled; passing the scaled
// one down would apply the scale again at each level. At depth 0 the canvas area stands as given,
// whatever RectTransform the canvas object has.
void Walk(GameObject& object, const Canvas& canvas, const UiRect& parentRect, float scale, int depth,
          std::vector<UiDrawItem>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
  UiRect rect = parentRect;
  if (depth > 0)
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) rect = rt->ComputeRect(parentRect);
  out.push_back({&object, &canvas, rect.Scaled(scale), scale, depth});
  for (GameObject* child : object.Children()) Walk(*child, canvas, rect, scale, depth + 1, out);
}

// Looks past disabled components, so a disabled one listed first does not hide an enabled one
// after it.
template <class T>
T* EnabledOn(const GameObject& object) {
  for (T* c : object.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

bool CatchesTaps(const GameObject& object) {
  if (const Image* image = EnabledOn<Image>(object); image && image->raycastTarget) return true;
  if (const Text* text = EnabledOn<Text>(object); text && text->raycastTarget) return true;
  return EnabledOn<Selectable>(object) || EnabledOn<PointerClickRelay>(object);
}

}  // namespace

std::vector<UiDrawItem> UiDrawOrder(const World& world, Vec2 screenSize) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindComponents<Canvas>())
    if (canvas->Enabled() && Canvas::RootCanvasOf(canvas->Object()) == canvas) roots.push_back(canvas);
  // The stable sort keeps canvases with equal sortOrder in the order FindComponents gave them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiDrawItem> items;
  for (Canvas* canvas : roots)
    Walk(canvas->Object(), *canvas, canvas->Area(screenSize), canvas->ScaleFactor(screenSize), 0, items);
  return items;
}

UiHit UiHitTest(const World& world, Vec2 screenSize, Vec2 point) {
  const std::vector<UiDrawItem> items = UiDrawOrder(world, screenSize);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->depth == 0 || !it->rect.Contains(point) || !CatchesTaps(*it->object)) continue;
    // The topmost catcher decides; the tap bubbles up to the nearest handler.
    for (GameObject* o = it->object; o; o = o->Parent()) {
      Selectable* selectable = EnabledOn<Selectable>(*o);
      PointerClickRelay* relay = EnabledOn<PointerClickRelay>(*o);
      if (!selectable && !relay) continue;
      // A selectable that refuses input is dropped, but an enabled relay on the same object still
      // receives the tap. With no relay the search stops here, so the tap does not pass to a
      // parent handler.
      if (selectable && !selectable->IsInteractable()) selectable = nullptr;
      if (!selectable && !relay) return {};
      return {o, selectable, relay};
    }
    // Nothing up the chain handles the tap, yet items drawn underneath are not tried.
    return {};
  }
  return {};
}

}  // namespace engine::ui
