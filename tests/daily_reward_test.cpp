// The daily reward on a small hand-built panel, on the settable local clock: the seven slots claimed
// one at a time, each due 24 hours after the last claim, the countdown, the wrap after the seventh,
// the clock set back, the stored claim time and what a bad one does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/Daily_Reward.h"
#include "state/Stored_Keys.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr std::int32_t kAmounts[7] = {100, 150, 200, 300, 400, 600, 1000};
constexpr double kHour = 3600;

struct Panel {
  explicit Panel(WorldDef def = {}) : w(def) { w->clock().Set(*DateTime::Parse("2026-12-23T10:00:00")); }
  // The component and its panel; its first frame runs LoadProgress (so the store is read then).
  void Build(bool firstFrame = true) {
    GameObject& panel = w->CreateObject("Reward_Panel");
    reward = &panel.AddComponent<Daily_Reward>();
    reward->Sound.Set(
        &w->CreateObject("Sound", &panel).AddComponent<AudioSource>(AudioClip::Make("Coin", "coin", 0.5)));
    coins = &w->CreateObject("Coins", &panel).AddComponent<ui::Text>();
    reward->coinsText.Set(coins);
    for (std::int32_t amount : kAmounts) {
      GameObject& mark = w->CreateObject("claimedImage", &panel);
      mark.SetActive(false);
      marks.push_back(&mark);
      reward->rewardSlots.push_back({&mark, amount});
    }
    button = &w->CreateObject("claimButton", &panel).AddComponent<ui::Button>();
    reward->claimButton.Set(button);
    timer = &w->CreateObject("timerText", &panel).AddComponent<ui::Text>();
    reward->timerText.Set(timer);
    cc = &w->CreateObject("CC", &panel);
    cc->SetActive(false);
    reward->CC.Set(cc);
    if (firstFrame) w.Frames(1);
  }
  Store& store() { return w->store(); }
  std::int32_t Coins() { return store().GetInt(Stored_Keys::Bus_Coins); }
  // Moves the clock and lets one frame run its per-frame step without moving the clock further.
  void After(double seconds) {
    w->clock().Move(seconds);
    reward->Update();
  }
  int Marks() {
    int n = 0;
    for (GameObject* m : marks) n += m->ActiveSelf() ? 1 : 0;
    return n;
  }

  TestWorld w;
  Daily_Reward* reward = nullptr;
  ui::Text *coins = nullptr, *timer = nullptr;
  ui::Button* button = nullptr;
  GameObject* cc = nullptr;
  std::vector<GameObject*> marks;
};

}  // namespace

// A fresh install: ready at once; the first claim grants slot 0, shows its mark and stores the day and
// the claim time (flushed), which reads back as the same moment.
TEST(DailyReward, AFreshInstallIsReadyAndTheFirstClaimGrantsSlotZero) {
  testsupport::TempDir dir("reward");
  WorldDef def;
  def.dataDir = dir.Path();
  Panel p(def);
  p.Build();
  EXPECT_EQ(p.timer->text, "Reward Ready!");
  EXPECT_TRUE(p.button->interactable);
  EXPECT_EQ(p.coins->text, "0");
  p.w->clock().Set(*DateTime::Parse("2026-12-23T10:00:00.25"));
  p.reward->ClaimReward();
  EXPECT_EQ(p.Coins(), 100);
  EXPECT_EQ(p.coins->text, "100");
  EXPECT_TRUE(p.marks[0]->ActiveSelf());
  EXPECT_EQ(p.Marks(), 1);
  EXPECT_TRUE(p.reward->Sound->isPlaying());
  EXPECT_EQ(p.store().ReadOnDisk(Stored_Keys::CurrentDay), StoreValue(1));
  EXPECT_EQ(p.store().ReadOnDisk(Stored_Keys::Bus_Coins), StoreValue(100));
  const std::string stored = p.store().GetString(Stored_Keys::DailyRewardLastClaim);
  EXPECT_EQ(stored, "2026-12-23T10:00:00.250000");
  EXPECT_EQ(p.store().ReadOnDisk(Stored_Keys::DailyRewardLastClaim), StoreValue(stored));
  EXPECT_DOUBLE_EQ(Daily_Reward::Parse_Claim(stored)->ToEpochSeconds(),
                   p.reward->lastClaimTime.ToEpochSeconds());
}

