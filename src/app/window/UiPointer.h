#pragma once
// The mouse on the UI model: a press hit-tests the model, a release over the same handler taps it
// (buttons, toggles, input-field focus), pointer-click relays get their down / up / click, a held
// press on a slider drags it, and typed text goes to the focused input field.

#include <string_view>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class World;
class GameObject;
namespace ui {
class Selectable;
class PointerClickRelay;
class InputField;
}  // namespace ui
}  // namespace engine

namespace window {

class UiPointer {
 public:
  // True when the press landed on a UI handler (or on a panel that swallows taps).
  bool Press(engine::World& world, engine::Vec2 screen, engine::Vec2 point);
  void Move(engine::World& world, engine::Vec2 screen, engine::Vec2 point);
  void Release(engine::World& world, engine::Vec2 screen, engine::Vec2 point);

  bool Typing() const { return focused_.IsSet(); }
  void Type(std::string_view text);
  void Backspace();
  void EndEdit();

  // The handler object under a held press, for the pressed look.
  const engine::GameObject* PressedObject() const;

 private:
  engine::Ref<engine::ui::Selectable> pressed_;
  engine::Ref<engine::ui::PointerClickRelay> relay_;
  engine::Ref<engine::ui::InputField> focused_;
};

}  // namespace window
