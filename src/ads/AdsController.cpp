/*
 * Puts one facade in front of the AdMob manager, so that game code asks for an ad and this class
 * decides what to show, load or report. Awake lets a single facade survive and starts the manager,
 * and OnEnable ties the manager's full-screen events to hiding and restoring banners. Direct calls
 * look at the manager's slots and either show a ready ad or request one. The loading forms first
 * run a shared countdown that requests ads, waits in real time and then shows. The priority forms
 * walk adPriority using slot 0, while the MAX and third-network entries show no ads.
 */
#include "ads/AdsController.h"

#include <fmt/format.h>

#include "ads/AdmobManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "state/Scene_List.h"

// Filled by the first facade's Awake and compared there by every later one, so it must be set
// before the manager is started.
engine::Ref<AdsController> AdsController::Instance;

namespace {

// Goes out through PrintStatus, so it reaches the log only while DebugMode is on.
constexpr std::string_view kMaxRemoved = "Max SDK is removed from project, Please Add";

// Returns null for an index outside the list: with two slots, 0 and 1 give a pointer, -1 and 2
// give null. The pointer leads into the vector itself, so use it at once and don't keep it across
// anything that may resize the slots.
template <class T>
const std::shared_ptr<T>* SlotAt(const std::vector<std::shared_ptr<T>>& slots, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
  return &slots[static_cast<std::size_t>(index)];
}

// The slot holds an ad (loaded, whether or not it can still be shown).
template <class T>
bool Holds(const std::vector<std::shared_ptr<T>>& slots, int index) {
  // A non-null pointer only proves that the index is valid. The slot it leads to can still be
  // empty, hence the second test.
  const auto* slot = SlotAt(slots, index);
  return slot && *slot;
}

// The slot holds an ad that the SDK says can be shown.
template <class T>
bool Ready(const std::vector<std::shared_ptr<T>>& slots, int index) {
  // The order of the three tests matters: valid index, then filled slot, then the SDK call, which
  // needs an ad to be called on.
  const auto* slot = SlotAt(slots, index);
  return slot && *slot && (*slot)->CanShowAd();
}

// Checks the index against the id list's own size, since ids and slots are separate vectors. An
// index past the end counts as empty, so a unit without an id is never requested through this
// test.
bool EntryNotEmpty(const std::vector<std::string>& ids, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < ids.size() &&
         !ids[static_cast<std::size_t>(index)].empty();
}

}  // namespace

// =====================================================================================================
// Lifecycle

void AdsController::Awake() {
  // A repeated Awake on the registered facade passes this test; only a different object is turned
  // away.
  if (Instance.IsSet() && Instance.TryGet() != this) {
    // One facade per process: a second one goes away before it starts anything.
    GetWorld().Destroy(Object());
    // Leaving here keeps the duplicate from overwriting Instance or running the manager's
    // start-up.
    return;
  }
  Instance.Set(this);
  // Only an object without a parent is marked to outlive scene loads; a facade placed under
  // another object gets no mark of its own.
  if (!Object().Parent()) Object().SetKeptAcrossLoads();
  // Must come before StartFunctions, because the manager's start-up chooses between test and real
  // unit ids by this flag.
  _admobManager->_TestMode = TestMode;
  _admobManager->StartFunctions();
}

void AdsController::OnEnable() {
  // Enabling can happen many times, but the handlers must be added once, or each event would run
  // them repeatedly. When there is no manager the flag stays false, so a later enable can still
  // subscribe.
  if (subscribed_ || !_admobManager) return;
  subscribed_ = true;
  _admobManager->FullScreenAd_Shown += Bind(&AdsController::HideActiveBanners_All);
  _admobManager->FullScreenAd_Closed += Bind(&AdsController::ShowActiveBanners_All);
}

void AdsController::Start() {
  // The countdown panel starts hidden; RunCountdown turns it on for the length of a countdown.
  if (_LoadingAdStuff._Timer_Panel) _LoadingAdStuff._Timer_Panel->SetActive(false);
}

