/*
 * Assembles the ad objects under the kept root and connects them by reference. The facade and its
 * manager share one object, and the consent controller, network components and UI hang below it.
 * The configuration is split between facade and manager, then the UI is built and its parts are
 * handed to the facade. One build batch spans all the wiring.
 */
#include "ads/BuildAdServices.h"

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "ads/MaxMediation.h"
#include "ads/MintegralRoas.h"
#include "ads/Network3Manager.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/EngineAdHost.h"
#include "platform/consent/ConsentFormCover.h"
#include "services/FirebaseRemoteConfigHandler.h"

namespace {

using BannerSize = AdmobManager::_bannerAd::BannerAdSize;
using platform::ads::AdPosition;

// The ad UI draws above every scene's own canvases.
constexpr int kAdsCanvasOrder = 1000;

// Every UI layer is stretched over its parent, so a layer under the panel covers the same area as
// the panel itself.
engine::GameObject& UiObject(engine::World& world, std::string_view name, engine::GameObject& parent) {
  engine::GameObject& o = world.CreateObject(name, &parent);
  o.AddComponent<engine::ui::RectTransform>().Stretch();
  return o;
}

// Creation order matters here: backdrop before label inside the panel, and the consent cover last
// on the canvas. The objects switched off here still get their references set, so the facade can
// switch them on later.
void BuildFacadeUi(engine::World& world, engine::GameObject& facadeObject, AdsController& facade) {
  engine::GameObject& canvas = world.CreateObject("Ads_Canvas", &facadeObject);
  canvas.AddComponent<engine::ui::Canvas>(kAdsCanvasOrder);

  engine::GameObject& black = UiObject(world, "BlackBackgroundImage", canvas);
  black.AddComponent<engine::ui::Image>(nullptr, engine::Color{0, 0, 0, 1});
  black.SetActive(false);
  facade.BlackBackgroundImage.Set(&black);

  // The backdrop lives under the panel, so it goes away with it.
  engine::GameObject& panel = UiObject(world, "_Timer_Panel", canvas);
  engine::GameObject& backdrop = UiObject(world, "_BackGround", panel);
  // An alpha of 0.75 lets a quarter of the scene behind show through, unlike the opaque black
  // image above.
  backdrop.AddComponent<engine::ui::Image>(nullptr, engine::Color{0, 0, 0, 0.75f});
  engine::GameObject& label = UiObject(world, "_CountdownDisplay", panel);
  auto& text = label.AddComponent<engine::ui::Text>("", 72);
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
  text.color = engine::Color{1, 1, 1, 1};
  panel.SetActive(false);  // up only while a countdown runs
  facade._LoadingAdStuff._Timer_Panel.Set(&panel);
  facade._LoadingAdStuff._BackGround.Set(&backdrop);
  facade._LoadingAdStuff._CountdownDisplay.Set(&text);

  // Over everything: the consent form's cover, clear (the window draws the form on it).
  engine::GameObject& cover = UiObject(world, "ConsentForm_Cover", canvas);
  cover.AddComponent<engine::ui::Image>(nullptr, engine::Color{0, 0, 0, 0});
  cover.SetActive(false);
  // The component sits on the canvas, which is left active here, and refers to the cover, which
  // starts inactive.
  canvas.AddComponent<platform::consent::ConsentFormCover>().cover.Set(&cover);
}

// Fills the manager from the configuration by assignment, as the configuration may be a temporary
// that ends with the build call. Test mode, debug mode and the network priority are not set here;
// they go to the facade.
void ConfigureManager(AdmobManager& manager, const AdServicesConfig& config,
                      GoogleMobileAdsConsentController& consent) {
  manager._consentController.Set(&consent);
  manager._UseRemoteConfig = config.useRemoteConfig;
  manager.StopShowingAdsOnLowEndDevices = config.stopShowingAdsOnLowEndDevices;
  manager.minRamSize_GB = config.minRamSize_GB;
  manager.HideBannerWhenShowingFullScreenAd = config.hideBannerWhenShowingFullScreenAd;
  manager.HideTopBannersWhenShowingAppOpen = config.hideTopBannersWhenShowingAppOpen;
  manager.CanShowAppOpen = config.canShowAppOpen;
  manager.CanShowAppOpenAtStartup = config.canShowAppOpenAtStartup;
  manager._BannerAdUnit = config.banners;
  manager._InterstitialAdUnit = config.interstitials;
  manager._RewardedAdUnit = config.rewarded;
  manager._RewardedInterstitalAdUnit = config.rewardedInterstitials;
  manager._AppOpenAdUnit = config.appOpen;
}

}  // namespace

