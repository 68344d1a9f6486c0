// Traffic costs: one frame of N traffic cars driving their loops round the blocks of a City-sized grid
// of streets and buildings, per car, for N = 10, 100 and 1000; and one raw Bullet rayTest of a front
// ray's length in the same world, from the cars' own places, for comparison (a driving car casts seven
// rays a frame: its sweep gathers what stands near once and tests each ray against that alone).
#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BenchRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/Traffic_Cars_Controls.h"

namespace {

// The thread's own CPU time: on a shared machine a long round of a thousand cars is preempted far
// more often than a short round of ten, and wall time would charge that to the big figure.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec));
  }
};
using engine::GameObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kBlock = 80;  // street grid spacing
constexpr int kLines = 9;     // street lines each way: 8 × 8 blocks, 640 m across
constexpr float kLane = 3;    // a lane's middle from the street's middle
constexpr float kKerb = 9;    // half a street with its pavements
constexpr int kBuildingsPerBlock = 8;
constexpr int kPointsPerSide = 8;
constexpr int kCarFramesPerRound = 60000;  // a round: 60 frames of 1000 cars, 6000 of 10

float Line(int i) {
  return (static_cast<float>(i) - (kLines - 1) / 2.0f) * kBlock;
}

struct Town {
  engine::World world;
  std::vector<std::vector<GameObject*>> loops;  // per block: the corners of its clockwise right-lane loop
  std::vector<Traffic_Cars_Controls*> cars;
};

void Build_Blocks(Town& t) {
  engine::World& w = t.world;
  GameObject& ground = w.CreateObject("Ground");
  ground.SetPosition({0, -1, 0});
  ground.AddComponent<engine::BoxCollider>(Vec3(1400, 2, 1400));
  std::uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 1; i < kLines; ++i) {
    for (int k = 1; k < kLines; ++k) {
      const float x0 = Line(i - 1), x1 = Line(i), z0 = Line(k - 1), z1 = Line(k);
      // Buildings round the block's edge, set back behind the pavement.
      const float inner = kBlock - 2 * kKerb;
      for (int b = 0; b < kBuildingsPerBlock; ++b) {
        const int lot = b < 4 ? b : b + 1;  // the middle lot is a yard
        const float lx = x0 + kKerb + inner * (static_cast<float>(lot % 3) + 0.5f) / 3;
        const float lz = z0 + kKerb + inner * (static_cast<float>(lot / 3) + 0.5f) / 3;
        const float h = 9 + next() * 30;
        GameObject& building = w.CreateObject("Building");
        building.SetPosition({lx, h / 2, lz});
        building.AddComponent<engine::BoxCollider>(Vec3(inner / 3 * 0.85f, h, inner / 3 * 0.85f));
      }
      // The loop: the block's four sides in its right-hand lanes, a waypoint every few metres (a car
      // starts on one).
      std::vector<GameObject*> corners;
      const Vec3 c[4] = {Vec3(x0 + kLane, 0, z1 - kLane), Vec3(x1 - kLane, 0, z1 - kLane),
                         Vec3(x1 - kLane, 0, z0 + kLane), Vec3(x0 + kLane, 0, z0 + kLane)};
      for (int side = 0; side < 4; ++side)
        for (int j = 0; j < kPointsPerSide; ++j) {
          GameObject& point = w.CreateObject("Waypoint");
          point.SetPosition(glm::mix(c[side], c[(side + 1) % 4], static_cast<float>(j) / kPointsPerSide));
          corners.push_back(&point);
        }
      t.loops.push_back(std::move(corners));
    }
  }
}

// A car as the scene content builds one: body box and kinematic body on its root (tag "Car"), a trigger
// volume ahead of its bumper on the layer rays ignore, four wheels.
Traffic_Cars_Controls& Build_Car(engine::World& w, const std::vector<GameObject*>& loop, int start) {
  GameObject& root = w.CreateObject("Traffic_Car");
  root.SetTag("Car");
  root.SetPosition(loop.at(static_cast<std::size_t>(start))->Position());
  root.AddComponent<engine::Rigidbody>().isKinematic = true;
  // The body clears the ground by a hand: the broadphase then never pairs it with the ground.
  root.AddComponent<engine::BoxCollider>(Vec3(1.8f, 1.25f, 4.2f), Vec3(0, 0.775f, 0));
  GameObject& sensor = w.CreateObject("Front_Sensor", &root);
  sensor.SetLayer(engine::kLayerIgnoreRaycast);
  sensor.SetLocalPosition({0, 0.9f, 3.4f});
  sensor.AddComponent<engine::BoxCollider>(Vec3(2, 1.2f, 2.5f), Vec3(0), true);
  auto& driver = root.AddComponent<Traffic_Cars_Controls>();
  driver.TCM.Motion_Component.Set(&root);
  for (int i = 0; i < 4; ++i) {
    GameObject& wheel = w.CreateObject("Wheel", &root);
    wheel.SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.33f, i < 2 ? 1.3f : -1.3f});
    driver.TCM.Wheels.push_back(wheel);
  }
  for (GameObject* p : loop) driver.TCM.waypoints.push_back(p);
  driver.currentWaypointIndex = start;
  return driver;
}

