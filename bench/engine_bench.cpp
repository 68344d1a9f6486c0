// Engine frame cost: one frame with 10,000 idle components, 1,000 busy ones and 1,000 waiting
// sequences.
#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Overrides nothing, so it adds only what the engine spends on a component that merely exists.
class IdleComponent : public engine::Component {};

class BusyComponent : public engine::Component {
 public:
  void Update() override {
    // A little work of the kind a controller does each frame: read time, move a value.
    accumulated_ += GetWorld().time().deltaTime * 0.5;
    // Keeps the sum bounded. At a deltaTime of 1/60 a call adds about 0.0083, so the reset is not
    // reached within this benchmark's frames.
    if (accumulated_ > 1000) accumulated_ = 0;
  }

 private:
  double accumulated_ = 0;
};

class WaitingComponent : public engine::Component {
 public:
  // The measured frames advance about 33 seconds in all (2000 / 60), so the wait never ends and
  // each sequence stays suspended throughout.
  engine::Task WaitLong() { co_await engine::WaitGame(1e9); }
};

void FrameBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  engine::World world;
  {
    // The batch covers creation only: it is destroyed at the end of this block, before the first
    // frame runs.
    engine::World::BuildBatch batch(world);
    for (int i = 0; i < 10000; ++i) world.CreateObject("Idle").AddComponent<IdleComponent>();
    for (int i = 0; i < 1000; ++i) world.CreateObject("Busy").AddComponent<BusyComponent>();
    for (int i = 0; i < 1000; ++i) world.CreateObject("Waiting").AddComponent<WaitingComponent>();
  }
  // This frame and the starting of the sequences stay outside the samples, which keeps one-time
  // work out of the figure.
  world.RunFrame(1.0 / 60);
  for (auto* w : world.FindComponents<WaitingComponent>()) w->StartSequence(w->WaitLong());

  constexpr int kFrames = 2000;
  std::vector<double> samples;
  samples.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    auto start = std::chrono::steady_clock::now();
    world.RunFrame(1.0 / 60);
    auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(samples.begin(), samples.end());
  // With 2000 sorted samples this takes index 1000, the upper of the two middle values; a few slow
  // frames barely shift it.
  out.push_back({"frame_us", samples[samples.size() / 2], "us"});
  engine::Log::SetEcho(true);
}

const BenchRegistration kFrameBench("frame", FrameBench, {"frame_us"});

}  // namespace
