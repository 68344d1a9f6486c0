#pragma once
// One modal panel at a time on a screen. The stack knows a screen's modal panels, lowest first; the
// highest one that is up is the top panel. Under the top panel its scrim (a full-screen cover made just
// before the panel, so it draws below it) dims everything beneath and swallows the taps meant for it;
// the scrims of the panels below stay down. The controls listed in `offeredWhenClear` (a pause key) are
// shown only while no modal panel is up.
//
// The panels tell the stack when they come up or go down (a Modal_Panel on each), so the stack is right
// at once, in the same frame and between two taps of a script, whoever switched the panel.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Modal_Panel;

class Modal_Stack : public Component {
 public:
  // What the stack needs to know of one panel, lowest first.
  struct Layer {
    Ref<GameObject> panel;
    Ref<GameObject> scrim;  // may be unset: a full-screen cover of its own needs none
  };

  // Adds a panel above the ones already added and puts a Modal_Panel on it that reports to this stack.
  void Add(GameObject& panel, GameObject* scrim);
  void OfferWhenClear(GameObject& control);

  // The top panel that is up, or null.
  GameObject* Top() const;
  // Puts the scrims and the offered controls in step with the panels now.
  void Refresh();

  void OnEnable() override { Refresh(); }

 private:
  std::vector<Layer> layers_;
  std::vector<Ref<GameObject>> offered_;
};

// Tells its stack when its panel comes up or goes down.
class Modal_Panel : public Component {
 public:
  Ref<Modal_Stack> stack;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
