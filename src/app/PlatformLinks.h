#pragma once
// The runner's view of the platform pieces that scripts reach beyond the engine core: the simulated
// ad network, rigid bodies and the bus's vehicle controller. Outcome also carries "missing from this
// build" (`unavailable`) for the pieces a build may lack (the window, the built-in players), so such a
// command fails with "not available in this build: <what>" instead of guessing.

#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptParser.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The result of an operation that may fail or may be missing from this build.
struct Outcome {
  bool ok = true;
  bool unavailable = false;
  std::string message;  // the error, or what is missing

  static Outcome Ok() { return {}; }
  static Outcome Error(std::string message) { return {false, false, std::move(message)}; }
  static Outcome Missing(std::string what) { return {false, true, std::move(what)}; }
  // "not available in this build: <what>" for a missing piece, else the error.
  std::string Describe() const;
};

// --- The World's simulated ad network ---
// Load requests of this kind the World's network has received (0 for an unknown kind). The World lives
// as long as the process, so these are the process's requests.
int AdRequestsThisProcess(engine::World& world, std::string_view kind);
// "none", or the kind name of the full-screen ad on screen.
std::string AdShowingName(engine::World& world);
// Whether the network has KIND on screen ("none": no full-screen ad, "banner": a banner is up).
bool AdIsShowing(engine::World& world, std::string_view kindOrNone);
Outcome ConfigureAdNetwork(engine::World& world, std::string_view settings);
// Whether the settings text is good, without applying it (before there is a World).
Outcome CheckAdNetworkSettings(std::string_view settings);
// The network's settings as "key=value,...", for carrying them into a relaunched process.
std::string AdNetworkSettingsText(engine::World& world);
// The close button of the full-screen ad on screen.
Outcome CloseShowingAd(engine::World& world);
Outcome SendAppState(engine::World& world, bool foreground);

// --- Rigid bodies ---
struct BodyState {
  double drag = 0;
  bool kinematic = false;
};
// The rigid body on the object; an error when it has none.
Outcome ReadBody(const engine::GameObject& object, BodyState& out);

// --- The bus's vehicle controller ---
// Holds these inputs on the active bus until changed (unset inputs keep their value).
Outcome HoldVehicleInputs(engine::World& world, const DriveInputs& inputs);
Outcome ReleaseVehicleInputs(engine::World& world);

}  // namespace app