// N cars spread evenly over the blocks' loops, each starting on its own waypoint, far enough apart that
// none sees another. The cars are made loop by loop, as the level scenes make them, so a frame's cars
// come in the order of the streets they drive.
void Place_Cars(Town& t, int n) {
  engine::World::BuildBatch batch(t.world);
  const int loops = static_cast<int>(t.loops.size());
  const int perLoop = (n + loops - 1) / loops;
  for (int c = 0; c < n; ++c) {
    const auto& loop = t.loops[static_cast<std::size_t>(c / perLoop)];
    const int points = static_cast<int>(loop.size());
    t.cars.push_back(&Build_Car(t.world, loop, (c % perLoop) * points / perLoop));
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Microseconds of one frame, per car: the mean over a round of frames, the median of several rounds.
// Every round drives the same number of car-frames whatever N (more frames for fewer cars), so that no
// figure rests on a round too short to be measured well.
double Frame_Us_Per_Car(Town& t) {
  for (int i = 0; i < 30; ++i) t.world.RunFrame(kFrame);  // scene start, first steps
  const int cars = static_cast<int>(t.cars.size());
  const int frames = std::max(60, kCarFramesPerRound / cars);
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) t.world.RunFrame(kFrame);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    rounds.push_back(us / frames / cars);
  }
  std::size_t moving = 0;
  for (const Traffic_Cars_Controls* c : t.cars) moving += c->isMoving ? 1 : 0;
  if (moving != t.cars.size())
    fmt::print(stderr, "traffic bench: {} of {} cars stopped (the loops should keep them apart)\n",
               t.cars.size() - moving, t.cars.size());
  return Median(rounds);
}

double Raw_Ray_Us(Town& t) {
  engine::Physics& physics = engine::Physics::Of(t.world);
  btDiscreteDynamicsWorld& bullet = physics.BulletWorld();
  std::vector<std::pair<btVector3, btVector3>> rays;
  for (const Traffic_Cars_Controls* c : t.cars) {
    const GameObject& body = c->Object();
    const Vec3 from = body.Position() + body.Up() * c->raycastOffset;
    const Vec3 to = from + body.Forward() * c->frontStopDistance;
    rays.emplace_back(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
  }
  int sink = 0;
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const auto start = Clock::now();
    for (const auto& [from, to] : rays) {
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // Our objects use their own broadphase groups: a raw query must match every group to see them.
      cb.m_collisionFilterGroup = -1;
      cb.m_collisionFilterMask = -1;
      // Bullet's own ray walk and narrow phase, past the physics world's faster box test.
      bullet.btCollisionWorld::rayTest(from, to, cb);
      sink += cb.hasHit() ? 1 : 0;
    }
    rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                     static_cast<double>(rays.size()));
  }
  if (sink < 0) fmt::print(stderr, "{}\n", sink);
  return Median(rounds);
}

void TrafficBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  double ray = 0;
  for (int n : {10, 100, 1000}) {
    Town town;
    {
      engine::World::BuildBatch batch(town.world);
      Build_Blocks(town);
    }
    Place_Cars(town, n);
    out.push_back({fmt::format("traffic_us_per_car_{}", n), Frame_Us_Per_Car(town), "us"});
    if (n == 1000) ray = Raw_Ray_Us(town);
  }
  out.push_back({"traffic_ray_us", ray, "us"});
  engine::Log::SetEcho(true);
}

const BenchRegistration kTrafficBench("traffic", TrafficBench,
                                      {"traffic_us_per_car_10", "traffic_us_per_car_100",
                                       "traffic_us_per_car_1000", "traffic_ray_us"});

}  // namespace
