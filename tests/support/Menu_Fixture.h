#pragma once
// The menu scene loaded the way the game loads it, over the boot scene's ad services on the simulated
// network, in a headless world stepped at 1/60 s. The level scenes are stand-ins that only mark where a
// level button led.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "menu/Daily_Reward.h"
#include "support/AdsFixture.h"
#include "support/TempDir.h"

namespace testing_support {

struct Menu_Options {
  std::string adSettings = "latency=0.5";
  bool onDisk = false;  // a store file in a fresh directory (for "flushed" checks)
  bool online = true;
  // Written to the store before the menu loads, as an earlier session would have left it.
  std::function<void(engine::Store&)> stored;
};

class Menu_Run {
 public:
  // The intro, loading, reward panel and main menu take these many seconds of game time.
  static constexpr double kIntro = 30;
  static constexpr double kLoading = 4;

  explicit Menu_Run(Menu_Options options = {});
  // A run is expected to go without error-log lines unless the test allowed them.
  ~Menu_Run();
  void AllowErrors() { allowErrors_ = true; }

  engine::World& w() { return ads_->world(); }
  AdsFixture& ads() { return *ads_; }
  engine::Store& store() { return w().store(); }
  // The menu controller of the scene now loaded.
  Bus_Offline_Main_Menu& menu();
  Daily_Reward& reward();

  engine::GameObject& Find(std::string_view name);
  bool Active(std::string_view name) { return Find(name).ActiveInHierarchy(); }
  std::string Text(std::string_view name);
  bool Interactable(std::string_view name);
  // Taps the one active, interactable button bound to this operation; false when there is none.
  bool Click(std::string_view operation);
  std::int32_t B_Choice() { return Cross_Scene_Selection::Of(w()).B_Choice; }

  void Frames(int n) { ads_->Frames(n); }
  // Whole frames for this many seconds, counted exactly.
  void Seconds(double s);
  // From the first frame through the intro and the loading to the reward panel.
  void To_Reward_Panel();
  // The reward panel left, its loading and interstitial done: the main menu with the garage set up.
  void To_Main_Menu();

 private:
  std::optional<testsupport::TempDir> dir_;
  std::unique_ptr<AdsFixture> ads_;
  bool allowErrors_ = false;
  std::size_t errorsBefore_ = 0;
};

}  // namespace testing_support
