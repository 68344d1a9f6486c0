// Rigid bodies, trigger contacts and ray queries on a headless world stepped by hand.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"
#include "support/TestWorld.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

// Counts the trigger hooks an object hears, with the other side's object name.
class TriggerLog : public engine::Component {
 public:
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Object().Name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Object().Name()); }
  int Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
  std::vector<std::string> events;
};

GameObject& Ground(engine::World& w) {
  GameObject& g = w.CreateObject("Ground");
  g.SetPosition(Vec3(0, -0.5f, 0));
  g.AddComponent<BoxCollider>(Vec3(400, 1, 400));
  return g;
}

GameObject& Volume(engine::World& w, const std::string& name, const Vec3& at, const Vec3& size) {
  GameObject& v = w.CreateObject(name);
  v.SetPosition(at);
  v.AddComponent<BoxCollider>(size, Vec3(0), true);
  v.AddComponent<TriggerLog>();
  return v;
}

// A kinematic box the test moves by hand, like a teleported bus.
GameObject& Mover(engine::World& w, const std::string& name, const Vec3& at) {
  GameObject& m = w.CreateObject(name);
  m.SetPosition(at);
  m.AddComponent<Rigidbody>().isKinematic = true;
  m.AddComponent<BoxCollider>(Vec3(2, 2, 4));
  m.AddComponent<TriggerLog>();
  return m;
}

void Steps(TestWorld& w, int n) {
  w.Frames(n, kStep);
}

}  // namespace

// --- rigid bodies -----------------------------------------------------------------------------------

TEST(PhysicsBodies, DragScalesVelocityEachStep) {
  // Drag 100 stops a body moving at 15 m/s within 0.5 s; drag 0.05 barely slows it.
  struct Case {
    float drag;
    bool stops;
  };
  for (const Case c : {Case{100, true}, Case{0.05f, false}}) {
    TestWorld w;
    GameObject& o = w->CreateObject("Body");
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = c.drag;
    o.AddComponent<BoxCollider>(Vec3(2, 2, 10));
    rb.SetVelocity(Vec3(0, 0, 15));
    w.Seconds(0.5, kStep);
    const float v = glm::length(rb.velocity());
    if (c.stops)
      EXPECT_LT(v, 0.01f) << "drag " << c.drag;
    else
      EXPECT_GT(v, 14.5f) << "drag " << c.drag;
    // The object moved with the body.
    EXPECT_GT(o.Position().z, 0.1f);
  }
}

TEST(PhysicsBodies, FallsUnderGravityOntoTheGround) {
  TestWorld w;
  Ground(*w);
  GameObject& box = w->CreateObject("Box");
  box.SetPosition(Vec3(0, 5, 0));
  box.AddComponent<Rigidbody>().mass = 100;
  box.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  w.Seconds(3, kStep);
  EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
}

TEST(PhysicsBodies, KinematicFreezesAndClearingReleases) {
  TestWorld w;
  GameObject& o = w->CreateObject("Body");
  o.SetPosition(Vec3(0, 10, 0));
  auto& rb = o.AddComponent<Rigidbody>();
  o.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  rb.SetVelocity(Vec3(5, 0, 0));
  Steps(w, 2);
  rb.isKinematic = true;
  Steps(w, 1);
  const Vec3 frozen = o.Position();
  Steps(w, 50);
  EXPECT_EQ(o.Position(), frozen);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-4f);
  rb.isKinematic = false;
  Steps(w, 25);
  EXPECT_LT(o.Position().y, frozen.y - 1.0f);  // falls again
}

TEST(PhysicsBodies, SetPoseTeleportsAndStops) {
  TestWorld w;
  GameObject& o = w->CreateObject("Body");
  auto& rb = o.AddComponent<Rigidbody>();
  rb.useGravity = false;
  o.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  rb.SetVelocity(Vec3(0, 0, 10));
  Steps(w, 5);
  const engine::Quat turned = engine::QuatFromEulerDegrees(Vec3(0, 90, 0));
  rb.SetPose(Vec3(50, 2, -30), turned);
  EXPECT_EQ(o.Position(), Vec3(50, 2, -30));
  Steps(w, 5);
  EXPECT_NEAR(glm::distance(o.Position(), Vec3(50, 2, -30)), 0, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(o.Rotation(), turned)), 1, 1e-4f);
  // A pose written to the transform by hand teleports as well, keeping the velocity.
  rb.SetVelocity(Vec3(1, 0, 0));
  o.SetPosition(Vec3(-20, 0, 0));
  Steps(w, 1);
  EXPECT_NEAR(o.Position().x, -20 + 0.02f, 1e-3f);
}

