#include "app/PlatformLinks.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace app {
namespace {

constexpr std::string_view kNoRigidbody = "rigid bodies";
constexpr std::string_view kNoVehicle = "the vehicle controller";

}  // namespace

std::string Outcome::Describe() const {
  if (ok) return "ok";
  return unavailable ? fmt::format("not available in this build: {}", message) : message;
}

// --- The simulated ad network ---------------------------------------------------------------------

std::optional<std::string> AdNetworkMissing() {
  return std::nullopt;
}

int AdRequestsThisProcess(std::string_view kind) {
  const std::optional<platform::ads::AdKind> k = platform::ads::ParseAdKind(kind);
  return k ? platform::ads::SimulatedAdNetwork::Instance().TotalRequestCount(*k) : 0;
}

std::string AdShowingName() {
  return platform::ads::SimulatedAdNetwork::Instance().ShowingName();
}

bool AdIsShowing(std::string_view kindOrNone) {
  return platform::ads::SimulatedAdNetwork::Instance().IsShowing(kindOrNone);
}

Outcome ConfigureAdNetwork(std::string_view settings) {
  const std::string error = platform::ads::SimulatedAdNetwork::Instance().Configure(settings);
  return error.empty() ? Outcome::Ok() : Outcome::Error(error);
}

std::string AdNetworkSettingsText() {
  return platform::ads::SimulatedAdNetwork::Instance().DescribeSettings();
}

Outcome CloseShowingAd() {
  if (platform::ads::SimulatedAdNetwork::Instance().CloseShowing()) return Outcome::Ok();
  return Outcome::Error("no full-screen ad is on screen");
}

Outcome SendAppState(bool foreground) {
  platform::ads::SimulatedAdNetwork::Instance().SetAppState(foreground ? platform::ads::AppState::Foreground
                                                                       : platform::ads::AppState::Background);
  return Outcome::Ok();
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
