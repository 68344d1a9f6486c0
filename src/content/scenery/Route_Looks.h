#pragma once
// How the route's volumes look on the road: a checkpoint is a gate, a chequered banner hung from an arm
// over the lane on a post at the kerb side, over a chequered line across the lane.

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace content {

class Scene_Kit;

// The gate of a checkpoint volume of `size`, under `look` (on the road, at the volume's middle, facing
// along the lane); the kerb is on the volume's +x side.
void Build_Checkpoint_Gate(Scene_Kit& kit, engine::GameObject& look, engine::Vec3 size);

}  // namespace content
