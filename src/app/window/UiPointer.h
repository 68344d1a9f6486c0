#pragma once
// The mouse on the UI model: a press hit-tests the model, a release over the same handler taps it
// (buttons, toggles, input-field focus), pointer-click relays get their down / up / click, a held
// press on a slider drags it, and typed text goes to the focused input field. Tab moves the edit to the
// next field (Shift+Tab back), Enter submits the field (a form's save).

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
  // Tab: the edit moves to the next input field that takes input, in draw order (backwards when asked),
  // round to the first; with none being edited, to the first. False when there is no field.
  bool FocusNext(engine::World& world, engine::Vec2 screen, bool backwards = false);
  // Enter: the field's submit. When nothing listens, or the field is still being edited afterwards (the
  // form was not complete), the edit moves on as Tab does; a field that went away ends the edit.
  void Submit(engine::World& world, engine::Vec2 screen);

  // The handler object under a held press, for the pressed look.
  const engine::GameObject* PressedObject() const;

 private:
  engine::Ref<engine::ui::Selectable> pressed_;
  engine::Ref<engine::ui::PointerClickRelay> relay_;
  engine::Ref<engine::ui::InputField> focused_;
};

}  // namespace window
