#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off (their change events fire
// before the new one's). Without allowSwitchOff, one toggle is always on once the group has started: the
// on toggle cannot be switched off by a tap or by SetIsOn(false), and at Start the first toggle is turned
// on when none is. Toggles join a group through Toggle::SetGroup.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles that are on, in joining order.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  // Every live member, in joining order.
  std::vector<Toggle*> Toggles() const;
  // Turns every toggle off, even without allowSwitchOff (as a form reset does).
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff and with no toggle on, turns the first one on.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  void NotifyToggleOn(Toggle& on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