TEST(PhysicsBodies, CollidersBelowTheBodyJoinIt) {
  TestWorld w;
  Ground(*w);
  GameObject& car = w->CreateObject("Car");
  car.SetPosition(Vec3(0, 3, 0));
  car.AddComponent<Rigidbody>().mass = 1000;
  GameObject& body = w->CreateObject("Shell", &car);
  body.SetLocalPosition(Vec3(0, 1, 0));
  body.AddComponent<BoxCollider>(Vec3(2, 1, 4));
  w.Seconds(3, kStep);
  // The child's box rests on the ground: the body's origin sits 1.5 m above it.
  EXPECT_NEAR(car.Position().y, -0.5f, 0.06f);
  EXPECT_NEAR(body.Position().y, 0.5f, 0.06f);
  EXPECT_EQ(Physics::Of(*w).BodyCount(), 1u);

  // A static box that gets a rigid body later falls; losing the body again leaves it standing static.
  GameObject& late = w->CreateObject("Late");
  late.SetPosition(Vec3(10, 4, 0));
  late.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  w.Seconds(0.5, kStep);
  EXPECT_EQ(late.Position().y, 4);
  auto& rb = late.AddComponent<Rigidbody>();
  w.Seconds(3, kStep);
  EXPECT_NEAR(late.Position().y, 0.5f, 0.06f);
  rb.SetEnabled(false);
  w.Seconds(0.5, kStep);
  auto hit = Physics::Of(*w).Raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &late);
  EXPECT_EQ(hit->rigidbody, nullptr);
}

// --- trigger contacts -----------------------------------------------------------------------------

TEST(PhysicsTriggers, DrivingThroughAVolumeEntersAndLeavesOnce) {
  TestWorld w;
  GameObject& volume = Volume(*w, "Stop", Vec3(0, 0, 20), Vec3(6, 4, 6));
  GameObject& bus = w->CreateObject("Bus");
  auto& rb = bus.AddComponent<Rigidbody>();
  rb.useGravity = false;
  bus.AddComponent<BoxCollider>(Vec3(2.5f, 3, 12));
  bus.AddComponent<TriggerLog>();
  rb.SetVelocity(Vec3(0, 0, 10));
  w.Seconds(5, kStep);
  auto& vlog = *volume.GetComponent<TriggerLog>();
  auto& blog = *bus.GetComponent<TriggerLog>();
  EXPECT_EQ(vlog.events, (std::vector<std::string>{"enter Bus", "exit Bus"}));
  EXPECT_EQ(blog.events, (std::vector<std::string>{"enter Stop", "exit Stop"}));
}

