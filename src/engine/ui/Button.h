#pragma once
// A push button. Click() is one tap: it runs the OnClick listeners in the order they were added, but only
// while the button is interactable, enabled and active in the hierarchy, and says whether it took the
// tap. Bind() is how a scene wires a button to a game operation: it records the operation's name and adds
// the listener.

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  bool Click();
  void Bind(std::string operation, std::function<void()> action);
};

}  // namespace engine::ui
