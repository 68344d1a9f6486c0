#pragma once
// Small steps the menu controller's operations share: switching scene objects, a button's interactable
// flag, the three children of a level button, an optional sound and the ad facade.

#include <cstddef>
#include <string>

#include "ads/AdsController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

namespace menu_steps {

// A scene object the step needs: unset, it ends the step with the engine's missing-reference line.
inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  object->SetActive(on);
}

// The button on an object the step needs (an object without one is a missing reference).
inline engine::ui::Button& ButtonOf(engine::GameObject& object) {
  auto* button = object.GetComponent<engine::ui::Button>();
  if (!button) throw engine::MissingReference(object.Name() + " has no button");
  return *button;
}

inline void SetInteractable(const engine::Ref<engine::GameObject>& object, bool on) {
  ButtonOf(object.Get()).interactable = on;
}

// Child `index` of a level button (0 open, 1 lock, 2 completed); a button with fewer children is bad
// scene content, reported like an index outside an array.
inline engine::GameObject& ChildAt(engine::GameObject& parent, std::size_t index) {
  engine::GameObject* child = parent.Child(index);
  if (!child)
    throw engine::IndexOutOfRange(parent.Name() + " has no child " + std::to_string(index) +
                                  " (a level button has open, lock and completed children)");
  return *child;
}

// Sounds dress the menu: a scene without one goes on silently.
inline void Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.TryGet()) s->Play();
}

// The facade lives on the boot scene's kept services; a menu started without them says what it skips.
inline AdsController* Ads(const engine::Component& asker, const char* request) {
  AdsController* ads = AdsController::Instance.TryGet();
  if (!ads) engine::Log::Errorf("{}: no ad facade, {} not requested", asker.Describe(), request);
  return ads;
}

}  // namespace menu_steps