// 23 h 59 min after the claim the countdown reads 00:01:00 and a second later 00:00:59, with the
// button not interactable and the countdown mark shown; at 24 h the reward is ready again.
TEST(DailyReward, TheCountdownRunsToTheNextSlot) {
  Panel p;
  p.Build();
  p.reward->ClaimReward();
  p.After(23 * kHour + 59 * 60);
  EXPECT_EQ(p.timer->text, "00:01:00");
  EXPECT_FALSE(p.button->interactable);
  EXPECT_TRUE(p.cc->ActiveSelf());
  p.After(1);
  EXPECT_EQ(p.timer->text, "00:00:59");
  p.After(58.5);
  EXPECT_EQ(p.timer->text, "00:00:00");
  p.After(0.5);
  EXPECT_EQ(p.timer->text, "Reward Ready!");
  EXPECT_TRUE(p.button->interactable);
  p.reward->ClaimReward();
  EXPECT_EQ(p.Coins(), 100 + 150);
}

// A press before the slot is due plays the sound and stores "Once" but grants nothing.
TEST(DailyReward, AClaimBeforeItIsDueGrantsNothing) {
  Panel p;
  p.Build();
  p.reward->ClaimReward();
  p.reward->Sound->Stop();
  p.store().SetInt(Stored_Keys::Once, 0);
  p.After(3 * kHour);
  p.reward->ClaimReward();
  EXPECT_TRUE(p.reward->Sound->isPlaying());
  EXPECT_EQ(p.store().GetInt(Stored_Keys::Once), 1);
  EXPECT_EQ(p.Coins(), 100);
  EXPECT_EQ(p.reward->currentDay, 1);
}

// The seventh claim grants slot 6, hides all seven marks, and slot 0 is due 24 hours later. Several
// days without a claim still grant one slot, and the next is due 24 hours after that claim.
TEST(DailyReward, TheSeventhClaimWrapsAndMissedDaysGrantOneSlot) {
  Panel p;
  p.Build();
  std::int32_t total = 0;
  for (int day = 0; day < 6; ++day) {
    p.reward->ClaimReward();
    total += kAmounts[day];
    EXPECT_EQ(p.Marks(), day + 1);
    p.After(5 * 24 * kHour);  // days go by: still one slot per claim
    ASSERT_TRUE(p.reward->RewardAvailable());
  }
  p.reward->ClaimReward();
  total += kAmounts[6];
  EXPECT_EQ(p.Coins(), total);
  EXPECT_EQ(p.Marks(), 0);
  EXPECT_EQ(p.reward->currentDay, 0);
  EXPECT_EQ(p.store().GetInt(Stored_Keys::CurrentDay), 0);
  p.After(24 * kHour - 1);
  EXPECT_FALSE(p.reward->RewardAvailable()) << "slot 0 again, 24 hours after the seventh claim";
  p.After(1);
  EXPECT_TRUE(p.reward->RewardAvailable());
  p.reward->ClaimReward();
  EXPECT_EQ(p.Coins(), total + kAmounts[0]);
}

// With the clock set back before the last claim the reward is not due and the countdown shows the
// remaining hours modulo 24.
TEST(DailyReward, AClockSetBackIsNotARewardAndCountsTheHoursModuloADay) {
  Panel p;
  p.Build();
  p.reward->ClaimReward();
  p.After(-2 * kHour);
  EXPECT_FALSE(p.reward->RewardAvailable());
  EXPECT_NEAR(p.reward->GetRemainingTime(), 26 * kHour, 1e-3);
  EXPECT_EQ(p.timer->text, "02:00:00");
  EXPECT_FALSE(p.button->interactable);
}