TEST(PhysicsTriggers, OverlappingVolumesEachReport) {
  TestWorld w;
  GameObject& a = Volume(*w, "A", Vec3(0, 0, 10), Vec3(6, 4, 10));
  GameObject& b = Volume(*w, "B", Vec3(0, 0, 14), Vec3(6, 4, 10));
  GameObject& bus = Mover(*w, "Bus", Vec3(0, 0, -10));
  auto& log = *bus.GetComponent<TriggerLog>();
  // Step through both, half a metre per step.
  std::vector<int> insideCounts;
  for (int i = 0; i < 80; ++i) {
    bus.SetPosition(Vec3(0, 0, -10 + 0.5f * static_cast<float>(i)));
    Steps(w, 1);
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}));
  EXPECT_EQ(a.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Bus", "exit Bus"}));
  EXPECT_EQ(b.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Bus", "exit Bus"}));
}

TEST(PhysicsTriggers, TeleportingInAndOut) {
  TestWorld w;
  GameObject& v = Volume(*w, "Stop", Vec3(0, 0, 0), Vec3(10, 4, 10));
  GameObject& bus = Mover(*w, "Bus", Vec3(100, 0, 0));
  Steps(w, 2);
  bus.GetComponent<Rigidbody>()->SetPose(Vec3(0, 0, 0), engine::IdentityQuat());
  Steps(w, 2);
  EXPECT_EQ(v.GetComponent<TriggerLog>()->Count("enter Bus"), 1);
  bus.GetComponent<Rigidbody>()->SetPose(Vec3(-100, 0, 0), engine::IdentityQuat());
  Steps(w, 2);
  EXPECT_EQ(v.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Bus", "exit Bus"}));
  EXPECT_EQ(Physics::Of(*w).TriggerContactCount(), 0u);
}

TEST(PhysicsTriggers, VolumesMovedByCodeOrByAParentAreMetWhereTheyAreNow) {
  // Only objects that moved are looked at in a step: a volume moved on its own, one moved with its
  // parent and a wall whose layer changed must still be found at their new state.
  TestWorld w;
  GameObject& bus = Mover(*w, "Bus", Vec3(0, 0, 0));
  GameObject& alone = Volume(*w, "Alone", Vec3(50, 0, 0), Vec3(6, 4, 6));
  GameObject& group = w->CreateObject("Group");
  group.SetPosition(Vec3(-50, 0, 0));
  GameObject& carried = Volume(*w, "Carried", Vec3(0), Vec3(6, 4, 6));
  carried.SetParent(&group, false);
  GameObject& wall = w->CreateObject("Wall");
  wall.SetPosition(Vec3(0, 0, 10));
  wall.AddComponent<BoxCollider>(Vec3(4, 4, 1));
  Steps(w, 3);
  auto& log = *bus.GetComponent<TriggerLog>();
  EXPECT_TRUE(log.events.empty());

  alone.SetPosition(Vec3(0, 0, 1));
  Steps(w, 2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Alone"}));
  group.SetPosition(Vec3(0, 0, -1));
  Steps(w, 2);
  EXPECT_EQ(log.Count("enter Carried"), 1);
  group.SetPosition(Vec3(0, 0, -200));
  Steps(w, 2);
  EXPECT_EQ(log.Count("exit Carried"), 1);
  EXPECT_EQ(carried.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Bus", "exit Bus"}));

  Physics& p = Physics::Of(*w);
  const Vec3 from(0, 0, 4), ahead(0, 0, 1);
  ASSERT_TRUE(p.Raycast(from, ahead, 20));
  EXPECT_EQ(p.Raycast(from, ahead, 20)->object, &wall);
  wall.SetLayer(engine::kLayerIgnoreRaycast);
  Steps(w, 1);
  EXPECT_FALSE(p.Raycast(from, ahead, 20));
  wall.SetLayer(0);
  wall.SetPosition(Vec3(0, 0, 30));
  Steps(w, 1);
  ASSERT_TRUE(p.Raycast(from, ahead, 30));
  EXPECT_NEAR(p.Raycast(from, ahead, 30)->distance, 25.5f, 1e-3f);
}

TEST(PhysicsTriggers, ExactOverlapNotBoundingBoxes) {
  // A sphere's bounding box reaches into the box's corner region, the sphere itself does not.
  TestWorld w;
  GameObject& v = Volume(*w, "Box", Vec3(0, 0, 0), Vec3(2, 2, 2));
  GameObject& ball = w->CreateObject("Ball");
  ball.SetPosition(Vec3(1.8f, 1.8f, 0));
  ball.AddComponent<Rigidbody>().isKinematic = true;
  ball.AddComponent<engine::SphereCollider>(1.0f);
  Steps(w, 3);
  EXPECT_TRUE(v.GetComponent<TriggerLog>()->events.empty());
  ball.SetPosition(Vec3(1.5f, 0, 0));
  Steps(w, 2);
  EXPECT_EQ(v.GetComponent<TriggerLog>()->Count("enter Ball"), 1);
}

TEST(PhysicsTriggers, DeactivatedOrDestroyedObjectEndsItsContacts) {
  for (const bool destroy : {false, true}) {
    TestWorld w;
    // A traffic car's hold volume and a car standing in it.
    GameObject& holder = w->CreateObject("Holder");
    holder.AddComponent<Rigidbody>().isKinematic = true;
    holder.AddComponent<TriggerLog>();
    GameObject& zone = w->CreateObject("Zone", &holder);
    zone.AddComponent<BoxCollider>(Vec3(4, 4, 8), Vec3(0), true);
    GameObject& other = Mover(*w, "Car", Vec3(0, 0, 2));
    Steps(w, 2);
    auto& hlog = *holder.GetComponent<TriggerLog>();
    ASSERT_EQ(hlog.events, (std::vector<std::string>{"enter Car"}))
        << "the rigid body's object hears its child";
    if (destroy)
      w->Destroy(other);
    else
      other.SetActive(false);
    Steps(w, 1);
    EXPECT_EQ(hlog.events, (std::vector<std::string>{"enter Car", "exit Car"}))
        << (destroy ? "destroyed" : "deactivated");
    EXPECT_EQ(Physics::Of(*w).TriggerContactCount(), 0u);
    if (!destroy) {
      // Back while still inside: a fresh enter; and the leaving side heard nothing meanwhile.
      EXPECT_EQ(other.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Zone"}));
      other.SetActive(true);
      Steps(w, 2);
      EXPECT_EQ(hlog.Count("enter Car"), 2);
    }
  }
}

TEST(PhysicsTriggers, StaticTriggerIgnoresStaticGeometryAndOwnBody) {
  TestWorld w;
  Ground(*w);
  GameObject& v = Volume(*w, "Pad", Vec3(0, 0, 0), Vec3(4, 2, 4));  // touches the ground
  GameObject& bus = Mover(*w, "Bus", Vec3(50, 1, 0));
  GameObject& own = w->CreateObject("OwnZone", &bus);
  own.AddComponent<BoxCollider>(Vec3(3, 3, 5), Vec3(0), true);
  Steps(w, 3);
  EXPECT_TRUE(v.GetComponent<TriggerLog>()->events.empty());
  // The bus's own trigger volume does not report its own chassis (only the ground it touches).
  for (const std::string& e : bus.GetComponent<TriggerLog>()->events) EXPECT_NE(e, "enter Bus");
}

// --- ray queries --------------------------------------------------------------------------------------

TEST(PhysicsRays, NearestHitHidesWhatStandsBehind) {
  TestWorld w;
  GameObject& wall = w->CreateObject("Wall");
  wall.SetPosition(Vec3(0, 0, 5));
  wall.AddComponent<BoxCollider>(Vec3(4, 4, 0.5f));
  GameObject& bus = Mover(*w, "Bus", Vec3(0, 0, 9));
  bus.SetTag("Player");
  Physics& p = Physics::Of(*w);
  auto hit = p.Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.75f, 1e-3f);
  EXPECT_EQ(hit->rigidbody, nullptr);
  // Beyond the reach: nothing; without the wall: the bus (and its rigid body).
  EXPECT_FALSE(p.Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 4.5f));
  wall.SetActive(false);
  hit = p.Raycast(Vec3(0, 0, 0), Vec3(0, 0, 2), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &bus);
  EXPECT_EQ(hit->rigidbody, bus.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit->distance, 7, 1e-3f);
}

TEST(PhysicsRays, IgnoredLayerMasksAndTriggers) {
  TestWorld w;
  GameObject& glass = w->CreateObject("Glass");
  glass.SetPosition(Vec3(0, 0, 3));
  glass.SetLayer(engine::kLayerIgnoreRaycast);
  glass.AddComponent<BoxCollider>(Vec3(4, 4, 0.2f));
  GameObject& zone = Volume(*w, "Zone", Vec3(0, 0, 6), Vec3(4, 4, 1));
  GameObject& wall = w->CreateObject("Wall");
  wall.SetPosition(Vec3(0, 0, 9));
  wall.SetLayer(8);
  wall.AddComponent<BoxCollider>(Vec3(4, 4, 1));
  Physics& p = Physics::Of(*w);
  const Vec3 o(0), dir(0, 0, 1);

  // The ignored layer is never hit, even when a mask names it.
  auto hit = p.Raycast(o, dir, 20, engine::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &zone);
  p.queriesHitTriggers = false;
  hit = p.Raycast(o, dir, 20);
  p.queriesHitTriggers = true;
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
  // A mask without layer 8 (and the trigger on layer 0 masked out too) sees nothing.
  EXPECT_FALSE(p.Raycast(o, dir, 20, engine::LayerBit(3)));
  hit = p.Raycast(o, dir, 20, engine::LayerBit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wall);
}

TEST(PhysicsRays, ARayMeetsABoxExactlyOnItsNearFace) {
  // Rays meet boxes by the slab test. Bullet's general convex cast, used before, stops up to 10 cm short
  // of a long slab's face and misses some rays that cross it outright (a wheel ray over a road slab
  // could find no ground). Checked against the geometry itself: a hit lies on the face its normal names, with
  // the segment outside the box up to it; a miss never enters the box. A ray starting inside a box is
  // answered by Bullet's cast, exactly as before.
  std::uint64_t seed = 7;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((seed >> 33) & 0xffffff) / static_cast<float>(0xffffff);
  };
  btBoxShape roadSlab(btVector3(200, 0.5f, 6));
  btBoxShape block(btVector3(1.5f, 2, 0.8f));
  int hits = 0, misses = 0, inside = 0;
  for (btBoxShape* shape : {&roadSlab, &block}) {
    const btVector3 half = shape->getHalfExtentsWithMargin();
    auto in = [&half](const btVector3& p, float slack) {
      return std::abs(p.x()) < half.x() - slack && std::abs(p.y()) < half.y() - slack &&
             std::abs(p.z()) < half.z() - slack;
    };
    for (int round = 0; round < 400; ++round) {
      SCOPED_TRACE(round);
      btCollisionObject object;
      object.setCollisionShape(shape);
      const btQuaternion turn(btVector3(next() - 0.5f, 1, next() - 0.5f).normalized(), next() * 6.2832f);
      const btTransform pose(turn, btVector3(next() * 4 - 2, next() * 2, next() * 4 - 2));
      object.setWorldTransform(pose);
      const btVector3 from(next() * 20 - 10, next() * 6 - 1, next() * 20 - 10);
      const btVector3 to = from + btVector3(next() * 8 - 4, -next() * 12, next() * 8 - 4);
      const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
      btCollisionWorld::ClosestRayResultCallback ours(from, to), bullets(from, to);
      engine::RayTestObject(a, b, &object, ours);
      btCollisionWorld::rayTestSingle(a, b, &object, shape, pose, bullets);
      const btVector3 p0 = pose.invXform(from), p1 = pose.invXform(to);
      if (in(p0, -1e-4f)) {
        ++inside;
        EXPECT_EQ(ours.hasHit(), bullets.hasHit());
        EXPECT_EQ(ours.m_closestHitFraction, bullets.m_closestHitFraction);
        continue;
      }
      if (!ours.hasHit()) {
        ++misses;
        for (int i = 0; i <= 1000; ++i) ASSERT_FALSE(in(p0.lerp(p1, i / 1000.0f), 1e-3f)) << "sample " << i;
        continue;
      }
      ++hits;
      const btVector3 at = pose.invXform(ours.m_hitPointWorld);
      const btVector3 n = pose.getBasis().transpose() * ours.m_hitNormalWorld;
      const int axis = n.closestAxis();
      EXPECT_NEAR(std::abs(n[axis]), 1, 1e-5);
      EXPECT_NEAR(at[axis], n[axis] * half[axis], 1e-4) << "on the face the normal names";
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(at[k]), half[k] + 1e-4f);
      for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(in(p0.lerp(at, i / 1000.0f), 1e-3f)) << "outside up to the hit, sample " << i;
      bool enters = false;
      for (int i = 1; i <= 1000 && !enters; ++i) enters = in(at.lerp(p1, i / 1000.0f), -1e-4f);
      EXPECT_TRUE(enters) << "the segment goes into the box past the hit";
    }
  }
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
  EXPECT_GT(inside, 5);
}

TEST(PhysicsRays, CollidersContainingTheOriginAreNotHit) {
  TestWorld w;
  GameObject& car = Mover(*w, "Car", Vec3(0, 0, 0));  // the ray starts inside the car's own box
  car.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);
  GameObject& ahead = w->CreateObject("Ahead");
  ahead.SetPosition(Vec3(0, 0, 8));
  ahead.AddComponent<engine::SphereCollider>(1.0f);
  auto hit = Physics::Of(*w).Raycast(Vec3(0, 0.4f, 0), Vec3(0, 0, 1), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ahead);
  EXPECT_NEAR(hit->distance, 8 - std::sqrt(1 - 0.16f), 1e-2f);
}

