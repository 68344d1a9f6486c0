#pragma once
// A headless world whose scene 0 holds the ad services (the boot scene's service root with
// BuildAdServices) and whose scene 1 is an empty stand-in, on the simulated ad network with settings
// chosen by the test.

#include <filesystem>
#include <functional>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "ads/BuildAdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/TestWorld.h"

namespace testing_support {

struct AdsSetup {
  AdServicesConfig config = TestAdsConfig();
  std::string adSettings = "latency=0.5";
  int ramMb = 4096;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: an in-memory store
  // Runs on the new world before scene 0 is built (e.g. to write a stored consent status).
  std::function<void(engine::World&)> beforeBoot;

  // Test mode, debug logging, banner 0 at the top (adaptive), banner 1 at the bottom, one unit of
  // each full-screen kind, app-open at start-up off (so slots are predictable), low-memory rule on at 1 GB.
  static AdServicesConfig TestAdsConfig();
};

class AdsFixture {
 public:
  explicit AdsFixture(AdsSetup setup = {});
  AdsFixture(const AdsFixture&) = delete;
  AdsFixture& operator=(const AdsFixture&) = delete;

  engine::World& world() { return tw_.world(); }
  TestWorld& tw() { return tw_; }
  AdsController& facade() { return AdsController::Instance.Get(); }
  AdmobManager& manager() { return *facade()._admobManager; }
  platform::ads::SimulatedAdNetwork& net() { return platform::ads::SimulatedAdNetwork::Of(world()); }

  void Frames(int n) { tw_.Frames(n); }
  void Seconds(double s) { tw_.Seconds(s); }
  bool Until(const std::function<bool()>& pred, double limit = 30) { return tw_.Until(pred, limit); }
  // Steps until every full-screen slot holds an ad (start-up's paced loads done).
  bool UntilSlotsLoaded(double limit = 30);
  void Configure(const std::string& settings);
  // Requests of this kind since the fixture started (or the test's last Mark).
  int Requests(platform::ads::AdKind kind) { return net().RequestCount(kind); }

 private:
  TestWorld tw_;
};

}  // namespace testing_support
