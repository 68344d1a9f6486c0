/*
 * Plays the game by clicking buttons found through their bound operation, and reads the stored
 * keys to see what the clicks achieved. Menu_Auto_Play::Step is a state machine for one menu
 * visit: each call looks at the scene afresh, acts when its stage can go on and otherwise returns
 * Running. MakeMenuTour wraps it in an outer machine that alternates menu visits with
 * Level_Auto_Play and keeps one Tour_Record across them. Both are stepped once per frame and share
 * no state beyond that record and the World.
 */
#include "app/Menu_Auto_Play.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/Level_Auto_Play.h"
#include "app/PlatformLinks.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "menu/Daily_Reward.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"

namespace app {
namespace {

constexpr int kLevels = 5;

// False for a missing object as well as an inactive one, so callers can treat both as not up yet
// and try again next frame.
bool Active(engine::World& world, std::string_view name) {
  engine::GameObject* o = world.FindUnique(name);
  return o && o->ActiveInHierarchy();
}

// A tap on the one active, interactable button bound to the operation.
bool Tap(engine::World& world, std::string_view operation) {
  for (engine::ui::Button* button : world.FindComponents<engine::ui::Button>())
    if (button->IsBoundTo(operation) && button->IsInteractable()) return button->Click();
  return false;
}

Bus_Offline_Main_Menu* Menu_Of(engine::World& world) {
  const auto found = world.FindComponents<Bus_Offline_Main_Menu>();
  return found.empty() ? nullptr : found.front();
}

bool Owned(engine::World& world, int bus) {
  return world.store().GetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle_No, bus), 0) == 1;
}

// Each mode has its own key prefix, so City level 2 and Off-road level 2 are stored apart; a level
// with no key yet counts as not completed.
bool Completed(engine::World& world, bool offroad, int level) {
  const std::string_view prefix = offroad ? Stored_Keys::UnlockLevel_Offroad : Stored_Keys::UnlockLevel_City;
  return world.store().GetInt(Stored_Keys::Numbered(prefix, level), 0) == 1;
}

}  // namespace

PlayStatus Menu_Auto_Play::Fail(std::string* detail, std::string why) {
  if (detail) *detail = std::move(why);
  return PlayStatus::Failed;
}

// Sends at most one tap per call and returns true only when a call finds the choice already equal
// to bus. Returning after the tap lets Step's IsAnimating check hold off the next one. If a tap
// moves one bus, going from 0 to 2 takes two taps of Right and a third call.
bool Menu_Auto_Play::Steer_Towards(engine::World& world, int bus) {
  const int shown = Cross_Scene_Selection::Of(world).B_Choice;
  if (shown == bus) return true;
  Tap(world, shown < bus ? "Right" : "Left");
  return false;
}

// One step of shopping; true once nothing more is affordable.
bool Menu_Auto_Play::Shop(engine::World& world) {
  const Bus_Offline_Main_Menu* menu = Menu_Of(world);
  const std::vector<std::int32_t>& prices = menu->BSDC.Bus_Main_Garage.Buses_Prices;
  const std::int32_t coins = world.store().GetInt(Stored_Keys::Bus_Coins, 0);
  int cheapest = -1;
  // Picks the lowest price among the buses neither owned nor too dear; on equal prices the lower
  // index stays. With 1500 coins and unowned buses at 2000, 1200 and 1000, the one at 1000 is
  // chosen, and if that leaves 500 coins the next pass finds nothing and shopping ends.
  for (int bus = 0; bus < static_cast<int>(prices.size()); ++bus) {
    const std::int32_t price = prices[static_cast<std::size_t>(bus)];
    if (Owned(world, bus) || price > coins) continue;
    if (cheapest < 0 || price < prices[static_cast<std::size_t>(cheapest)]) cheapest = bus;
  }
  if (cheapest < 0) return true;
  if (!Steer_Towards(world, cheapest)) return false;
  // The result is not read here: the next call looks at the coins and owned keys again, so a bus
  // that was not bought is simply tried once more.
  Tap(world, "AttemptPurchase");
  return false;
}

