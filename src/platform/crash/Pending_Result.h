#pragma once
// A result the SDK works out away from the main thread (a std::future underneath), handed to the game
// on the main thread: ContinueWithOnMainThread runs its continuation between two frames, in the frame
// after the request at the earliest. The continuation always comes in that next frame: it waits the
// few milliseconds the work may still need, so a run's frames stay the same run after run.

#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "engine/World.h"

namespace platform::crash {

template <class T>
class Pending_Result {
 public:
  Pending_Result(engine::World& world, std::shared_future<T> future)
      : world_(&world), future_(std::move(future)) {}

  bool IsCompleted() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // The value; waits for it when the work is still going.
  const T& Result() const { return future_.get(); }

  void ContinueWithOnMainThread(std::function<void(const Pending_Result&)> continuation) const {
    world_->Post([self = *this, continuation = std::move(continuation)] {
      self.future_.wait();
      if (continuation) continuation(self);
    });
  }

 private:
  engine::World* world_;
  std::shared_future<T> future_;
};

}  // namespace platform::crash