TEST(PhysicsRays, TerrainAndMeshAreHit) {
  TestWorld w;
  engine::HeightField field(33, 33, 2.0f);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) field.SetSample(x, z, 0.1f * static_cast<float>(x));  // a slope along x
  GameObject& t = w->CreateObject("Terrain");
  t.SetPosition(Vec3(-10, 1, -10));
  t.AddComponent<engine::Terrain>(std::move(field));
  t.AddComponent<engine::TerrainCollider>();
  GameObject& ramp = w->CreateObject("Ramp");
  ramp.SetPosition(Vec3(100, 0, 0));
  ramp.AddComponent<engine::MeshCollider>(std::vector<Vec3>{{-5, 2, -5}, {5, 2, -5}, {5, 2, 5}, {-5, 2, 5}},
                                          std::vector<std::array<std::uint32_t, 3>>{{0, 1, 2}, {0, 2, 3}});
  Physics& p = Physics::Of(*w);
  // Over sample x = 15 (world x = 20): height 1 + 1.5.
  auto hit = p.Raycast(Vec3(20, 50, 5), Vec3(0, -1, 0), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &t);
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
  hit = p.Raycast(Vec3(-5, 50, 40), Vec3(0, -1, 0), 100);  // sample x = 2.5, z = 25
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.25f, 1e-3f);
  EXPECT_FALSE(p.Raycast(Vec3(-12, 50, 5), Vec3(0, -1, 0), 100)) << "outside the grid";
  hit = p.Raycast(Vec3(101, 50, 1), Vec3(0, -1, 0), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ramp);
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

