#include "app/AutoPlay.h"

#include <optional>

#include "app/Built_In_Driver_Hook.h"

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
  // The tour player registers itself here once the menus exist:
  //   RegisterAutoPlayer(...);
}

}  // namespace app
