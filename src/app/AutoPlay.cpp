#include "app/AutoPlay.h"

#include <optional>

#include "app/Built_In_Driver_Hook.h"
#include "app/Level_Auto_Play.h"

namespace app {
namespace {

std::optional<AutoDriver>& DriverSlot() {
  static std::optional<AutoDriver> slot;
  return slot;
}

std::optional<AutoPlayer>& PlayerSlot() {
  static std::optional<AutoPlayer> slot;
  return slot;
}

}  // namespace

void RegisterAutoDriver(AutoDriver driver) {
  DriverSlot() = std::move(driver);
}

void RegisterAutoPlayer(AutoPlayer player) {
  PlayerSlot() = std::move(player);
}

const AutoDriver* BuiltInAutoDriver() {
  return DriverSlot() ? &*DriverSlot() : nullptr;
}

const AutoPlayer* BuiltInAutoPlayer() {
  return PlayerSlot() ? &*PlayerSlot() : nullptr;
}

void InstallBuiltInPlayers() {
  RegisterAutoDriver(MakeRouteAutoDriver());
  // The level tour: every City level, then every Off-road level. The menu part (profile and menu before
  // the levels) wraps it once the menus exist.
  RegisterAutoPlayer(MakeLevelTour());
}

}  // namespace app
