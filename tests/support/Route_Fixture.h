#pragma once
// Helpers for driving a bus's route handler by hand in a level run: entering and leaving the route's
// trigger volumes the way physics reports them, and reading the stop's objects.

#include <string>
#include <string_view>

#include "engine/physics/Collider.h"
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#include "support/Level_Fixture.h"

namespace testing_support {

// The route volume of the level's first (leg 0) or second (leg 1) leg with this object name.
engine::GameObject& Route_Volume(Level_Run& run, int leg, int level, std::string_view name);
// The first volume with this tag on the level's legs.
engine::GameObject& Route_Volume_Tagged(Level_Run& run, int level, std::string_view tag);

// What physics does when the bus's collider starts or stops overlapping a volume.
void Enter(Level_Run& run, engine::GameObject& volume);
void Leave(Level_Run& run, engine::GameObject& volume);

Bus_Offline_Player& City_Handler(Level_Run& run);
Offroad_Player& Offroad_Handler(Level_Run& run);

// "Player[b]/NAME" of the selected bus.
engine::GameObject& On_Bus(Level_Run& run, std::string_view name);

}  // namespace testing_support