PlayStatus Menu_Auto_Play::Step(engine::World& world, std::string* detail) {
  // Unscaled time keeps the limit running when the game's time scale is 0. The limit is tested
  // before the wait for ads and loading panels, so an ad that never closes still ends in Failed.
  const double now = world.time().unscaledTime;
  if (startedAt_ < 0) startedAt_ = now;
  if (now - startedAt_ > kTimeLimit) return Fail(detail, "the menu visit did not reach a level in time");
  if (world.scenes().ActiveName() != Scene_List::Menu) return Fail(detail, "the menu scene is not up");
  Bus_Offline_Main_Menu* menu = Menu_Of(world);
  if (!menu) return Fail(detail, "the menu scene has no menu controller");
  // A player waits for a full-screen ad to close, a loading panel to go and a bus to pull up.
  if (!AdIsShowing(world, "none") || Active(world, "Overall_Panel_Loading") || menu->IsAnimating)
    return PlayStatus::Running;
  switch (stage_) {
    case Stage::Reward: {
      if (!Active(world, "Reward_Panel")) return PlayStatus::Running;
      // The panel shows its state from its first frame on: "Reward Ready!" or the countdown.
      const auto rewards = world.FindComponents<Daily_Reward>();
      if (rewards.empty() || rewards.front()->timerText->text.empty()) return PlayStatus::Running;
      if (!claimed_) {
        // Set before the claim is tried, so a visit taps ClaimReward at most once. After a try,
        // the next call skips this block and leaves by CB_Return.
        claimed_ = true;
        if (rewards.front()->RewardAvailable()) {
          const int day = rewards.front()->currentDay;
          const std::int32_t before = world.store().GetInt(Stored_Keys::Bus_Coins, 0);
          if (Tap(world, "ClaimReward") && record_)
            record_->rewards.push_back(fmt::format("day {}: +{} coins", day + 1,
                                                   world.store().GetInt(Stored_Keys::Bus_Coins, 0) - before));
          return PlayStatus::Running;
        }
      }
      if (!Tap(world, "CB_Return")) return Fail(detail, "the reward panel has no way on");
      stage_ = Stage::Main_Menu;
      return PlayStatus::Running;
    }
    case Stage::Main_Menu: {
      if (!Active(world, "Main_Menu_Panel")) return PlayStatus::Running;
      // The first level not yet completed: the City's, then the Off-road's.
      level_ = -1;
      // The inner loop stops at the first level not completed, and the break keeps the Off-road
      // pass from replacing it. With City levels 0 and 1 completed this gives offroad_ false and
      // level_ 2; with all five City levels completed the search moves on to Off-road.
      for (const bool offroad : {false, true}) {
        for (int level = 0; level < kLevels && level_ < 0; ++level)
          if (!Completed(world, offroad, level)) {
            offroad_ = offroad;
            level_ = level;
          }
        if (level_ >= 0) break;
      }
      if (level_ < 0) {
        everythingDone_ = true;
        return PlayStatus::Done;
      }
      // Taken before the garage tap because that tap can itself buy a bus; a later snapshot would
      // count it as owned all along and leave it out of the record.
      ownedBefore_.clear();
      for (int bus = 0; bus < static_cast<int>(menu->BSDC.Bus_Main_Garage.Buses_Stage.size()); ++bus)
        ownedBefore_.push_back(Owned(world, bus));
      // Entering buys the shown bus when the coins cover it, as buying on the stage does.
      if (!Tap(world, "Garage_Move")) return Fail(detail, "the main menu has no garage button");
      stage_ = Stage::Shopping;
      return PlayStatus::Running;
    }
    case Stage::Shopping: {
      if (!Active(world, "Garage_Panel")) return PlayStatus::Running;
      if (!Shop(world)) return PlayStatus::Running;
      const std::vector<std::int32_t>& prices = menu->BSDC.Bus_Main_Garage.Buses_Prices;
      // Comparing with the snapshot catches purchases by either route. Both sizes are checked
      // because the snapshot follows Buses_Stage while the prices are a separate list.
      for (std::size_t bus = 0; bus < ownedBefore_.size() && bus < prices.size(); ++bus)
        if (!ownedBefore_[bus] && Owned(world, static_cast<int>(bus)) && record_)
          // Numbered as the level lists and the summary's level lines number them, from 1.
          record_->buses.push_back(fmt::format("bus {} for {} coins before {} level {}", bus, prices[bus],
                                               offroad_ ? "Off-road" : "City", level_ + 1));
      // The best bus owned; with none owned yet, bus 0 from the main menu's play button.
      target_ = 0;
      // Best means the highest index: with buses 0 and 2 owned, target_ ends at 2.
      for (int bus = 0; bus < static_cast<int>(menu->BSDC.Bus_Main_Garage.Buses_Stage.size()); ++bus)
        if (Owned(world, bus)) target_ = bus;
      stage_ = Stage::To_Best_Bus;
      return PlayStatus::Running;
    }
    case Stage::To_Best_Bus:
      if (!Steer_Towards(world, target_)) return PlayStatus::Running;
      // An owned bus drives straight out of the garage. Otherwise two taps follow in one step, and
      // their order matters: City_Mode is searched for only after Garage_Back has been clicked.
      if (Owned(world, target_)) {
        if (!Tap(world, "City_Mode")) return Fail(detail, "the garage's drive button does not take the tap");
      } else if (!Tap(world, "Garage_Back") || !Tap(world, "City_Mode")) {
        return Fail(detail, "the main menu's play button does not take the tap");
      }
      stage_ = Stage::Mode;
      return PlayStatus::Running;
    case Stage::Mode:
      if (!Active(world, "Mode_Panel")) return PlayStatus::Running;
      if (!Tap(world, offroad_ ? "Level_Select_Offroad" : "Level_Select_City"))
        return Fail(detail, "the mode panel does not take the tap");
      stage_ = Stage::List;
      return PlayStatus::Running;
    case Stage::List: {
      // The binding carries the number from 0, so level_ 2 in the City looks for Bus_Level(2),
      // which the summary calls level 3.
      const std::string button = fmt::format("{}({})", offroad_ ? "Bus_Offroad_Level" : "Bus_Level", level_);
      if (!Tap(world, button))
        return Fail(detail, fmt::format("{} level {} is not open in the list", offroad_ ? "Off-road" : "City",
                                        level_));
      engine::Log::Infof("autoplay: the menu sends bus {} to {} level {}",
                         Cross_Scene_Selection::Of(world).B_Choice, offroad_ ? "Off-road" : "City", level_);
      // Further calls return Done only while the menu scene is still active; once it is gone the
      // scene check above returns Failed, so the caller must stop at the first Done.
      stage_ = Stage::Leaving;
      return PlayStatus::Done;
    }
    case Stage::Leaving:
      return PlayStatus::Done;
  }
  return PlayStatus::Running;
}