// Sets only the ad units. The flags keep the defaults of the struct, so the result has test mode
// and debug mode on and AdMob as the sole priority entry.
AdServicesConfig DefaultAdServicesConfig() {
  AdServicesConfig c;
  AdmobManager::_bannerAd top;
  top.ANDROID = "ca-app-pub-0000000000000000/8702016511";
  top.IOS = "ca-app-pub-0000000000000000/1519751541";
  top._AdPosition = AdPosition::Top;
  top.adSize = BannerSize::adaptiveSize;
  AdmobManager::_bannerAd bottom;
  bottom.ANDROID = "ca-app-pub-0000000000000000/6075853175";
  bottom.IOS = "ca-app-pub-0000000000000000/2836588206";
  bottom._AdPosition = AdPosition::Bottom;
  bottom.adSize = BannerSize::Banner;
  // List order gives the banner index: top is 0 and bottom is 1, so swapping them changes which
  // banner an index refers to.
  c.banners = {top, bottom};
  // One unit in the list, so index 0 is the only valid one; the same goes for the two rewarded
  // lists below.
  c.interstitials = {{"ca-app-pub-0000000000000000/4762771504", "ca-app-pub-0000000000000000/9823526490"}};
  c.rewarded = {{"ca-app-pub-0000000000000000/3449689832", "ca-app-pub-0000000000000000/7197363158"}};
  c.rewardedInterstitials = {
      {"ca-app-pub-0000000000000000/2136608161", "ca-app-pub-0000000000000000/5884281487"}};
  c.appOpen = {"ca-app-pub-0000000000000000/8571199819", "ca-app-pub-0000000000000000/6316854498"};
  return c;
}

void BuildAdServices(engine::World& world, engine::GameObject& keptRoot) {
  BuildAdServices(world, keptRoot, DefaultAdServicesConfig());
}

void BuildAdServices(engine::World& world, engine::GameObject& keptRoot, const AdServicesConfig& config) {
  // The World's network, on this World's clocks and store (unless the launch attached it already).
  if (!platform::ads::SimulatedAdsAttachedTo(world)) platform::ads::AttachSimulatedAds(world, 1);
  // Everything is wired before the facade's creation step starts the ads.
  engine::World::BuildBatch batch(world);

  engine::GameObject& facadeObject = world.CreateObject("AdsController", &keptRoot);
  auto& facade = facadeObject.AddComponent<AdsController>();
  auto& manager = facadeObject.AddComponent<AdmobManager>();
  facade.TestMode = config.testMode;
  facade.DebugMode = config.debugMode;
  facade.adPriority = config.adPriority;
  // Other code reaches the manager through this reference, including the test read-out and the
  // reward button check, and both treat an unset one as no ads available.
  facade._admobManager.Set(&manager);

  // Created before the manager is configured, because that step stores a reference to the
  // controller.
  engine::GameObject& consentObject = world.CreateObject("GoogleMobileAdsConsentController", &facadeObject);
  auto& consent = consentObject.AddComponent<GoogleMobileAdsConsentController>();
  ConfigureManager(manager, config, consent);

  // Placed beside the facade object under the kept root, not below it, so switching the facade
  // object off leaves this one alone.
  world.CreateObject("FirebaseRemoteConfigHandler", &keptRoot).AddComponent<FirebaseRemoteConfigHandler>();
  world.CreateObject("MaxMediation", &facadeObject).AddComponent<MaxMediation>();
  world.CreateObject("MintegralRoas", &facadeObject).AddComponent<MintegralRoas>();
  world.CreateObject("Network3Manager", &facadeObject).AddComponent<Network3Manager>();

  // Still inside the batch, which is a local and ends when this function returns, so the facade
  // has its panel, backdrop and label references by then.
  BuildFacadeUi(world, facadeObject, facade);
}
