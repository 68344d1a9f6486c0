// Clips with events: each showing of the object plays the clip again, events run in order at their
// times of scaled game time, hiding ends the play, and a sliding clip brings its UI object in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// 50 frames a second: event times below are whole frames.
constexpr double kDt = 0.02;
}  // namespace

TEST(Animation, EventsRunInOrderAtTheirTimesEachTimeTheObjectIsShown) {
  TestWorld w;
  GameObject& card = w->CreateObject("Splash_2");
  card.SetActive(false);
  auto& clip = card.AddComponent<Animation>();
  clip.length = 1;
  std::vector<std::string> calls;
  clip.AddEvent(0.5, "Half", [&] { calls.push_back("half"); });
  clip.AddEvent(0, "Begin", [&] { calls.push_back("begin"); });
  clip.AddEvent(1, "End", [&] { calls.push_back("end"); });
  ASSERT_EQ(clip.Events().front().operation, "Begin");

  card.SetActive(true);
  EXPECT_TRUE(calls.empty()) << "nothing in the frame it appeared";
  w.Frames(1, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
  w.Frames(23, kDt);  // 0.48 s
  EXPECT_EQ(calls.size(), 1u);
  w.Frames(1, kDt);
  EXPECT_EQ(calls.back(), "half");
  w->time().timeScale = 0;
  w.Frames(100, kDt);
  EXPECT_EQ(calls.size(), 2u) << "game time stands still";
  w->time().timeScale = 1;
  w.Frames(25, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "half", "end"}));
  EXPECT_FALSE(clip.isPlaying());

  // Hidden half-way, the play ends; shown again, it starts over.
  calls.clear();
  card.SetActive(false);
  card.SetActive(true);
  w.Frames(10, kDt);
  card.SetActive(false);
  w.Frames(50, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
  card.SetActive(true);
  w.Frames(50, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "begin", "half", "end"}));
}

TEST(Animation, AnEventThatHidesTheObjectEndsThePlayAndAFailingOneIsLogged) {
  TestWorld w;
  GameObject& panel = w->CreateObject("Pofile");
  auto& clip = panel.AddComponent<Animation>();
  int later = 0;
  clip.AddEvent(0, "Broken", [] { throw MissingReference("missing reference: L_Ui"); });
  clip.AddEvent(0, "Leave", [&] { panel.SetActive(false); });
  clip.AddEvent(0, "Later", [&] { ++later; });
  w.Frames(1, kDt);
  EXPECT_TRUE(Log::HistoryContains("missing reference: L_Ui"));
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(later, 0);
}

TEST(Animation, ASlidingClipBringsItsObjectToItsRestPlace) {
  TestWorld w;
  GameObject& card = w->CreateObject("Title");
  auto& rt = card.AddComponent<ui::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{10, 20}, Vec2{300, 100});
  card.SetActive(false);
  auto& clip = card.AddComponent<Animation>();
  clip.length = 1;
  clip.slideFrom = {-800, 0};
  card.SetActive(true);
  EXPECT_EQ(rt.anchoredPosition, (Vec2{-790, 20})) << "it starts off to the left";
  w.Frames(25, kDt);
  EXPECT_GT(rt.anchoredPosition.x, -790);
  EXPECT_LT(rt.anchoredPosition.x, 10);
  w.Frames(30, kDt);
  EXPECT_EQ(rt.anchoredPosition, (Vec2{10, 20}));
}
