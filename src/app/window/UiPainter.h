#pragma once
// Draws the engine's UI model with ImGui's draw lists, in the model's draw order and at the model's
// screen rectangles (so it follows the window size): images with their sprites and fill, labels with
// wrap, overflow and alignment, and the state of buttons, toggles, input fields and sliders.

#include <imgui.h>

#include "app/window/SpritePainter.h"
#include "engine/Math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace window {

class ImGuiLayer;

struct PointerState {
  engine::Vec2 position{-1, -1};
  const engine::GameObject* pressed = nullptr;  // the handler object under a held press
  bool held = false;
};

class UiPainter {
 public:
  // textures may be null (no picture files are shown then).
  UiPainter(const ImGuiLayer& fonts, SpriteTextures* textures)
      : fonts_(fonts), sprites_(SpriteRegistry::Game(), textures) {}

  void Draw(ImDrawList& list, engine::World& world, engine::Vec2 screenSize, const PointerState& pointer,
            double time);

 private:
  const ImGuiLayer& fonts_;
  SpritePainter sprites_;
};

}  // namespace window
