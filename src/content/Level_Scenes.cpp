// The two level scenes: the level skeleton (every object the controller's groups reference) with the
// level world laid out round it from the mode's route data, and the level screen's layout and driving
// controls on top. Every data file is read before the first object is made, so a bad file stops the
// scene before anything of it exists.
#include "content/Level_Layout.h"
#include "content/Scene_Registry.h"
#include "content/level/Level_Skeleton.h"
#include "content/scenery/Level_World.h"
#include "engine/World.h"

namespace content {

void BuildCityLevelScene(engine::World& world) {
  const Level_Data data = LoadLevelData(LevelDataFile("city"));
  const World_Routes routes = Load_World_Routes(route::Route_Mode::City);
  Level_Skeleton skeleton = BuildLevelSkeleton(world, Level_Mode::City, data);
  engine::World::BuildBatch batch(world);
  Build_City_World(world, skeleton, routes);
  Lay_Out_Level_Screen(world, skeleton);
}

void BuildOffroadLevelScene(engine::World& world) {
  const Level_Data data = LoadLevelData(LevelDataFile("offroad"));
  const World_Routes routes = Load_World_Routes(route::Route_Mode::Offroad);
  Level_Skeleton skeleton = BuildLevelSkeleton(world, Level_Mode::Offroad, data);
  engine::World::BuildBatch batch(world);
  Build_Offroad_World(world, skeleton, routes);
  Lay_Out_Level_Screen(world, skeleton);
}

}  // namespace content
