#pragma once
// The target of a timed sequence: a weak handle to the component a sequence acts on, when that is not
// the component that owns the sequence (a route handler runs its level controller's cut-scene on the
// bus). Take it by value as a coroutine parameter:
//   engine::Task Close_Door(engine::Target<Door> door) { co_await WaitGame(3); door->Close(); }
// The scheduler checks every target of a sequence before each resume: a sequence whose target was
// destroyed ends there with one error line, and what its earlier steps did stays done. Between resumes
// the target cannot go (destruction waits for the end of the frame), so inside a step the handle reads
// like a reference; reading it from elsewhere after its object is gone throws MissingReference.

#include <memory>
#include <typeinfo>

#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {

template <class T>
class Target {
 public:
  explicit Target(T& component) : ptr_(&component), life_(detail::LifeOf(&component)) {}

  bool Alive() const { return !life_.expired(); }
  T& Get() const {
    if (!Alive()) throw MissingReference(detail::DescribeMissing("sequence target", "component"));
    return *ptr_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }

  // For the promise of the coroutine this handle is a parameter of (Task.h).
  detail::TargetLife SequenceLife() const { return {life_, &typeid(T)}; }

 private:
  T* ptr_;
  std::weak_ptr<void> life_;
};

}  // namespace engine
