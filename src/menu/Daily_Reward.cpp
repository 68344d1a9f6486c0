#include "menu/Daily_Reward.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderSettings.h"
#include "state/Coin_Balance.h"
#include "state/Stored_Keys.h"

namespace {

constexpr int kSlots = 7;
constexpr std::string_view kReady = "Reward Ready!";
constexpr std::string_view kAllClaimed = "All rewards claimed!";

double Moment(const engine::DateTime& t) {
  return t.ToEpochSeconds();
}

// The calendar counts in whole microseconds, the resolution of the stored claim time, so a moment and
// the text it is stored as are the same moment, and 24 hours after a claim are exactly 24 hours.
long long Micros(double epochSeconds) {
  return std::llround(epochSeconds * 1e6);
}

}  // namespace

void Daily_Reward::Start() {
  if (loaded_) return;
  loaded_ = true;
  LoadProgress();
  UpdateUI();
  UpdateCoinsDisplay();
}

bool Daily_Reward::Never_Claimed() const {
  return Moment(lastClaimTime) == Moment(kNever);
}

// ---- stored progress ---------------------------------------------------------------------------------

std::string Daily_Reward::Claim_Text(const engine::DateTime& moment) {
  // To the microsecond: the text reads back as the moment the claim keeps in memory.
  const long long inSecond = std::clamp(std::llround(moment.second * 1e6), 0LL, 59'999'999LL);
  const int whole = static_cast<int>(inSecond / 1'000'000);
  const int micros = static_cast<int>(inSecond % 1'000'000);
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:06d}", moment.year, moment.month,
                     moment.day, moment.hour, moment.minute, static_cast<int>(whole), micros);
}

std::optional<engine::DateTime> Daily_Reward::Parse_Claim(std::string_view text) {
  return engine::DateTime::Parse(text);
}

void Daily_Reward::LoadProgress() {
  engine::Store& store = GetWorld().store();
  currentDay = store.GetInt(Stored_Keys::CurrentDay, 0);
  if (currentDay < 0) {
    engine::Log::Errorf("{}: stored CurrentDay {} is no slot; the calendar starts at the first", Describe(),
                        currentDay);
    currentDay = 0;
  }
  const std::string stored = store.GetString(Stored_Keys::DailyRewardLastClaim, "");
  lastClaimTime = kNever;
  if (stored.empty()) return;
  if (const std::optional<engine::DateTime> claimed = Parse_Claim(stored)) {
    lastClaimTime = *claimed;
  } else {
    engine::Log::Errorf("{}: stored DailyRewardLastClaim \"{}\" is not a date-time; read as never claimed",
                        Describe(), engine::Log::Escaped(stored));
  }
}

void Daily_Reward::SaveProgress() {
  engine::Store& store = GetWorld().store();
  store.SetInt(Stored_Keys::CurrentDay, currentDay);
  store.SetString(Stored_Keys::DailyRewardLastClaim, Claim_Text(lastClaimTime));
  store.Flush();
}

// ---- the calendar ------------------------------------------------------------------------------------

double Daily_Reward::Since_Claim() const {
  return static_cast<double>(Micros(GetWorld().clock().NowEpochSeconds()) - Micros(Moment(lastClaimTime))) /
         1e6;
}

bool Daily_Reward::RewardAvailable() const {
  if (currentDay == 0 && Never_Claimed()) return true;
  return Since_Claim() / 3600.0 >= 24.0;
}

double Daily_Reward::GetRemainingTime() const {
  return kDay - Since_Claim();
}

std::string Daily_Reward::Countdown_Text(double seconds) {
  // The components of a time span, each cut toward zero (as a span's hours, minutes and seconds are).
  const double total = std::trunc(seconds);
  const long long whole = static_cast<long long>(total);
  const long long hours = (whole / 3600) % 24;
  const long long minutes = (whole / 60) % 60;
  const long long secs = whole % 60;
  const auto part = [](long long v) { return v < 0 ? fmt::format("-{:02d}", -v) : fmt::format("{:02d}", v); };
  return part(hours) + ":" + part(minutes) + ":" + part(secs);
}

void Daily_Reward::Update() {
  engine::World& world = GetWorld();
  if (const engine::MaterialPtr& sky = engine::RenderSettings::Of(world).skybox)
    sky->SetFloat("_Rotation", static_cast<float>(world.time().time * rotateSpeed));
  if (currentDay >= kSlots) {
    timerText->text = kAllClaimed;
  } else if (RewardAvailable()) {
    timerText->text = kReady;
    claimButton->interactable = true;
    return;
  } else {
    timerText->text = Countdown_Text(GetRemainingTime());
  }
  claimButton->interactable = false;
  CC->SetActive(true);
}

void Daily_Reward::ClaimReward() {
  // A tap in the frame the panel appears comes before the component's first frame: the stored calendar
  // is read first, or the claim would grant the first slot again.
  Start();
  if (engine::AudioSource* sound = Sound.TryGet()) sound->Play();
  engine::Store& store = GetWorld().store();
  store.SetInt(Stored_Keys::Once, 1);
  if (!RewardAvailable()) return;
  const RewardSlot& slot = rewardSlots.at(static_cast<std::size_t>(currentDay));
  store.SetInt(Stored_Keys::Bus_Coins, Coins_After(store.GetInt(Stored_Keys::Bus_Coins, 0), slot.coinAmount));
  slot.claimedImage->SetActive(true);
  lastClaimTime = GetWorld().clock().Now();
  // What is kept in memory is what the stored text reads back as.
  if (const std::optional<engine::DateTime> kept = Parse_Claim(Claim_Text(lastClaimTime)))
    lastClaimTime = *kept;
  currentDay = (currentDay + 1) % kSlots;
  SaveProgress();
  UpdateUI();
  UpdateCoinsDisplay();
}

void Daily_Reward::UpdateUI() {
  for (std::size_t i = 0; i < rewardSlots.size(); ++i)
    rewardSlots[i].claimedImage->SetActive(static_cast<std::int32_t>(i) < currentDay);
}

void Daily_Reward::UpdateCoinsDisplay() {
  if (engine::ui::Text* coins = coinsText.TryGet())
    coins->text = std::to_string(GetWorld().store().GetInt(Stored_Keys::Bus_Coins, 0));
}
