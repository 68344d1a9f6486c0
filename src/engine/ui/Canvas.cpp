/*
 * Converts screen sizes to canvas units and finds the canvas an object belongs to.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

float Canvas::ScaleFactor(Vec2 screenSize) const {
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // A 2560×720 screen against 1280×720 has logs 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiRect Canvas::Area(Vec2 screenSize) const {
  const float scale = ScaleFactor(screenSize);
  return {0, 0, screenSize.x / scale, screenSize.y / scale};
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  // No early exit: a later hit is further out, so the outermost canvas wins.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine::ui
