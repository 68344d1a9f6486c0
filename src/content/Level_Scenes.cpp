// The two level scenes, built the same way from their mode's level content: the skeleton (every object
// the controller's groups reference, the screen included), the route on it, then the level world round
// it.
#include "content/Scene_Kit.h"
#include "content/Scene_Registry.h"
#include "content/level/Level_Content.h"
#include "content/level/Level_Skeleton.h"
#include "content/route/Route_Builder.h"
#include "content/scenery/Level_World.h"
#include "engine/World.h"

namespace content {
namespace {

void Build_Level_Scene(engine::World& world, Level_Mode mode) {
  // The level's facts are read, whole, before the first object is made: a bad file stops the scene
  // before anything of it exists.
  const Level_Content content = Load_Level_Content(mode);
  // Inside the batch the controller's activation (which shows the environment) waits until every group
  // is wired.
  engine::World::BuildBatch batch(world);
  Scene_Kit kit(world);
  Level_Skeleton skeleton = Build_Level_Skeleton(kit, mode, content);
  Install_Route(kit, skeleton, content);
  if (mode == Level_Mode::City)
    Build_City_World(kit, skeleton, content);
  else
    Build_Offroad_World(kit, skeleton, content);
}

}  // namespace

void BuildCityLevelScene(engine::World& world) {
  Build_Level_Scene(world, Level_Mode::City);
}

void BuildOffroadLevelScene(engine::World& world) {
  Build_Level_Scene(world, Level_Mode::Offroad);
}

}  // namespace content
