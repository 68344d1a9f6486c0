/*
 * Simulates an ad network on the game's own clocks. Load and initialisation answers and the end of
 * a show wait in one list ordered by due time; a pump posted to the main thread runs those that
 * are due and posts itself again while any remain. Results reach the game through Deliver, either
 * directly or as another main-thread post. One full-screen ad can be showing at a time, from
 * BeginShow to CloseShow. Each attach raises the generation, which makes pumps and posts of the
 * earlier launch do nothing. Attach must come first, since without a host nothing is pumped.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Input_Journal.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/consent/SimulatedConsent.h"

namespace platform::ads {
namespace {

// Bounds how far back LastRequest can look; the totals are kept separately and go on counting.
constexpr std::size_t kRequestLogSize = 256;

AdError ErrorFor(ForcedError forced, const std::string& message) {
  AdError e;
  switch (forced) {
    case ForcedError::NoFill:
      e = {AdErrorCode::NoFill, "No fill."};
      break;
    case ForcedError::NetworkError:
      e = {AdErrorCode::NetworkError, "Network error."};
      break;
    case ForcedError::InvalidRequest:
      e = {AdErrorCode::InvalidRequest, "Invalid request."};
      break;
    case ForcedError::Timeout:
      e = {AdErrorCode::Timeout, "Request timed out."};
      break;
    case ForcedError::InternalError:
    case ForcedError::None:
    case ForcedError::NullResponse:
      e = {AdErrorCode::InternalError, "Internal error."};
      break;
  }
  // A given text replaces only the message; the code stays that of the forced error.
  if (!message.empty()) e.Message = message;
  return e;
}

// The revenue each kind reports with its impression, in micros.
std::int64_t PaidMicros(AdKind kind) {
  // A million micros make one currency unit, so 12000 is 0.012 USD.
  switch (kind) {
    case AdKind::Interstitial:
      return 12000;
    case AdKind::Rewarded:
      return 20000;
    case AdKind::RewardedInterstitial:
      return 18000;
    case AdKind::AppOpen:
      return 8000;
    case AdKind::Banner:
      return 1000;
  }
  return 0;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork()
    : consent_(std::make_unique<platform::consent::SimulatedConsent>(*this)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

SimulatedAdNetwork& SimulatedAdNetwork::Of(engine::World& world) {
  SimulatedAdNetwork& network = world.GetOrCreateService<SimulatedAdNetwork>();
  // Set on every access, so the journal calls below have a World once the network was reached this
  // way.
  network.world_ = &world;
  return network;
}

SimulatedAdNetwork& SimulatedAdNetwork::Instance() {
  return Of(engine::World::Running());
}

void SimulatedAdNetwork::Attach(AdHost host, std::uint64_t seed) {
  host_ = std::move(host);
  attached_ = true;
  launchSeed_ = seed;
  // Must come after launchSeed_ is set, because the generator is seeded from it.
  ClearRuntime();
}

// Resets what belongs to one launch. Settings, screen, request totals and marks are left alone, so
// automation can go on counting across a relaunch.
void SimulatedAdNetwork::ClearRuntime() {
  // Anything still queued for the previous launch is dropped: its pump sees another generation.
  ++generation_;
  pending_.clear();
  pumpPosted_ = false;
  showing_.reset();
  banners_.clear();
  raiseOnMain_ = false;
  pauseOnBackground_ = false;
  initialized_ = false;
  initializing_ = false;
  initWaiters_.clear();
  requestConfiguration_ = RequestConfiguration{};
  appStateHandlers_.clear();
  // A seed given in the settings wins over the game's seed.
  rng_.seed(settings_.seed.value_or(launchSeed_));
}

std::string SimulatedAdNetwork::Configure(std::string_view text) {
  const std::optional<std::uint64_t> seedBefore = settings_.seed;
  std::string error = ApplyAdSettings(settings_, text);
  // Only a changed seed restarts the draws. Giving the same seed again, or changing other keys,
  // lets the sequence run on.
  if (error.empty() && settings_.seed != seedBefore && settings_.seed) rng_.seed(*settings_.seed);
  return error;
}

// --- Automation -------------------------------------------------------------------------------------

int SimulatedAdNetwork::TotalRequestCount(AdKind kind) const {
  return totals_.at(static_cast<std::size_t>(kind));
}

int SimulatedAdNetwork::RequestCount(AdKind kind) const {
  const auto i = static_cast<std::size_t>(kind);
  // Counts since the last Mark: with a total of 5 and a mark taken at 3, the result is 2.
  return totals_.at(i) - marks_.at(i);
}

std::optional<int> SimulatedAdNetwork::RequestCount(std::string_view kindName) const {
  auto kind = ParseAdKind(kindName);
  // An unknown name gives nullopt rather than 0, so a misspelt kind can't pass for one without
  // requests.
  if (!kind) return std::nullopt;
  return RequestCount(*kind);
}

void SimulatedAdNetwork::Mark() {
  marks_ = totals_;
}

std::string SimulatedAdNetwork::ShowingName() const {
  return showing_ ? std::string(AdKindName(showing_->ad->Kind())) : std::string("none");
}

bool SimulatedAdNetwork::IsShowing(std::string_view kindName) const {
  // "none" concerns full-screen ads only, so with just a banner on screen both "none" and "banner"
  // are true.
  if (kindName == "none") return !showing_;
  if (kindName == "banner") return !VisibleBanners().empty();
  return showing_ && AdKindName(showing_->ad->Kind()) == kindName;
}

std::optional<ShowingAd> SimulatedAdNetwork::Showing() const {
  if (!showing_) return std::nullopt;
  return ShowingAd{showing_->ad->Kind(), showing_->ad->AdUnitId(), RealNow() - showing_->openedAt,
                   settings_.length, showing_->complete};
}

bool SimulatedAdNetwork::CloseShowing() {
  if (!showing_) return false;
  std::optional<engine::Input_Journal::Action> noted;
  // Held until the method returns, so the action spans the close and any handlers that it runs
  // directly.
  if (world_) noted.emplace(*world_, "ad-close");
  CloseShow();
  return true;
}

std::vector<VisibleBanner> SimulatedAdNetwork::VisibleBanners() const {
  std::vector<VisibleBanner> out;
  for (const auto& weak : banners_) {
    auto view = weak.lock();
    if (!view || !view->OnScreen()) continue;
    out.push_back({view->AdUnitId(), view->Position(), static_cast<int>(view->GetWidthInPixels()),
                   static_cast<int>(view->GetHeightInPixels()), view->Collapsible()});
  }
  return out;
}

std::optional<ReceivedRequest> SimulatedAdNetwork::LastRequest(AdKind kind) const {
  // Searches from the newest entry backwards, so the first match is the latest request.
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
    if (it->kind == kind) return *it;
  return std::nullopt;
}

void SimulatedAdNetwork::SetAppState(AppState state) {
  std::optional<engine::Input_Journal::Action> noted;
  if (world_)
    noted.emplace(*world_, "app-state", std::string_view{}, std::vector<double>{static_cast<double>(state)});
  // Handlers may unsubscribe while they run: work on a copy.
  const auto handlers = appStateHandlers_;
  // Each delivery owns a copy of its handler, so a queued one stays callable after its
  // subscription is erased. A handler removed during this round is still called once.
  for (const auto& [id, handler] : handlers) Deliver([handler = handler, state] { handler(state); });
}

// --- Screen -----------------------------------------------------------------------------------------

void SimulatedAdNetwork::SetScreen(int widthPx, int heightPx, double density) {
  hasWindow_ = true;
  screenWidthPx_ = std::max(1, widthPx);
  screenHeightPx_ = std::max(1, heightPx);
  // ScreenWidthDp divides by the density, so zero and negative values are replaced by 1.
  density_ = density > 0 ? density : 1.0;
}

void SimulatedAdNetwork::RestoreScreen(const Screen_State& screen) {
  hasWindow_ = screen.hasWindow;
  screenWidthPx_ = std::max(1, screen.widthPx);
  screenHeightPx_ = std::max(1, screen.heightPx);
  density_ = screen.density > 0 ? screen.density : 1.0;
}

int SimulatedAdNetwork::ScreenWidthDp() const {
  // The fraction is cut off: 1080 pixels at density 2.625 are 411.4 units and give 411.
  return static_cast<int>(screenWidthPx_ / density_);
}

int SimulatedAdNetwork::ToPixels(int dp) const {
  return static_cast<int>(std::lround(dp * density_));
}

// --- The SDK's global state ----------------------------------------------------------------------------

void SimulatedAdNetwork::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  ++initializeCount_;
  if (initialized_) {
    if (done) Deliver([done] { done(InitializationStatus{{{"SimulatedAdNetwork", "Ready"}}}); });
    return;
  }
  // Callers that arrive while initialisation is running join the same wait and get the same
  // answer.
  if (done) initWaiters_.push_back(std::move(done));
  if (initializing_) return;
  initializing_ = true;
  After(settings_.initLatency, [this] {
    initializing_ = false;
    // The setting is read when the answer falls due, so a change made during the wait counts.
    // After a failure both flags are false, and the next Initialize tries again.
    const bool ok = !settings_.initFails;
    initialized_ = ok;
    // The list is emptied before any callback runs, so one that calls Initialize again adds to a
    // fresh list and not to the one being walked.
    auto waiters = std::move(initWaiters_);
    initWaiters_.clear();
    for (auto& waiter : waiters)
      Deliver([waiter, ok] {
        waiter(
            ok ? std::optional<InitializationStatus>(InitializationStatus{{{"SimulatedAdNetwork", "Ready"}}})
               : std::nullopt);
      });
  });
}

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& config) {
  requestConfiguration_ = config;
  ++requestConfigurationCount_;
}

int SimulatedAdNetwork::SubscribeAppState(std::function<void(AppState)> handler) {
  const int id = nextAppStateId_++;
  appStateHandlers_[id] = std::move(handler);
  return id;
}

void SimulatedAdNetwork::UnsubscribeAppState(int id) {
  appStateHandlers_.erase(id);
}

// --- Loads ---------------------------------------------------------------------------------------------

double SimulatedAdNetwork::Draw() {
  // 53 random bits: the same value on every platform for the same seed.
  return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

// The first matching case wins: offline, empty id, forced error, then the fill draw. Only a
// request that gets as far as the draw uses up a random number. A draw lies in [0, 1), so fill=1
// always fills and fill=0 never does.
SimulatedAdNetwork::LoadAnswer SimulatedAdNetwork::DecideAnswer(AdKind kind, std::string_view adUnitId) {
  LoadAnswer answer;
  if (!Online()) {
    answer.error = AdError{AdErrorCode::NetworkError, "Network error: the device is offline."};
  } else if (adUnitId.empty()) {
    answer.error = AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty."};
  } else if (settings_.error == ForcedError::NullResponse) {
    answer.nullResponse = true;
  } else if (settings_.error != ForcedError::None) {
    answer.error = ErrorFor(settings_.error, settings_.message);
  } else if (Draw() >= settings_.fill) {
    // The message setting is for forced errors, so an unfilled draw keeps the standard text.
    answer.error = ErrorFor(ForcedError::NoFill, {});
  } else {
    answer.response = {fmt::format("sim-{}-{}", AdKindName(kind), ++responseCounter_), "SimulatedAdNetwork"};
  }
  return answer;
}

void SimulatedAdNetwork::RequestLoad(AdKind kind, std::string_view adUnitId, const AdRequest& request,
                                     std::function<void(const LoadAnswer&)> answer) {
  // Counted before the outcome is known, so failed loads count as requests too.
  ++totals_.at(static_cast<std::size_t>(kind));
  requests_.push_back({kind, std::string(adUnitId), request.Extras, RealNow()});
  if (requests_.size() > kRequestLogSize) requests_.pop_front();
  // The outcome is drawn now, in request order, so a run with the same seed answers the same way.
  LoadAnswer decided = DecideAnswer(kind, adUnitId);
  if (answerHook_) answerHook_(kind, adUnitId, decided);
  // The latency is fixed at request time. With differing latencies, a later request can be
  // answered before an earlier one.
  After(settings_.latency, [this, decided = std::move(decided), answer = std::move(answer)] {
    Deliver([decided, answer] { answer(decided); });
  });
}

double SimulatedAdNetwork::ExpiryFor(AdKind kind) const {
  return kind == AdKind::AppOpen ? settings_.appOpenExpiry : settings_.expiry;
}

void SimulatedAdNetwork::RegisterBanner(const std::shared_ptr<BannerView>& view) {
  // Registration is when dead and destroyed views are cleared out; until then VisibleBanners skips
  // them.
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) {
    auto v = w.lock();
    return !v || v->IsDestroyed();
  });
  banners_.push_back(view);
}

// --- Full-screen shows ---------------------------------------------------------------------------------

bool SimulatedAdNetwork::IsRewardedKind(AdKind kind) {
  return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

// Returns the first reason that applies, so the order decides which error the game sees: an
// expired ad shown while another is up reports AnotherAdShowing, not Expired.
std::optional<AdError> SimulatedAdNetwork::ShowRefusal(const FullScreenAd& ad) const {
  if (ad.IsDestroyed()) return AdError{AdErrorCode::ShowFailed, "The ad has been destroyed."};
  if (ad.WasShown()) return AdError{AdErrorCode::AlreadyUsed, "The ad has already been used."};
  if (ad.generation_ != generation_)
    return AdError{AdErrorCode::ShowFailed, "The ad is from another launch."};
  if (showing_) return AdError{AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing."};
  if (LocalNow() >= ad.ExpiresAtLocal()) return AdError{AdErrorCode::Expired, "The ad has expired."};
  if (settings_.failOpen) return AdError{AdErrorCode::ShowFailed, "The ad failed to show."};
  return std::nullopt;
}

void SimulatedAdNetwork::BeginShow(const std::shared_ptr<FullScreenAd>& ad,
                                   std::function<void(Reward)> onReward) {
  // Worked out before used_ is set, since otherwise a first show would be refused as already used.
  // A refused show uses the ad up as well, so the game has to load another one.
  std::optional<AdError> refusal = ShowRefusal(*ad);
  // Whatever happens, an ad object is shown at most once: a second show fails as already used.
  if (!ad->destroyed_) ad->used_ = true;
  if (refusal) {
    Deliver([ad, error = *refusal] { ad->OnAdFullScreenContentFailed.Raise(error); });
    return;
  }
  const std::uint64_t token = nextShowToken_++;
  // Set before the opened event goes out, so a handler that tries to show a second ad is refused.
  showing_ = Show{ad, std::move(onReward), RealNow(), false, token};
  // One delivery carries all three events, which keeps them together and in this order.
  Deliver([ad] {
    ad->OnAdFullScreenContentOpened.Raise();
    ad->OnAdImpressionRecorded.Raise();
    ad->OnAdPaid.Raise(AdValue{PaidMicros(ad->Kind()), "USD", AdValue::PrecisionType::Estimated});
  });
  // Queued after the events, whose handlers may already have ended this show; the token then keeps
  // the timer from touching a later one.
  After(settings_.length, [this, token] { CompleteShow(token); });
}

void SimulatedAdNetwork::CompleteShow(std::uint64_t token) {
  if (!showing_ || showing_->token != token) return;  // closed early: no reward
  showing_->complete = true;
  if (IsRewardedKind(showing_->ad->Kind()) && settings_.rewardBeforeClose && showing_->onReward)
    Deliver([onReward = showing_->onReward] { onReward(Reward{}); });
  // With autoClose off the finished ad stays in showing_, and blocks other shows, until
  // CloseShowing is called.
  if (settings_.autoClose) CloseShow();
}

void SimulatedAdNetwork::CloseShow() {
  // Needs a current show, because showing_ is dereferenced unchecked. The show is moved out and
  // cleared before the closed event, so a handler can open the next ad straight away.
  Show show = std::move(*showing_);
  showing_.reset();
  Deliver([ad = show.ad] { ad->OnAdFullScreenContentClosed.Raise(); });
  // The reward follows the closed event here, and only if the ad had played to its end.
  if (show.complete && IsRewardedKind(show.ad->Kind()) && !settings_.rewardBeforeClose && show.onReward)
    Deliver([onReward = show.onReward] { onReward(Reward{}); });
}

// --- Clocks and delivery -----------------------------------------------------------------------------

double SimulatedAdNetwork::RealNow() const {
  // Without a host both clocks stand at 0, the device counts as online and stored values read as
  // absent.
  return host_.realNow ? host_.realNow() : 0.0;
}

double SimulatedAdNetwork::LocalNow() const {
  return host_.localNow ? host_.localNow() : 0.0;
}

bool SimulatedAdNetwork::Online() const {
  return host_.online ? host_.online() : true;
}

std::optional<int> SimulatedAdNetwork::ReadInt(std::string_view key) const {
  return host_.readInt ? host_.readInt(key) : std::nullopt;
}

void SimulatedAdNetwork::WriteInt(std::string_view key, int value) {
  if (host_.writeInt) host_.writeInt(key, value);
}

void SimulatedAdNetwork::After(double seconds, std::function<void()> fn) {
  // A negative delay counts as 0. The running order number settles ties, so items due at the same
  // moment run in the order they were added.
  pending_.push_back({RealNow() + std::max(0.0, seconds), nextOrder_++, std::move(fn)});
  SchedulePump();
}

void SimulatedAdNetwork::Deliver(std::function<void()> fn) {
  // Checked at the moment of delivery, so a changed option also applies to loads already under
  // way. When it is off, handlers run inside the calling method and may call back into the network
  // before it returns.
  if (raiseOnMain_)
    PostToMain(std::move(fn));
  else
    fn();
}

void SimulatedAdNetwork::PostToMain(std::function<void()> fn) {
  if (!host_.postToMain) {
    engine::Log::Error("simulated ad network: not attached to a game, an ad event was dropped");
    return;
  }
  const std::uint64_t generation = generation_;
  host_.postToMain([this, generation, fn = std::move(fn)] {
    // A post can't be withdrawn, so one left from an earlier launch is recognised by its
    // generation and skipped.
    if (generation == generation_) fn();
  });
}

void SimulatedAdNetwork::SchedulePump() {
  // One posted pump serves the whole list. Without a host the items just stay in pending_.
  if (pumpPosted_ || !host_.postToMain) return;
  pumpPosted_ = true;
  const std::uint64_t generation = generation_;
  host_.postToMain([this, generation] { Pump(generation); });
}

void SimulatedAdNetwork::Pump(std::uint64_t generation) {
  if (generation != generation_) return;
  // Cleared before the items run so that a new pump can be posted by them or at the end.
  pumpPosted_ = false;
  // Run every item that is due, earliest first; items added meanwhile that are already due run too.
  while (true) {
    // Read again on every pass, as an item may take time or add further work.
    const double now = RealNow();
    auto due = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The small tolerance keeps floating-point rounding in the due time from holding an item back
    // for another round.
    if (due == pending_.end() || due->due > now + 1e-9) break;
    // Taken out of the list before the call, because fn may add to pending_ or clear it, after
    // which the iterator can no longer be used.
    std::function<void()> fn = std::move(due->fn);
    pending_.erase(due);
    fn();
    // The item may have attached the network anew; the list then belongs to the new launch and its
    // own pump.
    if (generation != generation_) return;
  }
  if (!pending_.empty()) SchedulePump();
}

}  // namespace platform::ads
