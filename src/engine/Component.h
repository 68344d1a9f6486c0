#pragma once
// The engine's component type. Game components derive from it and override the hooks they need:
//   Awake        once, when the component's object is first active in the hierarchy (for a freshly
//                loaded scene: after the whole scene was created, before any Start)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update
//   FixedUpdate  each fixed physics step (before the physics step)
//   Update       each frame
//   LateUpdate   each frame, after every Update and every sequence step
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when it is destroyed, alone or with its object (only if Awake ran)
//   OnTriggerEnter / OnTriggerExit   a trigger contact of this object started / ended
// Only components that override Update, LateUpdate or FixedUpdate are called each frame: AddComponent
// detects the overrides at compile time, so idle components cost nothing per frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Task.h"

namespace engine {

class GameObject;
class World;
class Collider;
class Sequences;

// The number of a component's concrete type (see ComponentTypes.h).
using ComponentTypeId = std::uint32_t;

enum ComponentHooks : std::uint32_t {
  kHookNone = 0,
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  GameObject& Object() const { return *object_; }
  World& GetWorld() const;
  // On an object yet: a component being constructed (a value set in its constructor) is not.
  bool IsAttached() const { return object_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a timed sequence owned by this component. Its first step runs now. A sequence cannot start
  // on an inactive object (logged, not started), stops when the object is deactivated or destroyed.
  SequenceId StartSequence(Task task);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceId id) const;

  // The concrete type's number, and this component's place among its object's components.
  ComponentTypeId TypeId() const { return typeId_; }
  std::uint32_t IndexInObject() const { return indexInObject_; }
  // World::Destroy(component) was called: the component goes at the end of this frame.
  bool IsDestroyPending() const { return destroyPending_; }
  // References to this component expire when it is destroyed, alone or with its object.
  const std::shared_ptr<int>& Life() const { return life_; }

  // "Type on Object" for log lines.
  std::string Describe() const;
  std::string TypeName() const;

 private:
  friend class GameObject;
  friend class World;
  friend class Sequences;

  GameObject* object_ = nullptr;
  std::uint32_t hooks_ = kHookNone;
  ComponentTypeId typeId_ = 0;
  std::uint32_t indexInObject_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyPending_ = false;
  int runningSequences_ = 0;
  std::int32_t updateSlot_ = -1;
  std::int32_t lateSlot_ = -1;
  std::int32_t fixedSlot_ = -1;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
