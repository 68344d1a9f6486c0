// The two level scenes: the level skeleton (every object the controller's groups reference) with the
// level world laid out round it from the mode's route data.
#include "content/Scene_Registry.h"
#include "content/level/Level_Skeleton.h"
#include "content/world/Level_World.h"
#include "engine/World.h"

namespace content {

void BuildCityLevelScene(engine::World& world) {
  const World_Routes routes = Load_World_Routes(route::Route_Mode::City);
  const Level_Skeleton skeleton = BuildCityLevelSkeleton(world);
  engine::World::BuildBatch batch(world);
  Build_City_World(world, skeleton, routes);
}

void BuildOffroadLevelScene(engine::World& world) {
  const World_Routes routes = Load_World_Routes(route::Route_Mode::Offroad);
  const Level_Skeleton skeleton = BuildOffroadLevelSkeleton(world);
  engine::World::BuildBatch batch(world);
  Build_Offroad_World(world, skeleton, routes);
}

}  // namespace content
