/*
 * Tracks member toggles through Ref handles and enforces the one-on rule together with
 * Toggle::Set, which calls NotifyToggleOn after storing its own value.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// Builds a separate list, so a listener that makes a toggle join or leave does not disturb a loop
// over the result.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.TryGet()) out.push_back(toggle);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out = Toggles();
  std::erase_if(out, [](const Toggle* t) { return !t->isOn(); });
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

// Joining twice keeps the first entry and its place in the order.
void ToggleGroup::Register(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  // Entries that are no longer set are dropped in the same pass.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.TryGet() == &toggle || !t.IsSet(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (Toggle* other : Toggles()) {
    if (other == &on || !other->isOn()) continue;
    // Off directly: the member leaving "on" must not trip the keep-one-on rule.
    other->isOn_ = false;
    if (notify) other->onValueChanged.Invoke(*other, "OnValueChanged", false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : Toggles()) {
    if (!t->isOn()) continue;
    // Written directly because Toggle::Set would switch the last toggle back on when
    // allowSwitchOff is false.
    t->isOn_ = false;
    if (notify) t->onValueChanged.Invoke(*t, "OnValueChanged", false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  const std::vector<Toggle*> members = Toggles();
  // Going through SetIsOn means the change event fires for this toggle.
  if (!members.empty()) members.front()->SetIsOn(true);
}

}  // namespace engine::ui