// Turns a member function into a callback that can be handed to events and ads which may outlive
// this object. The lambda holds a Ref instead of a bare this pointer and resolves it at each call,
// so a late callback does nothing once the facade is gone.
AdCallback AdsController::Bind(void (AdsController::*operation)()) {
  engine::Ref<AdsController> self(this);
  return [self, operation] {
    if (AdsController* facade = self.TryGet()) (facade->*operation)();
  };
}

// Everything is logged at Info level and only in DebugMode; the error flag has no effect here.
void AdsController::PrintStatus(std::string_view _string, bool /*errorLog*/) const {
  if (DebugMode) engine::Log::Info(_string);
}

void AdsController::scenechange() {
  GetWorld().scenes().LoadScene(Scene_List::Profile_Index);
}

// =====================================================================================================
// Readiness of the manager's slots

bool AdsController::InterstitialReady(int index) const {
  // The Ready tests decide whether an ad may be shown now. They are asked again at the moment of
  // showing, even after a countdown has seen the slot filled.
  return Ready(_admobManager->_interstitialAd, index);
}
bool AdsController::RewardedReady(int index) const {
  return Ready(_admobManager->_rewardedAd, index);
}
bool AdsController::RewardedInterstitialReady(int index) const {
  return Ready(_admobManager->_rewardedInterstitialAd, index);
}
// The HoldsAd tests serve the countdowns: a filled slot needs no new request and lets the wait end
// early. A held ad may still fail the Ready test, so showing never relies on these.
bool AdsController::InterstitialHoldsAd(int index) const {
  return Holds(_admobManager->_interstitialAd, index);
}
bool AdsController::RewardedHoldsAd(int index) const {
  return Holds(_admobManager->_rewardedAd, index);
}
bool AdsController::RewardedInterstitialHoldsAd(int index) const {
  return Holds(_admobManager->_rewardedInterstitialAd, index);
}

// =====================================================================================================
// AdMob banners

void AdsController::ShowBannerAd_Admob(int index) {
  // Both spellings of each banner operation reach the same manager call, with the index passed on
  // as given.
  _admobManager->Show_BannerAd(index);
}
void AdsController::ShowBanner_Admob(int index) {
  _admobManager->Show_BannerAd(index);
}
void AdsController::HideBannerAd_Admob(int index) {
  _admobManager->Hide_BannerAd(index);
}
void AdsController::HideBanner_Admob(int index) {
  _admobManager->Hide_BannerAd(index);
}
void AdsController::DestroyBannerAd_Admob(int index) {
  _admobManager->Destroy_BannerAd(index);
}
void AdsController::DestroyBanner_Admob(int index) {
  _admobManager->Destroy_BannerAd(index);
}

void AdsController::HideAllBanners_Admob() {
  // Counts configured units, not created views, so the manager is asked about each unit whether or
  // not its banner exists yet.
  const std::size_t count = _admobManager->_BannerAdUnit.size();
  for (std::size_t i = 0; i < count; ++i) _admobManager->Hide_BannerAd(static_cast<int>(i));
}

void AdsController::HideAllBanners_ALL() {
  if (_admobManager) HideAllBanners_Admob();
}

// =====================================================================================================
// AdMob interstitial

void AdsController::ShowInterstitialAd_Admob() {
  ShowInterstitial_Admob(0);
}

void AdsController::ShowInterstitial_Admob(int index) {
  // One of three things happens: with no configured units only a status is printed, a ready ad is
  // shown, and otherwise a load is requested. An ad requested here is not shown when it arrives;
  // that takes another call.
  if (_admobManager->_InterstitialAdUnit.empty()) return PrintStatus("_InterstitialAdUnit is Null");
  if (InterstitialReady(index)) return _admobManager->ShowInterstitialAd(index);
  _admobManager->RequestAndLoadInterstitialAd(index);
}

void AdsController::ShowInterstitialAd_Loading_Admob() {
  ShowInterstitial_Loading_Admob(0);
}

void AdsController::ShowInterstitial_Loading_Admob(int index) {
  // Tested before the sequence starts, so without units the panel never appears and the time scale
  // is left alone.
  if (_admobManager->_InterstitialAdUnit.empty()) return PrintStatus("_InterstitialAdUnit is Null");
  StartSequence(Countdown_Admob(index));
}

// =====================================================================================================
// AdMob rewarded

