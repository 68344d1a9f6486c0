/*
 * Derives the scrims and offered controls from which panels are active, rather than from a record
 * of opens and closes. Add puts a Modal_Panel on each panel, whose enable and disable hooks call
 * Refresh; that finds the top panel and switches only what differs.
 */
#include "engine/ui/Modal_Stack.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Modal_Stack::Add(GameObject& panel, GameObject* scrim) {
  layers_.push_back({Ref<GameObject>(&panel), Ref<GameObject>(scrim)});
  panel.AddComponent<Modal_Panel>().stack.Set(this);
  Refresh();
}

void Modal_Stack::OfferWhenClear(GameObject& control) {
  offered_.emplace_back(&control);
  Refresh();
}

GameObject* Modal_Stack::Top() const {
  // Searched from the back, since the panel added last lies highest.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
    if (GameObject* panel = it->panel.TryGet(); panel && panel->ActiveInHierarchy()) return panel;
  return nullptr;
}

void Modal_Stack::Refresh() {
  // A scene being torn down switches its panels off on the way out: nothing is put back up then.
  if (IsDestroyPending() || Object().IsDestroyPending()) return;
  const GameObject* top = Top();
  for (const Layer& layer : layers_) {
    GameObject* scrim = layer.scrim.TryGet();
    // The check on top matters when no panel is up: a layer whose TryGet gives null would
    // otherwise match it.
    const bool wanted = top && layer.panel.TryGet() == top;
    if (scrim && scrim->ActiveSelf() != wanted) scrim->SetActive(wanted);
  }
  for (const Ref<GameObject>& control : offered_) {
    GameObject* o = control.TryGet();
    if (o && o->ActiveSelf() != (top == nullptr)) o->SetActive(top == nullptr);
  }
}

void Modal_Panel::OnEnable() {
  if (Modal_Stack* s = stack.TryGet()) s->Refresh();
}

void Modal_Panel::OnDisable() {
  if (Modal_Stack* s = stack.TryGet()) s->Refresh();
}

}  // namespace engine::ui
