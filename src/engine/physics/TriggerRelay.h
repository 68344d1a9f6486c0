#pragma once
// Hands its object's trigger contacts to functions that a scene builder binds: a horn when the bus
// comes close, a hit sound when it touches. Only contacts with colliders whose object carries `tag` are
// passed on (all of them when the tag is empty). `operation` names what the binding calls, for dumps and
// log lines, as a button's binding names its operation.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {

class TriggerRelay : public Component {
 public:
  std::string tag;
  std::string operation;
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onExit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool Passes(const Collider& other) const;
};

}  // namespace engine
