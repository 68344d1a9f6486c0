#pragma once
// A headless world stepped by hand at a fixed frame time.

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "engine/World.h"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

// A fresh, unique temporary directory for one test.
std::filesystem::path FreshTempDir(const std::string& name);

class TestWorld {
 public:
  explicit TestWorld(engine::WorldDef def = {}) : world_(std::make_unique<engine::World>(def)) {
    engine::Log::SetEcho(false);
  }
  engine::World& operator*() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  engine::World& world() { return *world_; }
  // The log lines of this test (Log's history queries see these while it is the newest).
  engine::LogHistory& log() { return log_; }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world_->RunFrame(dt);
  }
  // Steps whole frames until `seconds` of real time have passed.
  void Seconds(double seconds, double dt = kFrame) {
    Frames(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt);
  }
  // Steps until pred holds (or the limit of real seconds passes); returns whether it held.
  bool Until(const std::function<bool()>& pred, double limitSeconds = 60, double dt = kFrame) {
    for (double t = 0; t < limitSeconds; t += dt) {
      if (pred()) return true;
      world_->RunFrame(dt);
    }
    return pred();
  }

 private:
  engine::LogHistory log_;  // before the World, so the World's own lines are in it
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
