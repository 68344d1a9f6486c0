/*
 * Runs a tap's listeners and ties them to named operations.
 */
#include "engine/ui/Button.h"

#include "engine/Input_Journal.h"

namespace engine::ui {

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Made after the check, so a refused tap leaves no entry.
  const Input_Journal::Action noted(*this, "tap");
  onClick.Invoke(*this, "OnClick");
  return true;
}

void Button::Bind(std::string operation, std::function<void()> action) {
  AddBinding(std::move(operation));
  onClick.AddListener(std::move(action));
}

}  // namespace engine::ui
