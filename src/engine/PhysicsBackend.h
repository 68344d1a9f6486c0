#pragma once
// What the frame loop needs from physics. The physics module installs one on the World; the World
// steps it at the fixed step and tells it about objects that stop being active or are destroyed.

namespace engine {

class GameObject;
class World;

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  // One fixed step: move bodies and collect trigger contacts (never call game code from here).
  virtual void Step(double dt) = 0;
  // Hands the contacts collected by Step to the components (OnTriggerEnter / OnTriggerExit).
  virtual void DeliverEvents() = 0;
  // An object became active or inactive in the hierarchy, or is about to be destroyed.
  virtual void OnActivation(GameObject& /*object*/, bool /*active*/) {}
  virtual void OnDestroyed(GameObject& /*object*/) {}
};

}  // namespace engine
