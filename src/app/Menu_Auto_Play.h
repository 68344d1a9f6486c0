#pragma once
// The menu part of the built-in player, on one visit of the menu scene: it waits out the intro, claims
// the daily reward when it is due, goes to the garage, buys every bus the coins allow (cheapest first),
// drives the best bus it owns to the mode panel and taps the first level not yet completed: City levels
// first, then Off-road. It is done once that level scene is loading, or when every level is completed.
// It taps buttons only while they are up and no full-screen ad covers them, as a player would.

#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoPlay.h"

namespace engine {
class World;
}

namespace app {

// What the player has done over the whole tour, for its summary.
struct Tour_Record {
  std::vector<std::string> rewards;  // "day 1: +100 coins"
  std::vector<std::string> buses;    // "bus 0 for 1000 coins"
  int visits = 0;                    // menu visits
};

class Menu_Auto_Play {
 public:
  static constexpr double kTimeLimit = 240;  // real seconds for one menu visit

  explicit Menu_Auto_Play(Tour_Record* record) : record_(record) {}

  // Called before every frame; Done once a level is chosen (or nothing is left to play).
  PlayStatus Step(engine::World& world, std::string* detail);
  // Whether the visit ended because every level of both modes is completed.
  bool Everything_Done() const { return everythingDone_; }

 private:
  enum class Stage { Reward, Main_Menu, Shopping, To_Best_Bus, Mode, List, Leaving };
  PlayStatus Fail(std::string* detail, std::string why);
  bool Shop(engine::World& world);
  bool Steer_Towards(engine::World& world, int bus);

  Tour_Record* record_;
  Stage stage_ = Stage::Reward;
  double startedAt_ = -1;
  bool claimed_ = false;
  bool everythingDone_ = false;
  bool offroad_ = false;
  int level_ = 0;
  int target_ = -1;                // the bus the garage steers to
  std::vector<bool> ownedBefore_;  // by bus, when the visit reached the main menu
};

// The tour from the menu: each visit of the menu chooses the next level as above, the level is played
// to its completion panel and its home button leads back through scene index 1 to the menu, until every
// City and Off-road level is completed; then the summary is printed. A run started in a level plays
// that level first; one started in another scene past the front door is taken to the menu.
AutoPlayer MakeMenuTour();

// Printed at the end of the tour: every level of both modes and whether it is completed, the coins, the
// buses owned and bought, and the daily rewards claimed.
std::vector<std::string> Tour_Summary(engine::World& world, const Tour_Record& record);

}  // namespace app