namespace {

// The tour's state, shared by its begin and step functions.
struct Menu_Tour {
  enum class Phase { To_Menu, Menu, To_Level, Level, Home };
  Phase phase = Phase::To_Menu;
  Tour_Record record;
  // Empty until the first visit, then rebuilt for each one, which gives the visit a fresh stage,
  // time limit and claim flag. It points at record, so record must outlive it.
  std::optional<Menu_Auto_Play> menu;
  Level_Auto_Play level;
  bool offroad = false;
  int levelNo = 0;
  double waitingSince = -1;
};

// From a level's home button through scene index 1 (the splash plays again) back to the menu.
constexpr double kBackToMenu = 180;  // real seconds

}  // namespace

// Both functions hold the same shared state, so it lives as long as either does, and a copied
// AutoPlayer continues the same tour.
AutoPlayer MakeMenuTour() {
  auto tour = std::make_shared<Menu_Tour>();
  AutoPlayer player;
  player.begin = [tour](engine::World& world) -> Outcome {
    *tour = Menu_Tour{};
    // In the menu, or at or before Scene_List::Profile_Index, nothing is loaded: the phase stays
    // To_Menu and the step waits for the menu to come up.
    const std::string scene = world.scenes().ActiveName();
    // A run started in a level plays that level first; one started elsewhere past the front door goes
    // to the menu.
    if (scene == Scene_List::City || scene == Scene_List::Offroad)
      tour->phase = Menu_Tour::Phase::To_Level;
    else if (scene != Scene_List::Menu && world.scenes().ActiveIndex() > Scene_List::Profile_Index)
      world.scenes().LoadScene(Scene_List::Menu);
    return Outcome::Ok();
  };
  player.step = [tour](engine::World& world, std::string* detail) -> PlayStatus {
    Menu_Tour& t = *tour;
    const double now = world.time().unscaledTime;
    switch (t.phase) {
      case Menu_Tour::Phase::To_Menu:
      case Menu_Tour::Phase::Home:
        if (world.scenes().ActiveName() == Scene_List::Menu) {
          t.menu.emplace(&t.record);
          ++t.record.visits;
          t.phase = Menu_Tour::Phase::Menu;
          t.waitingSince = -1;
          return PlayStatus::Running;
        }
        // The clock starts at the first frame without the menu: a wait begun at 50 s fails once
        // the time passes 230 s.
        if (t.waitingSince < 0) t.waitingSince = now;
        if (now - t.waitingSince > kBackToMenu) {
          if (detail) *detail = "the menu did not come back after the level's home button";
          return PlayStatus::Failed;
        }
        return PlayStatus::Running;
      case Menu_Tour::Phase::Menu: {
        const PlayStatus status = t.menu->Step(world, detail);
        if (status != PlayStatus::Done) return status;
        // Done has two meanings here, and only this flag tells a finished tour from a level that
        // has been chosen.
        if (t.menu->Everything_Done()) {
          for (const std::string& line : Tour_Summary(world, t.record)) engine::Log::Info(line);
          engine::Log::Info("autoplay: every City and Off-road level completed");
          return PlayStatus::Done;
        }
        t.phase = Menu_Tour::Phase::To_Level;
        return PlayStatus::Running;
      }
      case Menu_Tour::Phase::To_Level: {
        const std::string scene = world.scenes().ActiveName();
        if (scene != Scene_List::City && scene != Scene_List::Offroad) return PlayStatus::Running;
        t.offroad = scene == Scene_List::Offroad;
        // The number is read from the selection for the scene that is running, not from the menu
        // player, so it also holds for a run that started in a level.
        const auto& selection = Cross_Scene_Selection::Of(world);
        t.levelNo = t.offroad ? selection.Offroad_No : selection.Level_No;
        if (!Active(world, fmt::format("Levels[{}]", t.levelNo))) return PlayStatus::Running;
        t.level = Level_Auto_Play{};
        t.phase = Menu_Tour::Phase::Level;
        return PlayStatus::Running;
      }
      case Menu_Tour::Phase::Level: {
        const PlayStatus status = t.level.Step(world, detail);
        if (status == PlayStatus::Failed && detail)
          *detail = fmt::format("{} level {}: {}", t.offroad ? "Off-road" : "City", t.levelNo, *detail);
        if (status != PlayStatus::Done) return status;
        engine::Log::Infof("autoplay: {} level {} completed", t.offroad ? "Off-road" : "City", t.levelNo);
        if (!Tap(world, "Home")) return PlayStatus::Failed;
        t.phase = Menu_Tour::Phase::Home;
        return PlayStatus::Running;
      }
    }
    return PlayStatus::Running;
  };
  return player;
}

