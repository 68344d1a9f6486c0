// World poses kept between reads: they must read exactly what a fresh walk up the hierarchy gives,
// after a parent moves, after a re-parent and across a scene load.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The world matrix composed afresh from the local values up the parent chain.
Mat4 Walked(const GameObject& o) {
  const Mat4 local = glm::translate(Mat4(1.0f), o.LocalPosition()) * glm::toMat4(o.LocalRotation()) *
                     glm::scale(Mat4(1.0f), o.LocalScale());
  return o.Parent() ? Walked(*o.Parent()) * local : local;
}

void ExpectPoseMatchesWalk(const GameObject& o) {
  SCOPED_TRACE(o.Path());
  const Mat4 walked = Walked(o);
  const Vec3 p = o.Position();
  EXPECT_NEAR(p.x, walked[3].x, 1e-4);
  EXPECT_NEAR(p.y, walked[3].y, 1e-4);
  EXPECT_NEAR(p.z, walked[3].z, 1e-4);
  // Rotation: the forward axis the matrix carries (scale is uniform in these tests).
  const Vec3 forward = glm::normalize(Vec3(walked[2]));
  const Vec3 f = o.Forward();
  EXPECT_NEAR(f.x, forward.x, 1e-4);
  EXPECT_NEAR(f.y, forward.y, 1e-4);
  EXPECT_NEAR(f.z, forward.z, 1e-4);
  const Mat4 kept = o.LocalToWorld();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept[c][r], walked[c][r], 1e-4) << c << "," << r;
}

struct Chain {
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
};

Chain MakeChain(World& w, const std::string& prefix) {
  GameObject& root = w.CreateObject(prefix + "_Root");
  root.SetPosition({10, 0, 0});
  root.SetRotation(QuatFromEulerDegrees({0, 90, 0}));
  GameObject& mid = w.CreateObject(prefix + "_Mid", &root);
  mid.SetLocalPosition({0, 2, 5});
  mid.SetLocalScale({2, 2, 2});
  GameObject& leaf = w.CreateObject(prefix + "_Leaf", &mid);
  leaf.SetLocalPosition({1, 0, 0});
  leaf.SetLocalRotation(QuatFromEulerDegrees({30, 0, 0}));
  return {&root, &mid, &leaf};
}

}  // namespace

TEST(WorldPoses, AKeptPoseFollowsEveryMoveAbove) {
  TestWorld w;
  Chain c = MakeChain(*w, "A");
  ExpectPoseMatchesWalk(*c.leaf);  // read once: from here on the pose is kept
  // Each kind of change above the leaf, read after each.
  c.root->SetPosition({-4, 1, 3});
  ExpectPoseMatchesWalk(*c.leaf);
  c.root->SetRotation(QuatFromEulerDegrees({0, -45, 10}));
  ExpectPoseMatchesWalk(*c.leaf);
  c.mid->SetLocalScale({0.5f, 0.5f, 0.5f});
  ExpectPoseMatchesWalk(*c.leaf);
  c.mid->SetLocalRotation(QuatFromEulerDegrees({0, 0, 90}));
  ExpectPoseMatchesWalk(*c.leaf);
  // Reading the middle first and the leaf later, and the other way round, give the same poses.
  c.root->SetPose({7, 7, 7}, QuatFromEulerDegrees({0, 180, 0}));
  ExpectPoseMatchesWalk(*c.mid);
  ExpectPoseMatchesWalk(*c.leaf);
  c.root->SetPosition({0, 0, 0});
  ExpectPoseMatchesWalk(*c.leaf);
  ExpectPoseMatchesWalk(*c.mid);
  // Setting a world position on the leaf lands it there, whatever is kept above.
  c.leaf->SetPosition({3, 4, 5});
  EXPECT_NEAR(c.leaf->Position().x, 3, 1e-4);
  EXPECT_NEAR(c.leaf->Position().y, 4, 1e-4);
  EXPECT_NEAR(c.leaf->Position().z, 5, 1e-4);
  EXPECT_NEAR(glm::length(c.mid->InverseTransformPoint({3, 4, 5}) - c.leaf->LocalPosition()), 0, 1e-4);
}

TEST(WorldPoses, ReparentingKeepsOrComposesAndThenFollowsTheNewParent) {
  TestWorld w;
  Chain a = MakeChain(*w, "A");
  GameObject& other = w->CreateObject("Other");
  other.SetPose({0, 5, -20}, QuatFromEulerDegrees({0, 30, 0}));
  const Vec3 before = a.leaf->Position();
  // Keeping the world pose: the leaf stays where it was, now below Other.
  a.leaf->SetParent(&other);
  EXPECT_NEAR(glm::length(a.leaf->Position() - before), 0, 1e-4);
  ExpectPoseMatchesWalk(*a.leaf);
  // Its old parent moving no longer moves it; the new one does.
  a.root->SetPosition({100, 0, 0});
  EXPECT_NEAR(glm::length(a.leaf->Position() - before), 0, 1e-4);
  other.SetPosition({0, 5, 0});
  ExpectPoseMatchesWalk(*a.leaf);
  // Without keeping the world pose: its local values now count from the new parent.
  a.mid->SetParent(&other, false);
  ExpectPoseMatchesWalk(*a.mid);
  // To the top of the hierarchy: the world pose is the local one.
  a.mid->SetParent(nullptr);
  ExpectPoseMatchesWalk(*a.mid);
  a.mid->SetLocalPosition({1, 2, 3});
  EXPECT_NEAR(glm::length(a.mid->Position() - Vec3(1, 2, 3)), 0, 1e-6);
}

TEST(WorldPoses, KeptObjectsAndNewSceneObjectsReadTrueAfterALoad) {
  TestWorld w;
  w->scenes().Add({"First", [](World& world) {
                     Chain c = MakeChain(world, "Scene");
                     c.leaf->Position();  // kept before the load
                   }});
  w->scenes().Add({"Second", [](World& world) { MakeChain(world, "Scene"); }});
  w->LoadImmediately(0);
  Chain kept = MakeChain(*w, "Kept");
  kept.root->SetKeptAcrossLoads();
  ExpectPoseMatchesWalk(*kept.leaf);
  w->scenes().LoadScene("Second");
  w.Frames(1);
  ASSERT_EQ(w->scenes().ActiveName(), "Second");
  // The kept chain moves after the load and still reads true; the new scene's chain reads true.
  kept.root->SetPosition({-50, 0, 9});
  ExpectPoseMatchesWalk(*kept.leaf);
  GameObject* leaf = w->FindUnique("Scene_Leaf");
  ASSERT_NE(leaf, nullptr);
  ExpectPoseMatchesWalk(*leaf);
  leaf->Parent()->Parent()->SetRotation(QuatFromEulerDegrees({0, 12, 0}));
  ExpectPoseMatchesWalk(*leaf);
}
