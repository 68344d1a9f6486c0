#pragma once
// Puts one recorded outside action back into a World, the way it first came: the same tap on the same
// button, the same setting, through the same operations (so the action notes itself nowhere again).
// An action that cannot be taken here (its object is missing or no longer takes input) is an error
// naming it: the replay has gone astray.

#include "app/PlatformLinks.h"
#include "engine/Input_Journal.h"

namespace engine {
class World;
}

namespace app {

Outcome ApplyRecordedAction(engine::World& world, const engine::Journal_Entry& entry);

}  // namespace app
