#pragma once
// Hooks for the game's built-in players, which the runner drives frame by frame:
//   - the driver behind `autodrive [to TAG]`: steers the bus along the level's route until it enters the
//     next stop volume (or a volume with TAG);
//   - the auto player behind `--autoplay`: profile, menu, every City level, then every Off-road level.
// The game installs them on a World in InstallBuiltInPlayers() (AutoPlay.cpp); until it does, the
// runner reports "not available in this build: ...". The hooks are a service of that World: a World
// built for a test carries only the hooks the test registers, and none outlives its World.

#include <functional>
#include <string>
#include <string_view>

#include "app/PlatformLinks.h"

namespace engine {
class World;
}

namespace app {

enum class PlayStatus { Running, Done, Failed };

struct AutoDriver {
  // Starts a drive; tag empty: to the next stop volume. An error when there is no bus or route.
  std::function<Outcome(engine::World&, std::string_view tag)> begin;
  // Called before every frame while driving: Done once the bus entered the volume. *detail says why on
  // Failed, and what the driver is doing otherwise (for the timeout message).
  std::function<PlayStatus(engine::World&, std::string* detail)> step;
  // Lets go of the controls (after Done, Failed or a timeout).
  std::function<void(engine::World&)> end;
};

struct AutoPlayer {
  std::function<Outcome(engine::World&)> begin;
  // Called before every frame: Done when the whole tour is played.
  std::function<PlayStatus(engine::World&, std::string* detail)> step;
};

void RegisterAutoDriver(engine::World& world, AutoDriver driver);
void RegisterAutoPlayer(engine::World& world, AutoPlayer player);
// nullptr until registered on this World.
const AutoDriver* BuiltInAutoDriver(engine::World& world);
const AutoPlayer* BuiltInAutoPlayer(engine::World& world);

// Registers the game's built-in driver and player on the World (called once by the runner at start-up).
void InstallBuiltInPlayers(engine::World& world);

}  // namespace app
