// Every cut-scene camera of both level scenes, along the whole of its path: it never passes through the
// scenery (buildings, hills, trees, posts, shelters: every solid collider of the scene) and keeps a
// metre and a half clear of the bus at the pose the bus has during that cut-scene.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/motion/Path_Follower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using engine::Vec3;
using testing_support::Level_Run;

namespace {

constexpr int kSamples = 600;               // per path
constexpr float kSceneryClearance = 0.35f;  // the camera's near clip and a little more
constexpr float kBusClearance = 1.5f;

// How far a point is from the bus's body (its chassis box), metres.
float Distance_To_Bus(const engine::GameObject& bus, const Vec3& p) {
  const auto* box = bus.GetComponent<engine::BoxCollider>();
  const Vec3 local = bus.InverseTransformPoint(p) - box->Center();
  const Vec3 half = box->Size() * 0.5f;
  const Vec3 outside = glm::max(glm::abs(local) - half, Vec3(0));
  return glm::length(outside);
}

// The faults of one camera path, with the bus standing where it stands while that path plays.
std::vector<std::string> Path_Faults(Level_Run& run, const engine::Path_Follower& path,
                                     const std::string& name) {
  std::vector<std::string> faults;
  engine::Physics& physics = engine::Physics::Of(run.w());
  const auto* body = run.Bus().GetComponent<engine::Rigidbody>();
  Vec3 last = path.PositionAt(0);
  for (int i = 0; i <= kSamples; ++i) {
    const float t = static_cast<float>(i) / kSamples;
    const Vec3 p = path.PositionAt(t);
    const float near = Distance_To_Bus(run.Bus(), p);
    if (near < kBusClearance)
      faults.push_back(fmt::format("{} at {:.2f} of its path is {:.2f} m from the bus", name, t, near));
    const Vec3 step = p - last;
    const auto hit =
        glm::length(step) > 1e-4f
            ? physics.SphereCast(last, kSceneryClearance, step, glm::length(step),
                                 engine::kDefaultRaycastLayers, body)
            : physics.SphereCast(p, kSceneryClearance, {0, 1, 0}, 1e-3f, engine::kDefaultRaycastLayers, body);
    if (hit) faults.push_back(fmt::format("{} at {:.2f} of its path meets {}", name, t, hit->object->Path()));
    last = p;
    if (faults.size() > 3) break;  // the first few say enough
  }
  return faults;
}

void Expect_Clear(Level_Run& run, const std::string& root, const std::string& pose) {
  engine::GameObject& scene = run.Find(root);
  if (!pose.empty()) {
    const engine::GameObject& at = run.Find(pose);
    run.Bus().GetComponent<engine::Rigidbody>()->SetPose(at.Position(), at.Rotation());
    run.Frames(2);  // the physics reads the bus's new pose at its next step
  }
  std::vector<engine::Path_Follower*> paths;
  scene.GetComponentsInChildren(paths, true);
  ASSERT_FALSE(paths.empty()) << root << " has no camera path";
  for (const engine::Path_Follower* path : paths)
    for (const std::string& fault : Path_Faults(run, *path, root)) ADD_FAILURE() << fault;
}

class Cutscene_Camera : public testing::TestWithParam<std::tuple<Level_Mode, int>> {};

TEST_P(Cutscene_Camera, EveryPathKeepsClearOfTheSceneryAndTheBus) {
  const auto [mode, level] = GetParam();
  Level_Run run({.mode = mode, .level = level, .bus = level});
  run.Frames(2);
  // The check sees the scenery: from over the start, sideways into the blocks (City) or down into the
  // ground (Off-road), the sphere meets something.
  const engine::GameObject& start = run.Find(fmt::format("First_Position[{}]", level));
  const Vec3 over = start.Position() + Vec3(0, 3, 0);
  const Vec3 probe = mode == Level_Mode::City ? start.Right() : Vec3(0, -1, 0);
  ASSERT_TRUE(engine::Physics::Of(run.w()).SphereCast(over, kSceneryClearance, probe, 60));
  Expect_Clear(run, fmt::format("First_Scene[{}]", level), fmt::format("First_Position[{}]", level));
  Expect_Clear(run, fmt::format("Second_Scene[{}]", level), fmt::format("Second_Position[{}]", level));
  Expect_Clear(run, fmt::format("Third_Scene[{}]", level), fmt::format("Third_Position[{}]", level));
  if (mode == Level_Mode::City && level == 0) {
    // The en-route cut-scenes are shared by the levels; the bus is held wherever it stopped, so only
    // the scenery is checked, with the bus parked out of the way.
    run.Bus().GetComponent<engine::Rigidbody>()->SetPose({0, -50, 0}, engine::IdentityQuat());
    run.Frames(2);
    for (int n = 0; n < 4; ++n) Expect_Clear(run, fmt::format("Extra_Scene[{}]", n), "");
  }
}

INSTANTIATE_TEST_SUITE_P(BothModesEveryLevel, Cutscene_Camera,
                         testing::Combine(testing::Values(Level_Mode::City, Level_Mode::Offroad),
                                          testing::Range(0, 5)));

}  // namespace
