#pragma once
// The scheduler of timed sequences. Each sequence is owned by the component that started it; the World
// resumes waiting sequences once per frame, after the per-frame updates.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Task.h"

namespace engine {

class Component;
struct Time;

class Sequences {
 public:
  Sequences() = default;
  ~Sequences();
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;

  bool IsRunning(SequenceId id) const;
  std::size_t RunningCount() const { return byId_.size(); }
  std::size_t RunningCountOf(const Component& owner) const;

 private:
  // A sequence is started and stopped through its owning component (StartSequence, StopSequence), so
  // it always has an owner whose deactivation ends it; the World resumes them once per frame; the
  // awaiters in Task.h record what the running step waits for.
  friend class Component;
  friend class World;
  friend struct WaitAwaiter;
  friend struct Task::ChildAwaiter;

  // Runs the first step at once; returns kNoSequence when the task ended (or failed) in that step.
  SequenceId Start(Component& owner, Task task, const Time& time);
  void Stop(SequenceId id);
  void StopAllOf(const Component& owner);
  // Resumes every sequence whose wait is over (called once per frame).
  void Tick(const Time& time);
  static void SetCurrentWait(WaitState wait);
  static void PushCurrentChild(Task::Handle child);

  struct Sequence {
    SequenceId id = kNoSequence;
    Component* owner = nullptr;
    std::vector<Task::Handle> stack;  // the root task at the front, the innermost child at the back
    WaitState wait;
    bool childPushed = false;
    bool running = false;
    bool cancelled = false;
  };

  void Run(Sequence& seq);
  // The first target of the sequence's frames whose component was destroyed, if any.
  static const detail::TargetLife* GoneTarget(const Sequence& seq);
  bool WaitOver(const Sequence& seq, const Time& time) const;
  void DestroyFrames(Sequence& seq);
  void Cancel(Sequence& seq);
  void Compact();

  std::vector<std::unique_ptr<Sequence>> list_;
  std::unordered_map<SequenceId, Sequence*> byId_;
  SequenceId nextId_ = 1;
  const Time* time_ = nullptr;
  bool ticking_ = false;
};

}  // namespace engine
