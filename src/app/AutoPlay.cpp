#include "app/AutoPlay.h"

#include <optional>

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
  // The game's route driver and tour player register themselves here once they exist:
  //   RegisterAutoDriver(...);
  //   RegisterAutoPlayer(...);
}

}  // namespace app
