// Physics costs: a ray through our query layer against raw Bullet rayTest on the same world of 1,000
// static boxes, one fixed step with the bus and 100 kinematic traffic cars, and one fixed step of the
// City level's static world with the bus driving against Bullet's step alone.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchRegistry.h"
#include "content/Scene_Registry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Scene_List.h"

namespace {

using Clock = std::chrono::steady_clock;

// A small deterministic generator, so every run casts the same rays.
struct Lcg {
  std::uint64_t s = 12345;
  float Next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((s >> 33) & 0xffffff) / static_cast<float>(0xffffff);
  }
};

struct Ray {
  engine::Vec3 from, dir;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void RayBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  engine::World world;
  Lcg rng;
  {
    engine::World::BuildBatch batch(world);
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject& box = world.CreateObject("Box");
      box.SetPosition(engine::Vec3(rng.Next() * 300 - 150, rng.Next() * 4, rng.Next() * 300 - 150));
      box.SetRotation(engine::QuatFromEulerDegrees(engine::Vec3(0, rng.Next() * 360, 0)));
      box.AddComponent<engine::BoxCollider>(
          engine::Vec3(1 + rng.Next() * 3, 1 + rng.Next() * 3, 1 + rng.Next() * 3));
    }
  }
  engine::Physics& physics = engine::Physics::Of(world);
  physics.Flush();
  world.RunFrame(0.02);
  std::vector<Ray> rays(4000);
  for (Ray& r : rays) {
    r.from = engine::Vec3(rng.Next() * 300 - 150, 0.5f + rng.Next() * 3, rng.Next() * 300 - 150);
    const float a = rng.Next() * 6.2831853f;
    r.dir = engine::Vec3(std::sin(a), 0, std::cos(a));
  }
  constexpr float kLength = 100;
  btDiscreteDynamicsWorld& bullet = physics.BulletWorld();
  int sink = 0;
  auto ours = [&] {
    const auto start = Clock::now();
    for (const Ray& r : rays) sink += physics.Raycast(r.from, r.dir, kLength) ? 1 : 0;
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(rays.size());
  };
  auto raw = [&] {
    const auto start = Clock::now();
    for (const Ray& r : rays) {
      const btVector3 from(r.from.x, r.from.y, r.from.z);
      const engine::Vec3 e = r.from + r.dir * kLength;
      const btVector3 to(e.x, e.y, e.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // Our objects use their own broadphase groups: a raw query must match every group to see them.
      cb.m_collisionFilterGroup = -1;
      cb.m_collisionFilterMask = -1;
      // Bullet's own ray walk and narrow phase, past the world's faster box test.
      bullet.btCollisionWorld::rayTest(from, to, cb);
      sink += cb.hasHit() ? 1 : 0;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(rays.size());
  };
  // Interleaved rounds, so both see the same machine load; the medians are compared.
  // The ratio is the median of the paired rounds' ratios, which a busy machine disturbs least.
  std::vector<double> a, b, ratio;
  for (int round = 0; round < 21; ++round) {
    const bool oursFirst = round % 2 == 0;
    const double x = oursFirst ? ours() : raw();
    const double y = oursFirst ? raw() : ours();
    a.push_back(oursFirst ? x : y);
    b.push_back(oursFirst ? y : x);
    ratio.push_back(a.back() / b.back());
  }
  out.push_back({"ray_ns_ours", Median(a), "ns"});
  out.push_back({"ray_ns_bullet", Median(b), "ns"});
  out.push_back({"ray_ratio", Median(ratio), "x"});
  if (sink < 0) out.push_back({"ray_sink", static_cast<double>(sink), ""});
  engine::Log::SetEcho(true);
}

void StepBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  engine::WorldDef def;
  def.fixedStep = 0.02;
  engine::World world(def);
  std::vector<engine::GameObject*> cars;
  {
    engine::World::BuildBatch batch(world);
    engine::GameObject& ground = world.CreateObject("Ground");
    ground.SetPosition(engine::Vec3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(1000, 1, 1000));
    platform::BuildBus(world, "Bus");
    for (int i = 0; i < 100; ++i) {
      engine::GameObject& car = world.CreateObject("Car");
      car.SetTag("Car");
      car.SetPosition(engine::Vec3(20.0f * static_cast<float>(i % 10) - 100, 0.8f,
                                   20.0f * static_cast<float>(i / 10) + 20));
      car.AddComponent<engine::Rigidbody>().isKinematic = true;
      car.AddComponent<engine::BoxCollider>(engine::Vec3(1.8f, 1.4f, 4.2f));
      engine::GameObject& zone = world.CreateObject("Front_Zone", &car);
      zone.SetLocalPosition(engine::Vec3(0, 0, 4));
      zone.AddComponent<engine::BoxCollider>(engine::Vec3(2.5f, 2, 4), engine::Vec3(0), true);
      cars.push_back(&car);
    }
  }
  auto* bus = platform::VehicleController::Active(world);
  bus->SetInput(platform::VehicleInputSource::Override, {1, 0.3f, 0, false});
  for (int i = 0; i < 50; ++i) world.RunFrame(0.02);
  std::vector<double> samples;
  for (int frame = 0; frame < 1500; ++frame) {
    // The traffic drives: each car moves along its own line.
    for (std::size_t i = 0; i < cars.size(); ++i) {
      engine::GameObject& car = *cars[i];
      car.SetPosition(car.Position() + engine::Vec3(0, 0, (i % 2 ? 0.2f : -0.2f)));
    }
    const auto start = Clock::now();
    world.RunFrame(0.02);  // exactly one fixed step
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  out.push_back({"step_us", Median(samples), "us"});
  engine::Log::SetEcho(true);
}

// One fixed step of the City level's world at its opening (373 colliders, the bus the only body) with
// the bus driving, against Bullet's own stepSimulation alone on the same world, in turns so both see
// the same load of the machine. What the physics module adds around Bullet is the difference: poses
// in for what moved, drag, poses out for what Bullet moved, the trigger contacts.
void StaticWorldStepBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  engine::World world;
  content::RegisterGameScenes(world.scenes());
  world.LoadImmediately(world.scenes().IndexOf(Scene_List::City));
  for (int i = 0; i < 60; ++i) world.RunFrame(0.02);
  auto* bus = platform::VehicleController::Active(world);
  engine::Physics* physics = engine::Physics::Find(world);
  if (!bus || !physics) {
    std::fprintf(stderr, "static step bench skipped: the City level has no bus\n");
    engine::Log::SetEcho(true);
    return;
  }
  // The level holds the bus at its opening: let go of it, and drive on a slow curve.
  auto* rb = bus->Object().GetComponent<engine::Rigidbody>();
  rb->drag = 0;
  rb->isKinematic = false;
  bus->SetInput(platform::VehicleInputSource::Override, {0.6f, 0.2f, 0, false});
  for (int i = 0; i < 100; ++i) world.RunFrame(0.02);
  btDiscreteDynamicsWorld& bullet = physics->BulletWorld();
  constexpr double kStep = 0.02;
  std::vector<double> ours, raw, ratio;
  for (int round = 0; round < 600; ++round) {
    // The controller's own step (engine force, steering) between the measured ones, as in a frame.
    world.RunFrame(kStep);
    auto start = Clock::now();
    physics->Step(kStep);
    physics->DeliverEvents();
    const double a = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    start = Clock::now();
    bullet.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    const double b = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    ours.push_back(a);
    raw.push_back(b);
    ratio.push_back(a / b);
  }
  out.push_back({"step_us_static_373", Median(ours), "us"});
  out.push_back({"step_us_bullet", Median(raw), "us"});
  out.push_back({"step_static_ratio", Median(ratio), "x"});
  engine::Log::SetEcho(true);
}

const BenchRegistration kRayBench("ray", RayBench, {"ray_ns_ours", "ray_ns_bullet", "ray_ratio"});
const BenchRegistration kStepBench("physics_step", StepBench, {"step_us"});
const BenchRegistration kStaticStepBench("static_step", StaticWorldStepBench,
                                         {"step_us_static_373", "step_us_bullet", "step_static_ratio"});

}  // namespace
