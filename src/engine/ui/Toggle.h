#pragma once
// An on/off switch. SetIsOn sets the value as code would (no interactable check) and fires
// onValueChanged(bool) when the value changes; Click() is a player's tap, taken only while interactable,
// enabled and active in the hierarchy, and flips the value. In a group the group's rules apply (see
// ToggleGroup).

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Toggle() = default;
  explicit Toggle(bool on) : isOn_(on) {}
  ~Toggle() override;

  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  bool Click();

  ToggleGroup* group() const { return group_.TryGet(); }
  // Joins the group (leaving the previous one); nullptr leaves. An on toggle joining turns the others off.
  void SetGroup(ToggleGroup* group);

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
