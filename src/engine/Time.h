#pragma once
// The engine's two clocks: scaled game time (stretches with the time scale, stands still at 0) and
// real time. Read by components through World::time().

#include <cstdint>

namespace engine {

struct Time {
  double deltaTime = 0;          // scaled frame time (the fixed step while a fixed step runs)
  double unscaledDeltaTime = 0;  // real frame time
  double time = 0;               // scaled time since start
  double unscaledTime = 0;       // real time since start
  double timeScale = 1;
  double fixedDeltaTime = 0.02;         // the physics step
  double fixedTime = 0;                 // scaled time of the last fixed step
  double maximumDeltaTime = 1.0 / 3.0;  // a frame gives at most this much game time, whatever its
                                        // length and the time scale
  // A backstop for a tiny fixed step: past this many fixed steps in one frame the rest of the frame's
  // game time is dropped, so a frame always ends.
  int maximumFixedStepsPerFrame = 20;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
