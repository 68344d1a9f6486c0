// The traffic light cycle on a headless world stepped at 60 frames per second: what shows at each time
// for each colour left showing when the light comes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/TestWorld.h"
#include "world/Traffic_Light_Control.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

struct Lamps {
  bool red, yellow, green;
};

class TrafficLight : public testing::Test {
 protected:
  // A light whose lamps show `start` when it comes on.
  Traffic_Light_Control& Light(Lamps start, bool withYellow = true) {
    engine::World::BuildBatch batch(*w);
    GameObject& post = w->CreateObject("Traffic_Light");
    auto lamp = [&](const char* name, bool on) {
      GameObject& o = w->CreateObject(name, &post);
      o.SetActive(on);
      return &o;
    };
    red = lamp("Red_Lamp", start.red);
    yellow = withYellow ? lamp("Yellow_Lamp", start.yellow) : nullptr;
    green = lamp("Green_Lamp", start.green);
    auto& light = post.AddComponent<Traffic_Light_Control>();
    light.Red.Set(red);
    light.Yellow.Set(yellow);
    light.Green.Set(green);
    return light;
  }
  std::string Showing() const {
    std::string s;
    if (red->ActiveSelf()) s += "R";
    if (yellow && yellow->ActiveSelf()) s += "Y";
    if (green->ActiveSelf()) s += "G";
    return s.empty() ? "-" : s;
  }
  // What shows at each of these times (seconds since the light came on).
  std::vector<std::string> ShowingAt(const std::vector<double>& times) {
    std::vector<std::string> seen;
    const double from = w->time().time;
    for (double t : times) {
      w.Until([&] { return w->time().time - from >= t; }, t + 1);
      seen.push_back(Showing());
    }
    return seen;
  }

  TestWorld w;
  GameObject* red = nullptr;
  GameObject* yellow = nullptr;
  GameObject* green = nullptr;
};

}  // namespace

TEST_F(TrafficLight, TheStartPhaseFinishesTheColourShowingThenTheCycleRunsRedYellowGreen) {
  struct Case {
    const char* name;
    Lamps start;
    std::vector<std::string> expected;
  };
  // Sampled mid-phase: 0.75, 2.25, 8, 12.25, 13.75, 15.25, 20, 26.75 s.
  const std::vector<double> times{0.75, 2.25, 8, 12.25, 13.75, 15.25, 20, 26.75};
  const Case cases[] = {
      {"none", {false, false, false}, {"R", "Y", "G", "G", "R", "Y", "G", "R"}},
      {"red", {true, false, false}, {"R", "Y", "G", "G", "R", "Y", "G", "R"}},
      {"yellow", {false, true, false}, {"Y", "G", "G", "R", "Y", "G", "G", "Y"}},
      {"green", {false, false, true}, {"G", "G", "G", "Y", "G", "G", "G", "G"}},
      // Red decides; green stays lit through the start phase; the regular cycle leaves one lamp on.
      {"red and green", {true, false, true}, {"RG", "YG", "G", "G", "R", "Y", "G", "R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& light = Light(c.start);
    EXPECT_EQ(ShowingAt(times), c.expected);
    w->Destroy(light.Object());
    w.Frames(1);
  }
}

TEST_F(TrafficLight, ALightWithNoLampOnTurnsRedAtOnce) {
  Light({false, false, false});
  EXPECT_EQ(Showing(), "R") << "before any frame";
}

TEST_F(TrafficLight, TimeScaleZeroStandsStillAndDeactivationLeavesTheLampsAsTheyAre) {
  auto& light = Light({false, false, false});
  w->time().timeScale = 0;
  w.Seconds(30);
  EXPECT_EQ(Showing(), "R");
  w->time().timeScale = 1;
  EXPECT_EQ(ShowingAt({2.0}), (std::vector<std::string>{"Y"}));
  // Switched off in yellow: the lamps keep showing yellow; on again, it finishes a full yellow first.
  light.Object().SetActive(false);
  w.Seconds(20);
  EXPECT_EQ(Showing(), "Y");
  light.Object().SetActive(true);
  EXPECT_EQ(ShowingAt({1.4, 1.6, 11.4, 11.6}), (std::vector<std::string>{"Y", "G", "G", "R"}));
  // Disabling the component alone stops the cycle too.
  light.SetEnabled(false);
  w.Seconds(20);
  EXPECT_EQ(Showing(), "R");
}

TEST_F(TrafficLight, AMissingLampIsSkippedInTheCycleButTheStartPhaseLogsIt) {
  auto& light = Light({false, false, false}, false);
  (void)light;
  EXPECT_TRUE(engine::Log::HistoryContains("Yellow"));
  EXPECT_EQ(Showing(), "-") << "the cycle ended at the missing lamp, before switching anything";
}
