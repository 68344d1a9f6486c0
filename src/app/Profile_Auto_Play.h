#pragma once
// The front part of the built-in player: from the launch through the splash to the profile form, which
// it fills (a name, an age, a gender, a picture and a flag) and saves as a player would, or passes when a
// profile is stored; it is done once the menu scene is up. MakeGameTour strings it before the level tour.

#include <string>

#include "app/AutoPlay.h"

namespace engine {
class World;
}

namespace app {

class Profile_Auto_Play {
 public:
  static constexpr double kTimeLimit = 120;  // real seconds from the launch to the menu

  // Called before every frame; Done once the menu scene is the active one.
  PlayStatus Step(engine::World& world, std::string* detail);

 private:
  bool FillAndSave(engine::World& world, std::string* detail);

  double startedAt_ = -1;
  bool saved_ = false;
};

// The whole tour: the profile part when the run starts at the launch (or in the profile scene), then
// the menu and the levels as MakeMenuTour plays them.
AutoPlayer MakeGameTour();

}  // namespace app
