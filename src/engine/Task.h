#pragma once
// Timed sequences as C++20 coroutines.
//
// A sequence is a coroutine returning engine::Task, started by a component with StartSequence(). Its
// first step runs inside that call; every wait names its clock:
//   co_await WaitGame(2.0);     // scaled game time: stands still at time scale 0
//   co_await WaitReal(0.5);     // real time: ignores the time scale
//   co_await NextFrame();       // the next frame
//   co_await WaitUntil(pred);   // checked once per frame from the next frame on
//   co_await WaitFor(id);       // until another sequence has ended
//   co_await Child();           // runs another Task as a nested step (its first step at once)
// After a wait the sequence resumes in the first frame in which the wait is over, never in the frame
// that started it. Take coroutine parameters by value: references and lambda captures dangle. A
// sequence that acts on a component other than its owner takes it as an engine::Target<T> (Target.h):
// the scheduler checks every target of a sequence before each resume and ends the sequence, with one
// error line, once a target was destroyed.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

using SequenceId = std::uint64_t;
inline constexpr SequenceId kNoSequence = 0;

namespace detail {
// What a sequence keeps of one of its targets: its life token, and its type for the error line.
struct TargetLife {
  std::weak_ptr<void> life;
  const std::type_info* type = nullptr;
};
// A coroutine parameter that names a target of its sequence (engine::Target<T>).
template <class P>
concept SequenceTargetParam = requires(const P& param) {
  { param.SequenceLife() } -> std::same_as<TargetLife>;
};
}  // namespace detail

class Task {
 public:
  struct promise_type {
    std::exception_ptr exception;
    std::vector<detail::TargetLife> targets;  // checked before each resume

    promise_type() = default;
    // A coroutine's parameters are handed to its promise: the targets among them are kept.
    template <class... Params>
    explicit promise_type(const Params&... params) {
      (KeepIfTarget(params), ...);
    }
    template <class P>
    void KeepIfTarget([[maybe_unused]] const P& param) {
      if constexpr (detail::SequenceTargetParam<P>) targets.push_back(param.SequenceLife());
    }
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a Task runs it as a nested step of the current sequence.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Condition, Sequence };

// What a suspended sequence waits for.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;         // game or real time at which the wait is over
  std::uint64_t frame = 0;  // the frame in which the wait began (a wait never ends in that frame)
  std::function<bool()> condition;
  SequenceId other = kNoSequence;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  SequenceId other = kNoSequence;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitGame(double seconds) {
  return {WaitKind::GameSeconds, seconds, {}, kNoSequence};
}
inline WaitAwaiter WaitReal(double seconds) {
  return {WaitKind::RealSeconds, seconds, {}, kNoSequence};
}
inline WaitAwaiter NextFrame() {
  return {WaitKind::Frames, 0, {}, kNoSequence};
}
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Condition, 0, std::move(condition), kNoSequence};
}
inline WaitAwaiter WaitFor(SequenceId other) {
  return {WaitKind::Sequence, 0, {}, other};
}

}  // namespace engine
