#include "app/AutoPlay.h"

#include <optional>

#include "app/Built_In_Driver_Hook.h"
#include "app/Level_Auto_Play.h"
#include "app/Profile_Auto_Play.h"
#include "engine/World.h"

namespace app {
namespace {

// The World's built-in players; registering again replaces the hook.
struct Built_In_Players {
  std::optional<AutoDriver> driver;
  std::optional<AutoPlayer> player;
};

Built_In_Players& Players(engine::World& world) {
  return world.GetOrCreateService<Built_In_Players>();
}

}  // namespace

void RegisterAutoDriver(engine::World& world, AutoDriver driver) {
  Players(world).driver = std::move(driver);
}

void RegisterAutoPlayer(engine::World& world, AutoPlayer player) {
  Players(world).player = std::move(player);
}

const AutoDriver* BuiltInAutoDriver(engine::World& world) {
  const Built_In_Players* players = world.FindService<Built_In_Players>();
  return players && players->driver ? &*players->driver : nullptr;
}

const AutoPlayer* BuiltInAutoPlayer(engine::World& world) {
  const Built_In_Players* players = world.FindService<Built_In_Players>();
  return players && players->player ? &*players->player : nullptr;
}

void InstallBuiltInPlayers(engine::World& world) {
  RegisterAutoDriver(world, MakeRouteAutoDriver());
  // The profile from the launch, then the menu: each visit claims the daily reward, buys what the coins
  // allow and picks the next level, until every City and Off-road level is completed.
  RegisterAutoPlayer(world, MakeGameTour());
}

}  // namespace app