// A mesh's tree is built once and shared by later meshes of the same triangles: one at another scale is
// its own mesh, and one made after the first is gone still stands where it is.
TEST(PhysicsRays, MeshesMadeAgainOrScaledAreHitWhereTheyStand) {
  TestWorld w;
  const std::vector<Vec3> square{{-5, 2, -5}, {5, 2, -5}, {5, 2, 5}, {-5, 2, 5}};
  const std::vector<std::array<std::uint32_t, 3>> halves{{0, 1, 2}, {0, 2, 3}};
  auto make = [&](const char* name, const Vec3& at, float scale) -> GameObject& {
    GameObject& o = w->CreateObject(name);
    o.SetPosition(at);
    o.SetLocalScale(Vec3(scale));
    o.AddComponent<engine::MeshCollider>(square, halves);
    return o;
  };
  Physics& p = Physics::Of(*w);
  auto heightAt = [&](float x, float z) -> std::optional<float> {
    const auto hit = p.Raycast(Vec3(x, 50, z), Vec3(0, -1, 0), 100);
    return hit ? std::optional<float>(hit->point.y) : std::nullopt;
  };
  GameObject& first = make("First", Vec3(0, 0, 0), 1);
  GameObject& twice = make("Twice", Vec3(100, 0, 0), 2);
  Steps(w, 1);
  EXPECT_NEAR(heightAt(1, 1).value_or(-1), 2.0f, 1e-3f);
  EXPECT_NEAR(heightAt(108, 0).value_or(-1), 4.0f, 1e-3f) << "twice the size, twice as high";
  EXPECT_FALSE(heightAt(7, 0)) << "the first is not as large as the second";
  w->Destroy(first);
  w->Destroy(twice);
  Steps(w, 1);
  EXPECT_FALSE(heightAt(1, 1));
  make("Again", Vec3(0, 0, 20), 1);
  Steps(w, 1);
  EXPECT_NEAR(heightAt(1, 21).value_or(-1), 2.0f, 1e-3f);
  EXPECT_FALSE(heightAt(1, 1));
}