// What the panel reads at start: the day and the claim time; a claim time that is not a date-time is
// logged and read as never claimed; a negative day starts the calendar at the first slot; a day of 7 or
// more shows "All rewards claimed!" with the button off.
TEST(DailyReward, StoredProgressIsReadAndBadValuesFallBack) {
  const struct {
    const char* why;
    std::int32_t day;
    const char* claim;
    std::int32_t expectDay;
    const char* timer;
    bool error;
  } cases[] = {
      // (the panel's first frame has moved the clock on by a frame)
      {"claimed an hour ago", 3, "2026-12-23T09:00:00", 3, "22:59:59", false},
      {"claimed two days ago", 3, "2026-12-21T10:00:00.5", 3, "Reward Ready!", false},
      {"not a date", 3, "yesterday", 3, "Reward Ready!", true},
      {"a date out of range", 2, "2026-13-40T99:00:00", 2, "Reward Ready!", true},
      {"a negative day", -4, "2026-12-23T09:00:00", 0, "22:59:59", true},
      {"every slot claimed", 7, "2026-12-23T09:00:00", 7, "All rewards claimed!", false},
  };
  for (const auto& k : cases) {
    Panel p;
    p.store().SetInt(Stored_Keys::CurrentDay, k.day);
    p.store().SetString(Stored_Keys::DailyRewardLastClaim, k.claim);
    const std::size_t errors = Log::ErrorCount();
    p.Build();
    EXPECT_EQ(p.reward->currentDay, k.expectDay) << k.why;
    EXPECT_EQ(p.timer->text, k.timer) << k.why;
    EXPECT_EQ(Log::ErrorCount() > errors, k.error) << k.why;
    EXPECT_EQ(p.Marks(), std::clamp(k.expectDay, 0, 7)) << k.why;
    if (k.expectDay >= 7) {
      EXPECT_FALSE(p.button->interactable) << k.why;
    }
  }
}

// The countdown text: the hours component of a day (0-23), minutes and seconds, each cut toward zero.
TEST(DailyReward, TheCountdownTextShowsTheTimeSpanComponents) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{60, "00:01:00"},
               {59.99, "00:00:59"},
               {0.4, "00:00:00"},
               {86399, "23:59:59"},
               {26 * kHour + 61, "02:01:01"}};
  for (const auto& k : cases) EXPECT_EQ(Daily_Reward::Countdown_Text(k.seconds), k.text) << k.seconds;
}

// The sky turns with game time at the panel's speed.
TEST(DailyReward, TheSkyTurnsWithGameTime) {
  Panel p;
  auto sky = std::make_shared<Material>("Menu_Sky_Day");
  RenderSettings::Of(*p.w).skybox = sky;
  p.Build();
  p.reward->rotateSpeed = 2;
  p.w.Frames(60);
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 2 * p.w->time().time, 1e-3);
  EXPECT_GT(sky->GetFloat("_Rotation"), 1.9f);
}

// A claim tapped in the frame the panel appears, before its first frame, reads the stored calendar
// first: a slot claimed an hour ago is not granted again.
TEST(DailyReward, AClaimBeforeThePanelsFirstFrameReadsTheStoredCalendar) {
  Panel p;
  p.store().SetInt(Stored_Keys::CurrentDay, 3);
  p.store().SetString(Stored_Keys::DailyRewardLastClaim, "2026-12-23T09:00:00");
  p.Build(/*firstFrame=*/false);
  p.reward->ClaimReward();
  EXPECT_EQ(p.Coins(), 0);
  EXPECT_EQ(p.reward->currentDay, 3);
  EXPECT_EQ(p.Marks(), 3);
  p.w.Frames(1);
  EXPECT_EQ(p.reward->currentDay, 3) << "the first frame reads nothing twice";
}
