#pragma once
// A key that shows and hides a panel (F1 for a keys overlay): each press of `key` switches `target` on
// or off, and while the target is up, back (Esc) closes it before anything else hears it. The button
// on the screen that does the same calls Toggle.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Key_Toggle : public Component {
 public:
  std::string key = "f1";
  Ref<GameObject> target;

  void Toggle();

  void Awake() override;
  void Update() override;
};

}  // namespace engine::ui