// --- determinism ----------------------------------------------------------------------------------------

TEST(PhysicsDeterminism, SameInputsSamePoses) {
  auto run = [] {
    TestWorld w;
    Ground(*w);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 20; ++i) {
      GameObject& b = w->CreateObject("Box");
      b.SetPosition(Vec3(0.3f * static_cast<float>(i % 3), 1.5f + 1.1f * static_cast<float>(i),
                         0.2f * static_cast<float>(i % 2)));
      b.SetRotation(engine::QuatFromEulerDegrees(Vec3(0, 13.0f * static_cast<float>(i), 0)));
      b.AddComponent<Rigidbody>().mass = 10;
      b.AddComponent<BoxCollider>(Vec3(1, 1, 1));
      boxes.push_back(&b);
    }
    w.Seconds(5, kStep);
    std::vector<Vec3> out;
    for (GameObject* b : boxes) out.push_back(b->Position());
    return out;
  };
  EXPECT_EQ(run(), run());
}

// A hook that switches the other side off mid-delivery: the pair ends at once and nobody is told twice.
class SwitchOffOnEnter : public engine::Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    other.Object().SetActive(false);
  }
  void OnTriggerExit(Collider&) override { ++exits; }
  int enters = 0, exits = 0;
};

TEST(PhysicsTriggers, AHookThatSwitchesTheOtherSideOffEndsThePairOnce) {
  TestWorld w;
  GameObject& gate = w->CreateObject("Gate");
  gate.AddComponent<BoxCollider>(Vec3(6, 4, 6), Vec3(0), true);
  auto& hook = gate.AddComponent<SwitchOffOnEnter>();
  GameObject& a = Mover(*w, "A", Vec3(0, 0, 0));
  GameObject& b = Mover(*w, "B", Vec3(1, 0, 0));
  Steps(w, 3);
  EXPECT_EQ(hook.enters, 2);
  EXPECT_EQ(hook.exits, 2);  // each switched-off car leaves at once
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  // The cars heard their enter (their side comes first or second, but never an exit after leaving).
  for (GameObject* car : {&a, &b}) {
    const auto& events = car->GetComponent<TriggerLog>()->events;
    EXPECT_LE(events.size(), 1u);
    for (const std::string& e : events) EXPECT_EQ(e, "enter Gate");
  }
  EXPECT_EQ(Physics::Of(*w).TriggerContactCount(), 0u);
}

