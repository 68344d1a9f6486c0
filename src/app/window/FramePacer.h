#pragma once
// How fast the window draws. With vsync the swap waits for the display; without it (turned off, or a
// driver whose swap does not wait, such as a virtual X server) the frame cap keeps the game from
// drawing as fast as the processor allows. With vsync on, the cap is raised to at least the display's
// rate, so a working vsync is never slowed down and a swap that does not wait still cannot spin.

#include <chrono>

namespace window {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // frameCap 0: no cap of our own.
  void Configure(bool vsync, int frameCap, int displayHz);
  // The shortest frame allowed, in seconds (0: none).
  double MinFrameSeconds() const { return minFrame_; }
  // When the frame that ends now may hand over to the next; the caller sleeps until then.
  Clock::time_point NextFrameAt(Clock::time_point now);
  // Sleeps as NextFrameAt says.
  void Pace();

 private:
  double minFrame_ = 0;
  Clock::time_point last_{};
};

}  // namespace window
