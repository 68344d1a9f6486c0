#include "app/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace window {

void FramePacer::Configure(bool vsync, int frameCap, int displayHz) {
  int cap = frameCap;
  if (vsync && cap > 0 && displayHz > 0) cap = std::max(cap, displayHz);
  minFrame_ = cap > 0 ? 1.0 / cap : 0;
}

FramePacer::Clock::time_point FramePacer::NextFrameAt(Clock::time_point now) {
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minFrame_));
  Clock::time_point next = last_ + budget;
  // A frame that ran long starts the count afresh: no burst of short frames to catch up.
  if (last_ == Clock::time_point{} || next < now) next = now;
  last_ = next;
  return next;
}

void FramePacer::Pace() {
  const Clock::time_point at = NextFrameAt(Clock::now());
  std::this_thread::sleep_until(at);
}

}  // namespace window
