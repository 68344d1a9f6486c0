// How much game time one frame gives and how many fixed steps it runs: long frames and huge time
// scales are cut to the maximum frame time, and a frame always ends.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::TestWorld;

namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct FrameCase {
  const char* label;
  double realDt;
  double timeScale;
  double expectedGameDt;
  int expectedSteps;
  friend void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.label; }
};

class FrameTimeTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTimeTest, OneFrameGivesBoundedGameTimeAndFixedSteps) {
  const FrameCase& c = GetParam();
  TestWorld w;
  StepCounter& counter = w->CreateObject("Counter").AddComponent<StepCounter>();
  w->RunFrame(0);  // Start, with no game time owed
  w->time().timeScale = c.timeScale;
  const double before = w->time().time;
  w->RunFrame(c.realDt);
  EXPECT_NEAR(w->time().deltaTime, c.expectedGameDt, 1e-9);
  EXPECT_NEAR(w->time().time - before, c.expectedGameDt, 1e-9);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  EXPECT_NEAR(w->time().unscaledDeltaTime, c.realDt, 1e-12);  // real time is never cut
}

constexpr double kMax = 1.0 / 3.0;

INSTANTIATE_TEST_SUITE_P(Frames, FrameTimeTest,
                         ::testing::Values(FrameCase{"normal", 0.02, 1, 0.02, 1},
                                           FrameCase{"double_speed", 0.02, 2, 0.04, 2},
                                           FrameCase{"paused", 0.5, 0, 0, 0},
                                           FrameCase{"long_frame", 2.0, 1, kMax, 16},
                                           FrameCase{"slow_motion_long_frame", 2.0, 0.5, kMax / 2, 8},
                                           FrameCase{"large_time_scale", kFrame, 1e4, kMax, 16},
                                           FrameCase{"negative_time_scale", kFrame, -5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FrameTime, ATinyFixedStepStopsAtTheStepCapAndDropsTheRest) {
  TestWorld w;
  StepCounter& counter = w->CreateObject("Counter").AddComponent<StepCounter>();
  w->RunFrame(0);
  w->time().fixedDeltaTime = 1e-9;
  w->RunFrame(kFrame);
  EXPECT_EQ(counter.steps, w->time().maximumFixedStepsPerFrame);
  // The dropped time is not owed to the next frame: it runs its own capped share only.
  w->RunFrame(kFrame);
  EXPECT_EQ(counter.steps, 2 * w->time().maximumFixedStepsPerFrame);
}

}  // namespace