void AdsController::ShowRewardedAd_Admob(AdCallback _reward) {
  // The short forms stand for slot 0, and a null _failed means that the caller wants no failure
  // report.
  ShowRewardedAd_Admob(0, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Admob(AdCallback _reward, AdCallback _failed) {
  ShowRewardedAd_Admob(0, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewardedAd_Admob(int index, AdCallback _reward, AdCallback _failed) {
  AdmobManager& manager = *_admobManager;
  if (manager._RewardedAdUnit.empty()) return PrintStatus("_RewardedAdUnit is Null");
  // The callbacks are moved only on paths that return, so _failed is still intact when the code
  // below reaches it.
  if (RewardedReady(index)) return manager.ShowRewardedAd(index, std::move(_reward), std::move(_failed));
  // The substitute comes from the same index in the other list. For index 1, if rewarded slot 1 is
  // not ready but rewarded interstitial slot 1 is, the latter is shown with the same two
  // callbacks.
  if (!manager._RewardedInterstitalAdUnit.empty() && RewardedInterstitialReady(index)) {
    // Showing the rewarded interstitial in its place; a fresh rewarded ad is asked for next time.
    manager.RequestAndLoadRewardedAd(index);
    return manager.ShowRewardedInterstitalAd(index, std::move(_reward), std::move(_failed));
  }
  // Nothing could be shown, so the failure is reported within this call, before the new load is
  // requested. It does not wait for that load's result.
  RunIfSet(_failed);
  manager.RequestAndLoadRewarded_InterstitalAd(index);
}

void AdsController::ShowRewardedAd_Loading_Admob(AdCallback _reward) {
  ShowRewarded_Loading_Admob(0, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Loading_Admob(AdCallback _reward, AdCallback _failed) {
  ShowRewarded_Loading_Admob(0, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewarded_Loading_Admob(int index, AdCallback _reward, AdCallback _failed) {
  if (_admobManager->_RewardedAdUnit.empty()) return PrintStatus("_RewardedAdUnit is Null");
  StartSequence(Countdown_Admob(index, std::move(_reward), std::move(_failed)));
}

// =====================================================================================================
// AdMob rewarded interstitial

void AdsController::ShowRewardedInterstitialAd_Admob(AdCallback _reward) {
  ShowRewardedInterstitialAd_Admob(0, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedInterstitialAd_Admob(AdCallback _reward, AdCallback _failed) {
  ShowRewardedInterstitialAd_Admob(0, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward, AdCallback _failed) {
  // Unlike the rewarded form, this one has no substitute: it looks at the rewarded interstitial
  // slot alone.
  if (RewardedInterstitialReady(index))
    return _admobManager->ShowRewardedInterstitalAd(index, std::move(_reward), std::move(_failed));
  RunIfSet(_failed);
  _admobManager->RequestAndLoadRewarded_InterstitalAd(index);
}

void AdsController::ShowRewardedInterstitial_Loading_Admob(AdCallback _reward) {
  ShowRewardedInterstitial_Loading_Admob(0, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedInterstitial_Loading_Admob(AdCallback _reward, AdCallback _failed) {
  ShowRewardedInterstitial_Loading_Admob(0, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewardedInterstitial_Loading_Admob(int index, AdCallback _reward,
                                                           AdCallback _failed) {
  if (_admobManager->_RewardedInterstitalAdUnit.empty())
    return PrintStatus("_RewardedInterstitalAdUnit is Null");
  // Both callbacks travel into the sequence and are used when the countdown has ended.
  StartSequence(Countdown_Admob_RewardedInterstitial(index, std::move(_reward), std::move(_failed)));
}

// =====================================================================================================
// Priority family

bool AdsController::ShowPriority(FullScreenKind kind, const AdCallback& reward, const AdCallback& failed) {
  // The list order is the order of preference, and the first network with a ready ad ends the
  // search. True means that a show call was made; with an empty list, or nothing ready in slot 0,
  // the result is false and no load is requested.
  for (AdNetwork network : adPriority) {
    // Other networks are logged and passed over. With another network first and AdMob second, one
    // error is logged and then AdMob is tried.
    if (network != AdNetwork::AdMob) {
      engine::Log::Error("No Ad Network is available");
      continue;
    }
    switch (kind) {
      case FullScreenKind::Interstitial:
        if (InterstitialReady(0)) {
          ShowInterstitialAd_Admob();
          return true;
        }
        // Leaves only the switch, so the loop goes on to the next entry in adPriority.
        break;
      case FullScreenKind::Rewarded:
        if (RewardedReady(0)) {
          ShowRewardedAd_Admob(0, reward, failed);
          return true;
        }
        // A rewarded request accepts a rewarded interstitial as second choice; the
        // RewardedInterstitial case below does not accept a rewarded ad in return.
        if (RewardedInterstitialReady(0)) {
          ShowRewardedInterstitialAd_Admob(0, reward, failed);
          return true;
        }
        break;
      case FullScreenKind::RewardedInterstitial:
        if (RewardedInterstitialReady(0)) {
          ShowRewardedInterstitialAd_Admob(0, reward, failed);
          return true;
        }
        break;
    }
  }
  return false;
}

void AdsController::ShowInterstitialAd_All() {
  ShowPriority(FullScreenKind::Interstitial, nullptr, nullptr);
}

void AdsController::ShowInterstitialAd_Loading_All() {
  StartSequence(CountdownInterstitial_All());
}

void AdsController::ShowRewardedAd_All(AdCallback reward, AdCallback failed) {
  ShowPriority(FullScreenKind::Rewarded, reward, failed);
}

void AdsController::ShowRewardedAd_Loading_All(AdCallback _reward, AdCallback _failed) {
  StartSequence(CountdownRewarded_All(std::move(_reward), std::move(_failed)));
}

void AdsController::ShowRewardedInterstitialAd_All(AdCallback reward, AdCallback failed) {
  ShowPriority(FullScreenKind::RewardedInterstitial, reward, failed);
}

void AdsController::ShowRewardedInterstitialAd_Loading_All(AdCallback _reward, AdCallback _failed) {
  StartSequence(CountdownRewardedInterstitial_All(std::move(_reward), std::move(_failed)));
}

// =====================================================================================================
// Full-screen notifications

void AdsController::HideActiveBanners_All() {
  // Runs on the manager's FullScreenAd_Shown event. ShowActiveBanners_All undoes the two steps in
  // reverse, taking the black background away before the banners return.
  if (_admobManager) _admobManager->HideActiveBanners();
  if (BlackBackgroundImage) BlackBackgroundImage->SetActive(true);
}

void AdsController::ShowActiveBanners_All() {
  if (BlackBackgroundImage) BlackBackgroundImage->SetActive(false);
  if (_admobManager) _admobManager->ShowActiveBanners();
}

// =====================================================================================================
// Countdowns

void AdsController::ShowCountdownValue(std::int32_t seconds) {
  // The display is optional; without one the countdown still runs its full course.
  if (_LoadingAdStuff._CountdownDisplay) _LoadingAdStuff._CountdownDisplay->text = fmt::format("{}", seconds);
}

// The common body of all AdMob and priority countdowns; callers supply what to request, what
// counts as loaded and what to do at the end. The functions are taken by value so that they live
// in the coroutine across its waits. With _CountdownTime 3 and nothing loaded, it shows 3, 2, 1
// and then 0, and runs finalAction after about three real seconds.
engine::Task AdsController::RunCountdown(bool admobFamily, std::function<void()> requestLoads,
                                         std::function<bool()> loaded, std::function<void()> finalAction) {
  _loadingAdStuff& stuff = _LoadingAdStuff;
  if (stuff._Timer_Panel) stuff._Timer_Panel->SetActive(true);
  if (stuff._BackGround) stuff._BackGround->SetActive(stuff.ShowBackground);
  engine::Time& time = GetWorld().time();
  // Has to be read before the next line overwrites it, as the end of the countdown depends on
  // whether the game stood still at the start.
  const double rememberedScale = time.timeScale;
  time.timeScale = stuff.PauseTimeScale ? 0.0 : 1.0;
  // Requested before the first wait, so that the countdown's seconds are also loading time.
  requestLoads();
  // A time of zero or less skips the loop, and finalAction follows without any wait.
  std::int32_t remaining = stuff._CountdownTime;
  while (remaining > 0) {
    ShowCountdownValue(remaining);
    // Real time: the countdown runs on while the game stands still.
    co_await engine::WaitReal(1.0);
    // The && binds before the ?:, so the count drops to 0 only if early showing is on and an ad is
    // there; otherwise it falls by one. The test comes after a wait, so even an ad held from the
    // start is shown after one second at the earliest.
    remaining = stuff.ShowWhenLoaded && loaded() ? 0 : remaining - 1;
  }
  // The loop never displays 0 itself, and an early end may leave a higher number, such as 4, on
  // the display.
  ShowCountdownValue(0);
  if (stuff._Timer_Panel) stuff._Timer_Panel->SetActive(false);
  // The AdMob forms leave a game that was paused before the countdown paused.
  if (!admobFamily || rememberedScale != 0.0) GetWorld().time().timeScale = 1.0;
  // Comes last so that the panel is hidden and the time scale settled before an ad can open.
  finalAction();
}

// A plain function that returns RunCountdown's task; its lambdas are handed over to that coroutine
// and don't depend on this call's locals, because the index is captured by value.
engine::Task AdsController::Countdown_Admob(int index) {
  return RunCountdown(
      true,
      [this, index] {
        if (!InterstitialHoldsAd(index)) _admobManager->RequestAndLoadInterstitialAd(index);
      },
      [this, index] { return InterstitialHoldsAd(index); },
      [this, index] {
        // Calls the manager directly after its own check, so an ad that is not ready ends the
        // countdown quietly, without the further request that ShowInterstitial_Admob would make.
        if (InterstitialReady(index)) _admobManager->ShowInterstitialAd(index);
      });
}

engine::Task AdsController::Countdown_Admob(int index, AdCallback _reward, AdCallback _failed) {
  return RunCountdown(
      true,
      [this, index] {
        AdmobManager& m = *_admobManager;
        // At most one load is requested. The rewarded ad comes first; the rewarded interstitial
        // gets its turn only when the rewarded unit has no id or its slot is already filled. If
        // rewarded slot 0 is filled and the other slot 0 is empty, the rewarded interstitial is
        // requested.
        if (EntryNotEmpty(m.RewardedAdId, index) && !RewardedHoldsAd(index))
          m.RequestAndLoadRewardedAd(index);
        else if (EntryNotEmpty(m.RewardedInterstitialAdId, index) && !RewardedInterstitialHoldsAd(index))
          m.RequestAndLoadRewarded_InterstitalAd(index);
      },
      [this, index] { return RewardedHoldsAd(index) || RewardedInterstitialHoldsAd(index); },
      [this, index, _reward, _failed] { ShowRewardedAd_Admob(index, _reward, _failed); });
}

// Loads and waits for the rewarded interstitial alone; a rewarded ad that happens to be held does
// not shorten this countdown.
engine::Task AdsController::Countdown_Admob_RewardedInterstitial(int index, AdCallback _reward,
                                                                 AdCallback _failed) {
  return RunCountdown(
      true,
      [this, index] {
        AdmobManager& m = *_admobManager;
        if (EntryNotEmpty(m.RewardedInterstitialAdId, index) && !RewardedInterstitialHoldsAd(index))
          m.RequestAndLoadRewarded_InterstitalAd(index);
      },
      [this, index] { return RewardedInterstitialHoldsAd(index); },
      // A ready rewarded ad is preferred here too.
      [this, index, _reward, _failed] { ShowRewardedAd_Admob(index, _reward, _failed); });
}

engine::Task AdsController::CountdownInterstitial_All() {
  return RunCountdown(
      false,
      [this] {
        if (!InterstitialHoldsAd(0)) _admobManager->RequestAndLoadInterstitialAd(0);
      },
      [this] { return InterstitialHoldsAd(0); }, [this] { ShowInterstitialAd_All(); });
}

engine::Task AdsController::CountdownRewarded_All(AdCallback _reward, AdCallback _failed) {
  return RunCountdown(
      false,
      [this] {
        // Two separate tests, unlike the per-index countdown's either-or: both kinds may be
        // requested together, and whichever fills its slot first satisfies the loaded test.
        if (!RewardedHoldsAd(0)) _admobManager->RequestAndLoadRewardedAd(0);
        if (!RewardedInterstitialHoldsAd(0)) _admobManager->RequestAndLoadRewarded_InterstitalAd(0);
      },
      [this] { return RewardedHoldsAd(0) || RewardedInterstitialHoldsAd(0); },
      [this, _reward, _failed] { ShowRewardedAd_All(_reward, _failed); });
}

engine::Task AdsController::CountdownRewardedInterstitial_All(AdCallback _reward, AdCallback _failed) {
  return RunCountdown(
      false,
      [this] {
        // Only this kind is requested and awaited, matching ShowPriority, which accepts no other
        // kind for it.
        if (!RewardedInterstitialHoldsAd(0)) _admobManager->RequestAndLoadRewarded_InterstitalAd(0);
      },
      [this] { return RewardedInterstitialHoldsAd(0); },
      [this, _reward, _failed] { ShowRewardedInterstitialAd_All(_reward, _failed); });
}

// =====================================================================================================
// MAX: the SDK is not part of this game

void AdsController::ShowBanner_Max(int /*index*/) {
  // The indexed MAX entries all end in this status line and touch neither the manager nor the time
  // scale.
  PrintStatus(kMaxRemoved);
}
void AdsController::HideBanner_Max(int /*index*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::DestroyBanner_Max(int /*index*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::ShowInterstitialAd_Max(int /*index*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::ShowInterstitialAd_Loading_Max(int /*index*/) {
  PrintStatus(kMaxRemoved);
}
// Neither callback is run, so a caller hears of no reward and no failure.
void AdsController::ShowRewardedAd_Max(int /*index*/, AdCallback /*_reward*/, AdCallback /*_failed*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::ShowRewardedAd_Loading_Max(int /*index*/, AdCallback /*_reward*/,
                                               AdCallback /*_failed*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::ShowRewardedInterstitialAd_Max(int /*index*/, AdCallback /*_reward*/,
                                                   AdCallback /*_failed*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::ShowRewardedInterstitialAd_Loading_Max(int /*index*/, AdCallback /*_reward*/,
                                                           AdCallback /*_failed*/) {
  PrintStatus(kMaxRemoved);
}
void AdsController::HideAllBanners_Max() {
  PrintStatus(kMaxRemoved);
}
// The forms from here on only fill in defaults, index 0 and a null _failed, and forward to the
// indexed entries above.
void AdsController::ShowBannerAd_Max(int index) {
  ShowBanner_Max(index);
}
void AdsController::HideBannerAd_Max(int index) {
  HideBanner_Max(index);
}
void AdsController::ShowInterstitialAd_Max() {
  ShowInterstitialAd_Max(0);
}
void AdsController::ShowInterstitialAd_Loading_Max() {
  ShowInterstitialAd_Loading_Max(0);
}
void AdsController::ShowRewardedAd_Max(AdCallback _reward) {
  ShowRewardedAd_Max(0, std::move(_reward), nullptr);
}
void AdsController::ShowRewardedAd_Max(AdCallback _reward, AdCallback _failed) {
  ShowRewardedAd_Max(0, std::move(_reward), std::move(_failed));
}
void AdsController::ShowRewardedAd_Loading_Max(AdCallback _reward, AdCallback _failed) {
  ShowRewardedAd_Loading_Max(0, std::move(_reward), std::move(_failed));
}
void AdsController::ShowRewardedInterstitialAd_Max(AdCallback _reward) {
  ShowRewardedInterstitialAd_Max(0, std::move(_reward), nullptr);
}
void AdsController::ShowRewardedInterstitialAd_Max(AdCallback _reward, AdCallback _failed) {
  ShowRewardedInterstitialAd_Max(0, std::move(_reward), std::move(_failed));
}

// =====================================================================================================
// Third network: not part of this game; these keep the surface complete and do nothing.

void AdsController::ShowBanner_Network3(int /*index*/) {}
void AdsController::HideBanner_Network3(int /*index*/) {}
void AdsController::DestroyBanner_Network3(int /*index*/) {}
void AdsController::ShowInterstitial_Network3(int /*index*/) {}
void AdsController::ShowInterstitial_Loading_Network3(int /*index*/) {}
void AdsController::ShowRewardedAd_Network3(int /*index*/, AdCallback /*_reward*/, AdCallback /*_failed*/) {}
void AdsController::ShowRewarded_Loading_Network3(int /*index*/, AdCallback /*_reward*/,
                                                  AdCallback /*_failed*/) {}
void AdsController::ShowBannerAd_Network3(int /*index*/) {}
void AdsController::HideBannerAd_Network3(int /*index*/) {}
void AdsController::DestroyBannerAd_Network3(int /*index*/) {}
void AdsController::ShowInterstitialAd_Network3() {}
void AdsController::ShowInterstitialAd_Loading_Network3() {}
void AdsController::ShowRewardedAd_Network3(AdCallback /*_reward*/) {}
void AdsController::ShowRewardedAd_Network3(AdCallback /*_reward*/, AdCallback /*_failed*/) {}
void AdsController::ShowRewardedAd_Loading_Network3(AdCallback /*_reward*/, AdCallback /*_failed*/) {}

// The co_return is what makes this empty body a coroutine and so gives the caller a Task that ends
// without waiting.
engine::Task AdsController::Countdown_Network3(int /*index*/) {
  co_return;
}

engine::Task AdsController::Countdown_Network3(int /*index*/, AdCallback /*_reward*/,
                                               AdCallback /*_failed*/) {
  co_return;
}

// =====================================================================================================
// Test hooks

void AdsController::Test_ShowReward_Admob() {
  // The hooks pass their reward handler through Bind, as the event subscriptions do, so an ad that
  // finishes after the facade is gone calls nothing.
  ShowRewardedAd_Admob(0, Bind(&AdsController::Test_Reward), nullptr);
}
void AdsController::Test_ShowRewardLoading_Admob() {
  ShowRewarded_Loading_Admob(0, Bind(&AdsController::Test_Reward), nullptr);
}
void AdsController::Test_ShowRewardInter_Admob() {
  ShowRewardedInterstitialAd_Admob(0, Bind(&AdsController::Test_Reward), nullptr);
}
void AdsController::Test_ShowRewardInterLoading_Admob() {
  ShowRewardedInterstitial_Loading_Admob(0, Bind(&AdsController::Test_Reward), nullptr);
}
// The test rewards only print a status, so DebugMode must be on to see that one arrived.
void AdsController::Test_Reward() {
  PrintStatus("Reward Given");
}
void AdsController::Test_ShowReward_Max() {
  ShowRewardedAd_Max(Bind(&AdsController::Test_Reward_Max));
}
void AdsController::Test_ShowRewardedAd_Loading_Max() {
  ShowRewardedAd_Loading_Max(Bind(&AdsController::Test_Reward_Max), nullptr);
}
void AdsController::Test_ShowRewardedInsterstitialAd_Max() {
  ShowRewardedInterstitialAd_Max(Bind(&AdsController::Test_Reward_Max));
}
void AdsController::Test_Reward_Max() {
  PrintStatus("Reward Given Max");
}
void AdsController::Test_ShowReward_Network3() {
  AdCallback reward = Bind(&AdsController::Test_Reward_Network3);
  (void)reward;  // the third network has nothing to hand it to
}
void AdsController::Test_ShowRewardedAd_Loading_Network3() {
  AdCallback reward = Bind(&AdsController::Test_Reward_Network3);
  (void)reward;
}
void AdsController::Test_Reward_Network3() {
  PrintStatus("Reward Given Network3");
}
void AdsController::Test_ShowReward_All() {
  ShowRewardedAd_All(Bind(&AdsController::Test_Reward_All), nullptr);
}
void AdsController::Test_ShowRewardedAd_Loading_All() {
  // Starts the same sequence as ShowRewardedAd_Loading_All, with no failure callback.
  StartSequence(CountdownRewarded_All(Bind(&AdsController::Test_Reward_All), nullptr));
}
void AdsController::Test_ShowRewardedInsterstitialAd_All() {
  ShowRewardedInterstitialAd_All(Bind(&AdsController::Test_Reward_All), nullptr);
}
void AdsController::Test_Reward_All() {
  PrintStatus("Reward Given All");
}