// Levels, owned buses and coins are read from the store, so progress from earlier runs counts;
// visits, purchases and rewards come from record and cover this tour only.
std::vector<std::string> Tour_Summary(engine::World& world, const Tour_Record& record) {
  std::vector<std::string> lines;
  lines.push_back(fmt::format("autoplay summary: {} menu visits", record.visits));
  for (const bool offroad : {false, true}) {
    std::string levels;
    int done = 0;
    for (int level = 0; level < kLevels; ++level) {
      const bool completed = Completed(world, offroad, level);
      done += completed ? 1 : 0;
      // Levels are shown from 1, so a mode with only level 0 completed reads 1 of 5, then
      // 1:completed 2:open or locked and so on.
      levels += fmt::format(" {}:{}", level + 1, completed ? "completed" : "open or locked");
    }
    lines.push_back(fmt::format("  {} levels completed {} of {}:{}", offroad ? "Off-road" : "City", done,
                                kLevels, levels));
  }
  std::string owned;
  for (int bus = 0; bus < 5; ++bus)
    if (Owned(world, bus)) owned += fmt::format(" {}", bus);
  lines.push_back(fmt::format("  buses owned:{}", owned.empty() ? " none" : owned));
  for (const std::string& bus : record.buses) lines.push_back("  bought " + bus);
  for (const std::string& reward : record.rewards) lines.push_back("  daily reward " + reward);
  lines.push_back(fmt::format("  coins: {}", world.store().GetInt(Stored_Keys::Bus_Coins, 0)));
  return lines;
}

}  // namespace app
