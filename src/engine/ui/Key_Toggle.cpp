#include "engine/ui/Key_Toggle.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine::ui {

void Key_Toggle::Toggle() {
  if (GameObject* t = target.TryGet()) t->SetActive(!t->ActiveSelf());
}

void Key_Toggle::Awake() {
  // Bound once: a newer binding (a later screen) is asked first, as usual.
  Input::Of(GetWorld()).BindAction(Input::kBack, *this, [this] {
    GameObject* t = target.TryGet();
    if (!t || !t->ActiveInHierarchy()) return false;
    t->SetActive(false);
    return true;
  });
}

void Key_Toggle::Update() {
  if (Input::Of(GetWorld()).GetKeyDown(key)) Toggle();
}

}  // namespace engine::ui
