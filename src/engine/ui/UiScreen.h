#pragma once
// The size in pixels of the screen the UI is laid out for. The window sets it each frame from its
// drawable size; headless runs keep the reference resolution 1280×720, where one canvas unit is one pixel.

#include "engine/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

struct UiScreen {
  static UiScreen& Of(World& world);
  Vec2 size{1280, 720};
};

}  // namespace engine::ui
