#include "engine/Sequences.h"

#include <algorithm>
#include <cassert>

#include "engine/Breadcrumbs.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// The sequence whose step is running right now, and the time it reads. Steps nest when one step
// starts another sequence, so the previous values are restored after each step.
struct CurrentStep {
  void* sequence = nullptr;
  const Time* time = nullptr;
};
CurrentStep g_current;

constexpr double kTimeEpsilon = 1e-9;

}  // namespace

const detail::TargetLife* Sequences::GoneTarget(const Sequence& seq) {
  // A parent frame's targets count too: the child runs on the parent's behalf.
  for (Task::Handle frame : seq.stack)
    for (const detail::TargetLife& target : frame.promise().targets)
      if (target.life.expired()) return &target;
  return nullptr;
}

void Task::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  Sequences::PushCurrentChild(child);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
  assert(g_current.time && "a wait was awaited outside a running sequence");
  WaitState wait;
  wait.kind = kind;
  wait.frame = g_current.time->frameCount;
  if (kind == WaitKind::GameSeconds) wait.until = g_current.time->time + seconds;
  if (kind == WaitKind::RealSeconds) wait.until = g_current.time->unscaledTime + seconds;
  wait.condition = std::move(condition);
  wait.other = other;
  Sequences::SetCurrentWait(std::move(wait));
}

Sequences::~Sequences() {
  for (auto& seq : list_) DestroyFrames(*seq);
}

void Sequences::SetCurrentWait(WaitState wait) {
  assert(g_current.sequence);
  static_cast<Sequence*>(g_current.sequence)->wait = std::move(wait);
}

void Sequences::PushCurrentChild(Task::Handle child) {
  assert(g_current.sequence);
  auto* seq = static_cast<Sequence*>(g_current.sequence);
  seq->stack.push_back(child);
  seq->childPushed = true;
}

SequenceId Sequences::Start(Component& owner, Task task, const Time& time) {
  if (!task.Valid()) return kNoSequence;
  auto seq = std::make_unique<Sequence>();
  seq->id = nextId_++;
  seq->owner = &owner;
  seq->stack.push_back(task.Release());
  Sequence* raw = seq.get();
  list_.push_back(std::move(seq));
  byId_[raw->id] = raw;
  ++owner.runningSequences_;
  time_ = &time;
  Run(*raw);
  if (raw->stack.empty() || raw->cancelled) {
    Cancel(*raw);
    if (!ticking_) Compact();
    return kNoSequence;
  }
  return raw->id;
}

void Sequences::Run(Sequence& seq) {
  CurrentStep saved = g_current;
  g_current = {&seq, time_};
  seq.running = true;
  while (!seq.stack.empty() && !seq.cancelled) {
    Task::Handle h = seq.stack.back();
    if (const detail::TargetLife* gone = GoneTarget(seq)) {
      // The target went while the sequence waited: resuming would act on a destroyed component.
      Log::Errorf("{}: sequence step failed: its target {} was destroyed", seq.owner->Describe(),
                  detail::TypeLabel(*gone->type));
      seq.cancelled = true;
      break;
    }
    seq.childPushed = false;
    seq.wait = {};
    {
      const Breadcrumbs::Scope crumb(seq.owner, "sequence step");
      h.resume();
    }
    if (h.promise().exception) {
      // A failing step ends its sequence; what earlier steps did stays done.
      try {
        std::rethrow_exception(h.promise().exception);
      } catch (const std::exception& e) {
        Log::Errorf("{}: sequence step failed: {}", seq.owner->Describe(), e.what());
        seq.owner->GetWorld().NoteFailure(
            {"sequence step", seq.owner, e.what(), dynamic_cast<const void*>(&e)});
      } catch (...) {
        Log::Errorf("{}: sequence step failed", seq.owner->Describe());
        seq.owner->GetWorld().NoteFailure(
            {"sequence step", seq.owner, "an exception of unknown type", nullptr});
      }
      seq.cancelled = true;
      break;
    }
    if (h.done()) {
      h.destroy();
      seq.stack.pop_back();
      continue;  // the parent goes on right after the child it awaited
    }
    if (seq.childPushed) continue;  // run the child's first step now
    break;                          // waiting
  }
  seq.running = false;
  g_current = saved;
}

bool Sequences::WaitOver(const Sequence& seq, const Time& time) const {
  const WaitState& w = seq.wait;
  if (time.frameCount <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frames:
      return true;
    case WaitKind::GameSeconds:
      return time.time + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds:
      return time.unscaledTime + kTimeEpsilon >= w.until;
    case WaitKind::Condition:
      return !w.condition || w.condition();
    case WaitKind::Sequence:
      return !IsRunning(w.other);
  }
  return true;
}

void Sequences::Tick(const Time& time) {
  time_ = &time;
  ticking_ = true;
  // Sequences started during this pass are appended and skipped: their wait began in this frame.
  const std::size_t count = list_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Sequence& seq = *list_[i];
    if (seq.cancelled || seq.stack.empty() || seq.running) continue;
    bool over = false;
    try {
      over = WaitOver(seq, time);
    } catch (const std::exception& e) {
      Log::Errorf("{}: sequence wait condition failed: {}", seq.owner->Describe(), e.what());
      seq.owner->GetWorld().NoteFailure(
          {"sequence wait condition", seq.owner, e.what(), dynamic_cast<const void*>(&e)});
      seq.cancelled = true;
    }
    if (over) Run(seq);
    if (seq.stack.empty() || seq.cancelled) Cancel(seq);
  }
  ticking_ = false;
  Compact();
}

void Sequences::DestroyFrames(Sequence& seq) {
  // Innermost first: a parent's frame no longer owns the child it awaited.
  while (!seq.stack.empty()) {
    seq.stack.back().destroy();
    seq.stack.pop_back();
  }
}

void Sequences::Cancel(Sequence& seq) {
  seq.cancelled = true;
  if (seq.running) return;  // the step that is running finishes first; Run() then ends the sequence
  if (seq.id != kNoSequence) {
    if (seq.owner) seq.owner->runningSequences_ = std::max(0, seq.owner->runningSequences_ - 1);
    byId_.erase(seq.id);
    seq.id = kNoSequence;
  }
  DestroyFrames(seq);
}

void Sequences::Compact() {
  std::erase_if(list_,
                [](const std::unique_ptr<Sequence>& s) { return s->id == kNoSequence && !s->running; });
}

void Sequences::Stop(SequenceId id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  Cancel(*it->second);
  if (!ticking_) Compact();
}

void Sequences::StopAllOf(const Component& owner) {
  if (owner.runningSequences_ == 0) return;
  for (auto& seq : list_)
    if (seq->owner == &owner && seq->id != kNoSequence) Cancel(*seq);
  if (!ticking_) Compact();
}

bool Sequences::IsRunning(SequenceId id) const {
  return id != kNoSequence && byId_.contains(id);
}

std::size_t Sequences::RunningCountOf(const Component& owner) const {
  return static_cast<std::size_t>(owner.runningSequences_);
}

}  // namespace engine
