#pragma once
// What the player can operate: buttons, toggles, sliders and input fields. A selectable takes input only
// while it is interactable, enabled and active in the hierarchy. Each records the names of the game
// operations the scene bound to it (bindings), so automation can find "the button bound to
// Engine_Powerup" whatever its object is called. A binding that passes an integer argument is recorded
// with it, "Select_Avatar(3)" (BindingWith).

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

// The recorded name of a binding with an integer argument: "Select_Avatar(3)".
inline std::string BindingWith(std::string_view operation, int argument) {
  return std::string(operation) + "(" + std::to_string(argument) + ")";
}

class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

  const std::vector<std::string>& Bindings() const { return bindings_; }
  bool IsBoundTo(std::string_view operation) const {
    return std::find(bindings_.begin(), bindings_.end(), operation) != bindings_.end();
  }
  // The first bound operation, or "" when none.
  const std::string& bindingName() const {
    static const std::string none;
    return bindings_.empty() ? none : bindings_.front();
  }
  void AddBinding(std::string operation) { bindings_.push_back(std::move(operation)); }

 private:
  std::vector<std::string> bindings_;
};

}  // namespace engine::ui
