// The two level scenes: the level skeleton with a plain placeholder ground under it, until the level
// world (streets, terrain, models) is built on the skeleton's handles.
#include "content/Scene_Registry.h"
#include "content/level/Level_Skeleton.h"
#include "engine/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

void Placeholder_Ground(engine::World& world, const Level_Skeleton& skeleton, engine::Color color) {
  engine::GameObject& ground = world.CreateObject("Placeholder_Ground", skeleton.environment);
  ground.AddComponent<engine::MeshRenderer>(
      engine::ShapeKind::Plane, engine::Vec3(900, 0, 900),
      engine::MaterialLibrary::Of(world).GetOrCreate("Placeholder_Ground", color));
}

}  // namespace

void BuildCityLevelScene(engine::World& world) {
  const Level_Skeleton skeleton = BuildCityLevelSkeleton(world);
  Placeholder_Ground(world, skeleton, {0.35f, 0.37f, 0.4f, 1});
}

void BuildOffroadLevelScene(engine::World& world) {
  const Level_Skeleton skeleton = BuildOffroadLevelSkeleton(world);
  Placeholder_Ground(world, skeleton, {0.42f, 0.36f, 0.24f, 1});
}

}  // namespace content
