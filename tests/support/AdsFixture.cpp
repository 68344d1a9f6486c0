/*
 * Boots a headless world on the simulated ad network and waits on its ad slots. The constructor
 * configures and attaches the network, sets the clock, runs the test's hook and only then loads
 * scene 0, whose builder creates the ad services. The manager and facade accessors therefore
 * depend on that load.
 */
#include "support/AdsFixture.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/ads/EngineAdHost.h"

namespace testing_support {

using BannerSize = AdmobManager::_bannerAd::BannerAdSize;

AdServicesConfig AdsSetup::TestAdsConfig() {
  AdServicesConfig c = DefaultAdServicesConfig();
  c.debugMode = true;
  c.canShowAppOpenAtStartup = false;
  c.banners.at(0)._AdPosition = platform::ads::AdPosition::Top;
  c.banners.at(0).adSize = BannerSize::adaptiveSize;
  c.banners.at(1)._AdPosition = platform::ads::AdPosition::Bottom;
  c.banners.at(1).adSize = BannerSize::Banner;
  return c;
}

namespace {
engine::WorldDef DefFor(const AdsSetup& setup) {
  engine::WorldDef def;
  def.seed = setup.seed;
  def.device.systemMemoryMb = setup.ramMb;
  def.dataDir = setup.dataDir;
  return def;
}
}  // namespace

AdsFixture::AdsFixture(AdsSetup setup) : tw_(DefFor(setup)) {
  engine::World& w = tw_.world();
  // Configure returns an error text, so an empty string means the settings were accepted. A
  // mismatch is recorded as a test failure, but construction goes on.
  EXPECT_EQ(platform::ads::SimulatedAdNetwork::Of(w).Configure(setup.adSettings), "");
  platform::ads::AttachSimulatedAds(w, setup.seed);
  w.clock().Set(*engine::DateTime::Parse("2026-12-23T10:00:00"));
  if (setup.beforeBoot) setup.beforeBoot(w);
  AdServicesConfig config = setup.config;
  // The builder captures the config by value because it stays registered after this constructor's
  // locals are gone.
  w.scenes().Add({"Boot", [config](engine::World& world) {
                    engine::GameObject& services = world.CreateObject("Services");
                    // Keeps the ad services alive when a test moves on to another scene.
                    services.SetKeptAcrossLoads();
                    BuildAdServices(world, services, config);
                  }});
  w.scenes().Add({"Next", [](engine::World& world) { world.CreateObject("Next_Marker"); }});
  w.LoadImmediately(0);
}

bool AdsFixture::UntilSlotsLoaded(double limit) {
  return Until(
      [this] {
        AdmobManager& m = manager();
        return m._interstitialAd.at(0) && m._rewardedAd.at(0) && m._rewardedInterstitialAd.at(0);
      },
      limit);
}

void AdsFixture::Configure(const std::string& settings) {
  EXPECT_EQ(net().Configure(settings), "") << settings;
}

}  // namespace testing_support