// --- the broadphase pre-query -----------------------------------------------------------------------------

TEST(PhysicsRays, FansCastAgainstGatheredCandidatesHitExactlyWhatThePlainQueryHits) {
  // A dense little town: static boxes (some turned, some on the ignored layer), trigger volumes,
  // kinematic cars with a trigger child, a height field and a dynamic body of two joined boxes.
  TestWorld w;
  engine::Random rng(7);
  {
    engine::World::BuildBatch batch(*w);
    engine::HeightField field(17, 17, 4.0f);
    for (int z = 0; z < 17; ++z)
      for (int x = 0; x < 17; ++x) field.SetSample(x, z, 0.3f * std::sin(0.7f * x) * std::cos(0.5f * z));
    GameObject& t = w->CreateObject("Terrain");
    t.SetPosition(Vec3(-32, -0.5f, -32));
    t.AddComponent<engine::Terrain>(std::move(field));
    t.AddComponent<engine::TerrainCollider>();
    for (int i = 0; i < 300; ++i) {
      GameObject& b = w->CreateObject("Box");
      b.SetPosition(Vec3(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 2.0f), rng.Range(-30.0f, 30.0f)));
      b.SetRotation(engine::QuatFromEulerDegrees(Vec3(0, rng.Range(0.0f, 90.0f), 0)));
      if (i % 7 == 0) b.SetLayer(engine::kLayerIgnoreRaycast);
      b.AddComponent<BoxCollider>(Vec3(rng.Range(0.2f, 3.0f), rng.Range(0.2f, 2.0f), rng.Range(0.2f, 3.0f)),
                                  Vec3(0), i % 5 == 0);
    }
    for (int i = 0; i < 40; ++i) {
      GameObject& car = Mover(*w, "Car", Vec3(rng.Range(-30.0f, 30.0f), 0.7f, rng.Range(-30.0f, 30.0f)));
      GameObject& zone = w->CreateObject("Zone", &car);
      zone.SetLocalPosition(Vec3(0, 0, 3));
      zone.AddComponent<BoxCollider>(Vec3(2, 1, 2), Vec3(0), true);
    }
    GameObject& crate = w->CreateObject("Crate");
    crate.SetPosition(Vec3(0, 1, 0));
    crate.AddComponent<Rigidbody>().useGravity = false;
    crate.AddComponent<BoxCollider>(Vec3(2, 1, 2));
    GameObject& lid = w->CreateObject("Lid", &crate);
    lid.SetLocalPosition(Vec3(0, 1, 0));
    lid.AddComponent<BoxCollider>(Vec3(1, 0.5f, 1));
  }
  Steps(w, 2);
  Physics& p = Physics::Of(*w);
  Physics::RayCandidates candidates;
  int hits = 0, compared = 0;
  for (bool triggers : {true, false}) {
    p.queriesHitTriggers = triggers;
    for (int fan = 0; fan < 400; ++fan) {
      const Vec3 o(rng.Range(-30.0f, 30.0f), rng.Range(0.1f, 2.5f), rng.Range(-30.0f, 30.0f));
      const float heading = rng.Range(0.0f, 360.0f);
      std::vector<Vec3> dirs;
      for (float a : {-30.0f, 0.0f, 30.0f, -90.0f, 90.0f})
        dirs.push_back(engine::QuatFromEulerDegrees(Vec3(rng.Range(-3.0f, 3.0f), heading + a, 0)) *
                       Vec3(0, 0, 1));
      const float reach = 5;
      p.GatherRayCandidates(o - Vec3(reach), o + Vec3(reach), engine::kDefaultRaycastLayers, candidates);
      for (const Vec3& d : dirs) {
        // One ray longer than the gathered box: it falls back to the plain query and must agree too.
        for (float length : {3.0f, reach, 12.0f}) {
          const auto plain = p.Raycast(o, d, length);
          const auto fast = p.Raycast(candidates, o, d, length);
          ++compared;
          ASSERT_EQ(plain.has_value(), fast.has_value()) << "fan " << fan;
          if (!plain) continue;
          ++hits;
          EXPECT_EQ(plain->collider, fast->collider);
          EXPECT_EQ(plain->distance, fast->distance);
          EXPECT_EQ(plain->point, fast->point);
        }
      }
    }
  }
  EXPECT_GT(hits, compared / 5) << "the world is dense enough to test something";
  EXPECT_LT(hits, compared) << "and sparse enough for misses";
}

