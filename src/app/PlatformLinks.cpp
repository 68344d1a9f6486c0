/*
 * Translates requests from scripts and the built-in players into calls on the World's ad network,
 * rigid bodies and vehicle controllers, and turns the answers into Outcome values or plain data.
 * Nothing is kept here between calls: the network and the active controller are looked up from the
 * World each time. Held vehicle inputs live on the controller as its Override source, which
 * ReleaseVehicleInputs takes away again.
 */
#include "app/PlatformLinks.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/vehicle/VehicleController.h"

namespace app {

std::string Outcome::Describe() const {
  if (ok) return "ok";
  return unavailable ? fmt::format("not available in this build: {}", message) : message;
}

// --- The World's simulated ad network --------------------------------------------------------------

namespace {
platform::ads::SimulatedAdNetwork& Network(engine::World& world) {
  return platform::ads::SimulatedAdNetwork::Of(world);
}
}  // namespace

int AdRequestsThisProcess(engine::World& world, std::string_view kind) {
  const std::optional<platform::ads::AdKind> k = platform::ads::ParseAdKind(kind);
  return k ? Network(world).TotalRequestCount(*k) : 0;
}

std::string AdShowingName(engine::World& world) {
  return Network(world).ShowingName();
}

bool AdIsShowing(engine::World& world, std::string_view kindOrNone) {
  return Network(world).IsShowing(kindOrNone);
}

Outcome ConfigureAdNetwork(engine::World& world, std::string_view settings) {
  // An empty text from Configure means success; anything else is the error to pass on.
  const std::string error = Network(world).Configure(settings);
  return error.empty() ? Outcome::Ok() : Outcome::Error(error);
}

Outcome CheckAdNetworkSettings(std::string_view settings) {
  // The text is applied to a local object that is dropped on return, which is why no World is
  // needed.
  platform::ads::AdNetworkSettings scratch;
  const std::string error = platform::ads::ApplyAdSettings(scratch, settings);
  return error.empty() ? Outcome::Ok() : Outcome::Error(error);
}

std::string AdNetworkSettingsText(engine::World& world) {
  return Network(world).DescribeSettings();
}

Outcome CloseShowingAd(engine::World& world) {
  if (Network(world).CloseShowing()) return Outcome::Ok();
  return Outcome::Error("no full-screen ad is on screen");
}

Outcome SendAppState(engine::World& world, bool foreground) {
  Network(world).SetAppState(foreground ? platform::ads::AppState::Foreground
                                        : platform::ads::AppState::Background);
  return Outcome::Ok();
}

// --- Rigid bodies ------------------------------------------------------------------------------------

Outcome ReadBody(const engine::GameObject& object, BodyState& out) {
  const auto* body = object.GetComponent<engine::Rigidbody>();
  if (!body) return Outcome::Error(fmt::format("no rigid body on {}", object.Name()));
  // On the error path above, out keeps whatever the caller had in it, so read it only after an ok
  // result.
  out = {body->drag, body->isKinematic};
  return Outcome::Ok();
}

// --- The vehicle controller -------------------------------------------------------------------------

Outcome HoldVehicleInputs(engine::World& world, const DriveInputs& inputs) {
  // Only the controller that is active now gets the inputs; after a change of bus they have to be
  // held again.
  platform::VehicleController* bus = platform::VehicleController::Active(world);
  if (!bus)
    return Outcome::Error("no bus is being driven (no enabled vehicle controller on an active object)");
  platform::VehicleInput in;
  in.throttle = static_cast<float>(inputs.throttle.value_or(0.0));
  in.steer = static_cast<float>(inputs.steer.value_or(0.0));
  in.brake = static_cast<float>(inputs.brake.value_or(0.0));
  // Override is the same source that ReleaseVehicleInputs lets go of; inputs set under another one
  // would stay held after a release.
  bus->SetInput(platform::VehicleInputSource::Override, in);
  return Outcome::Ok();
}

Outcome ReleaseVehicleInputs(engine::World& world) {
  // Every controller lets go: a bus held before a scene change must not keep the script's pedal down.
  for (platform::VehicleController* bus : world.FindComponents<platform::VehicleController>(true))
    bus->ReleaseInput(platform::VehicleInputSource::Override);
  return Outcome::Ok();
}

}  // namespace app
