/*
 * Polls the ad manager and the log and writes what it finds into two text labels. Enabling the
 * component starts the Refresh sequence, which rebuilds both strings from scratch on each pass.
 * The describing methods only read shared state, reaching the manager through the facade, so
 * nothing is cached between passes.
 */
#include "ads/Ads_Test_Status.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "engine/Log.h"

namespace {

// Only the first slot counts. An empty list means no unit, while a null entry means a slot that
// holds no ad.
template <class Slot>
std::string SlotState(const std::vector<std::shared_ptr<Slot>>& slots) {
  if (slots.empty()) return "no unit";
  const auto& slot = slots.front();
  if (!slot) return "empty";
  return slot->CanShowAd() ? "ready" : "loaded (cannot show)";
}

// The index comes from the banner unit list, so both flag lists are bounds-checked and a missing
// entry counts as false.
std::string BannerState(const AdmobManager& m, std::size_t i) {
  const bool loaded = i < m._bannerLoaded.size() && m._bannerLoaded[i];
  const bool showing = i < m._bannerShowing.size() && m._bannerShowing[i];
  if (showing) return "on screen";
  return loaded ? "loaded, hidden" : "not loaded";
}

}  // namespace

void Ads_Test_Status::OnEnable() {
  StartSequence(Refresh());
}

engine::Task Ads_Test_Status::Refresh() {
  while (true) {
    if (engine::ui::Text* slots = Slots.TryGet()) slots->text = Describe_Slots();
    if (engine::ui::Text* tail = Log_Tail.TryGet()) tail->text = Describe_Log();
    co_await engine::WaitReal(Refresh_Time);
  }
}

std::string Ads_Test_Status::Describe_Slots() const {
  const AdsController* facade = AdsController::Instance.TryGet();
  const AdmobManager* m = facade ? facade->_admobManager.TryGet() : nullptr;
  // Also returned when the facade exists but its manager reference is not set.
  if (!m) return "No ad facade in this run: start from the boot scene (--scene Ads_Test keeps it).";
  std::string out = fmt::format("Debug mode: {}   Test mode: {}\n", facade->DebugMode ? "on" : "off",
                                m->_TestMode ? "on" : "off");
  for (std::size_t i = 0; i < m->_BannerAdUnit.size(); ++i)
    out += fmt::format("Banner {}: {}\n", i, BannerState(*m, i));
  out += fmt::format("Interstitial 0: {}\n", SlotState(m->_interstitialAd));
  out += fmt::format("Rewarded 0: {}\n", SlotState(m->_rewardedAd));
  out += fmt::format("Rewarded interstitial 0: {}\n", SlotState(m->_rewardedInterstitialAd));
  return out;
}

std::string Ads_Test_Status::Describe_Log() const {
  const std::vector<std::string>& lines = engine::Log::HistoryLines();
  // Clamped before the cast, because a negative int would turn into a huge unsigned count. With 12
  // wanted and 40 lines held, printing starts at index 28; with 5 held, at 0.
  const std::size_t count = static_cast<std::size_t>(std::max(Log_Lines, 0));
  const std::size_t first = lines.size() > count ? lines.size() - count : 0;
  std::string out;
  for (std::size_t i = first; i < lines.size(); ++i) out += lines[i] + '\n';
  return out;
}