// --- the layer matrix -----------------------------------------------------------------------------------

TEST(PhysicsLayers, IgnoredLayerPairsNeitherCollideNorTriggerButRaysStillHit) {
  TestWorld w;
  Ground(*w);
  Physics& p = Physics::Of(*w);
  p.IgnoreLayerCollision(8, engine::kLayerDefault);
  EXPECT_TRUE(p.GetIgnoreLayerCollision(engine::kLayerDefault, 8));
  EXPECT_FALSE(p.GetIgnoreLayerCollision(engine::kLayerDefault, 9));
  // A shelf on layer 8 over the ground, and a trigger band on layer 8 the box falls through.
  GameObject& shelf = w->CreateObject("Shelf");
  shelf.SetLayer(8);
  shelf.SetPosition(Vec3(0, 3, 0));
  shelf.AddComponent<BoxCollider>(Vec3(4, 0.2f, 4));
  GameObject& band = Volume(*w, "Band", Vec3(0, 1.5f, 0), Vec3(4, 0.5f, 4));
  band.SetLayer(8);
  GameObject& box = w->CreateObject("Box");
  box.SetPosition(Vec3(0, 5, 0));
  box.AddComponent<Rigidbody>();
  box.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  box.AddComponent<TriggerLog>();
  Steps(w, 150);
  EXPECT_NEAR(box.Position().y, 0.5f, 0.06f) << "fell through the shelf onto the ground";
  EXPECT_TRUE(box.GetComponent<TriggerLog>()->events.empty());
  auto hit = p.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &shelf);

  // Meeting again: a second box lands on the shelf; forbidding the pair again drops the contact made.
  p.IgnoreLayerCollision(8, engine::kLayerDefault, false);
  GameObject& second = w->CreateObject("Second");
  second.SetPosition(Vec3(0, 5, 0));
  second.AddComponent<Rigidbody>();
  second.AddComponent<BoxCollider>(Vec3(1, 1, 1));
  Steps(w, 150);
  EXPECT_NEAR(second.Position().y, 3.6f, 0.06f);
  GameObject& rider = Mover(*w, "Rider", Vec3(1.5f, 1.5f, 0));
  Steps(w, 2);
  EXPECT_EQ(rider.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Band"}));
  p.IgnoreLayerCollision(engine::kLayerDefault, 8);
  Steps(w, 2);
  EXPECT_EQ(rider.GetComponent<TriggerLog>()->events, (std::vector<std::string>{"enter Band", "exit Band"}));
  Steps(w, 100);
  EXPECT_NEAR(second.Position().y, 1.5f, 0.06f) << "the shelf let it drop onto the first box at once";
}
