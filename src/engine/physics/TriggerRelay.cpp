/*
 * Forwards trigger contacts to the bound functions, testing for an unbound one first, because
 * calling an empty std::function throws.
 */
#include "engine/physics/TriggerRelay.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

bool TriggerRelay::Passes(const Collider& other) const {
  return tag.empty() || other.Object().CompareTag(tag);
}

void TriggerRelay::OnTriggerEnter(Collider& other) {
  if (onEnter && Passes(other)) onEnter(other);
}

void TriggerRelay::OnTriggerExit(Collider& other) {
  if (onExit && Passes(other)) onExit(other);
}

}  // namespace engine
