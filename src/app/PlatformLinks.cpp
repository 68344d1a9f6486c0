#include "app/PlatformLinks.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace app {
namespace {

constexpr std::string_view kNoAdNetwork = "the simulated ad network";
constexpr std::string_view kNoRigidbody = "rigid bodies";
constexpr std::string_view kNoVehicle = "the vehicle controller";

}  // namespace

std::string Outcome::Describe() const {
  if (ok) return "ok";
  return unavailable ? fmt::format("not available in this build: {}", message) : message;
}

// --- The simulated ad network ---------------------------------------------------------------------

std::optional<std::string> AdNetworkMissing() {
  return std::string(kNoAdNetwork);
}

int AdRequestsThisProcess(std::string_view /*kind*/) {
  return 0;
}

std::string AdShowingName() {
  return "none";
}

bool AdIsShowing(std::string_view kindOrNone) {
  return kindOrNone == "none";
}

Outcome ConfigureAdNetwork(std::string_view /*settings*/) {
  return Outcome::Missing(std::string(kNoAdNetwork));
}

std::string AdNetworkSettingsText() {
  return {};
}

Outcome CloseShowingAd() {
  return Outcome::Missing(std::string(kNoAdNetwork));
}

Outcome SendAppState(bool /*foreground*/) {
  return Outcome::Missing(fmt::format("app-state changes ({})", kNoAdNetwork));
}

// --- Rigid bodies ------------------------------------------------------------------------------------

Outcome ReadBody(const engine::GameObject& /*object*/, BodyState& /*out*/) {
  return Outcome::Missing(std::string(kNoRigidbody));
}

std::string DescribeBody(const engine::GameObject& /*object*/) {
  return {};
}

// --- The vehicle controller -------------------------------------------------------------------------

Outcome HoldVehicleInputs(engine::World& /*world*/, const DriveInputs& /*inputs*/) {
  return Outcome::Missing(std::string(kNoVehicle));
}

Outcome ReleaseVehicleInputs(engine::World& /*world*/) {
  return Outcome::Missing(std::string(kNoVehicle));
}

}  // namespace app
