#pragma once
// The daily reward on the menu's reward panel: seven slots of coins claimed one at a time, in order.
// After a claim the next slot is due 24 hours later, counted from the moment of the claim on the
// device's local clock (not from a calendar day); after the seventh the calendar starts again at the
// first. While waiting the panel counts down. The component also turns the sky slowly.
//
// Stored: "CurrentDay" (the next slot), "DailyRewardLastClaim" (the claim's local date-time as text,
// "2026-12-23T10:00:00.250000"; text that does not parse is logged and read as never claimed), "Once"
// (set on every press of the claim button) and "Bus_Coins". Bound to the claim button: ClaimReward.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Daily_Reward : public engine::Component {
 public:
  struct RewardSlot {
    engine::Ref<engine::GameObject> claimedImage;  // the slot's claimed mark
    std::int32_t coinAmount = 0;
  };

  float rotateSpeed = 1;  // sky degrees per second of game time
  engine::Ref<engine::AudioSource> Sound;
  engine::Ref<engine::ui::Text> coinsText;
  std::vector<RewardSlot> rewardSlots;  // seven, slot 0 first
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Text> timerText;
  std::int32_t currentDay = 0;         // the next slot to claim, 0-6
  engine::Ref<engine::GameObject> CC;  // shown while the countdown runs
  engine::DateTime lastClaimTime = kNever;

  // Never claimed: the zero date-time.
  static constexpr engine::DateTime kNever{1, 1, 1, 0, 0, 0};
  static constexpr double kDay = 24 * 3600.0;

  // The first frame (or the first claim, if it comes sooner) reads the stored calendar.
  void Start() override;
  void Update() override;

  void ClaimReward();
  bool RewardAvailable() const;
  // 24 hours minus the time since the last claim, in seconds (more than a day when the clock was set
  // back before the claim).
  double GetRemainingTime() const;
  void LoadProgress();
  void SaveProgress();
  void UpdateUI();
  void UpdateCoinsDisplay();

  // "HH:MM:SS" of a remaining time: its hours component (0-23), minutes and seconds, each cut toward
  // zero.
  static std::string Countdown_Text(double seconds);
  // The stored form of a claim moment, and back; nullopt for text that is not one.
  static std::string Claim_Text(const engine::DateTime& moment);
  static std::optional<engine::DateTime> Parse_Claim(std::string_view text);

 private:
  bool loaded_ = false;
  bool Never_Claimed() const;
  // Seconds from the last claim to now, to the microsecond (negative when the clock was set back).
  double Since_Claim() const;
};
