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
  double maximumDeltaTime = 1.0 / 3.0;  // a longer frame is cut to this much game time
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
