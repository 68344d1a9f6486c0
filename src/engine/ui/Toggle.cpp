/*
 * Holds a switch's value and lets its group, if it has one, overrule a change before listeners
 * hear of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/Input_Journal.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.TryGet()) g->Unregister(*this);
}

void Toggle::Set(bool on, bool notify) {
  const Input_Journal::Action noted(*this, notify ? "toggle-set" : "toggle-set-quiet", {}, {on ? 1.0 : 0.0});
  const bool was = isOn_;
  // The value is stored before the group is consulted, so AnyTogglesOn already sees this toggle as
  // off. If that leaves none on and the group forbids it, the value returns to on, matches was,
  // and no event fires.
  isOn_ = on;
  if (ToggleGroup* g = group_.TryGet()) {
    // The group keeps one toggle on unless it allows none: switching off the last one is undone.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  if (notify && isOn_ != was) onValueChanged.Invoke(*this, "OnValueChanged", isOn_);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  const Input_Journal::Action noted(*this, "toggle-click");
  SetIsOn(!isOn_);
  return true;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.TryGet()) old->Unregister(*this);
  group_.Set(group);
  if (!group) return;
  group->Register(*this);
  if (isOn_) group->NotifyToggleOn(*this, true);
}

}  // namespace engine::ui
