// The traffic car driver on a flat plane: one car on its loop, and boxes tagged like the bus or like a
// traffic car that the test moves by hand. A headless world stepped at 60 frames per second.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "world/Traffic_Cars_Controls.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::kFrame;
using testing_support::TestWorld;

namespace {

// A box standing on its origin: a kinematic body the test moves (the bus, another car) or a still wall.
GameObject& Box(engine::World& w, const std::string& name, const std::string& tag, Vec3 at,
                Vec3 size = {2, 2, 2}, bool body = true, int layer = engine::kLayerDefault) {
  GameObject& o = w.CreateObject(name);
  o.SetTag(tag);
  o.SetLayer(layer);
  o.SetPosition(at);
  if (body) o.AddComponent<engine::Rigidbody>().isKinematic = true;
  o.AddComponent<engine::BoxCollider>(size, Vec3(0, size.y / 2, 0));
  return o;
}

class TrafficCar : public testing::Test {
 protected:
  void SetUp() override {
    GameObject& ground = w->CreateObject("Ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(Vec3(400, 1, 400));
  }

  // A car on the loop, the way the scene content builds one: its body is its own root (tag "Car", a
  // kinematic body, a box), with a trigger volume ahead of its bumper on the layer rays ignore and four
  // wheels.
  Traffic_Cars_Controls& Car(const std::vector<Vec3>& loop, int start = 0,
                             const std::function<void(Traffic_Cars_Controls&)>& tune = {}) {
    engine::World::BuildBatch batch(*w);
    GameObject& root = w->CreateObject("Traffic_Car");
    root.SetTag("Car");
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    root.AddComponent<engine::BoxCollider>(Vec3(1.8f, 1.4f, 4.2f), Vec3(0, 0.7f, 0));
    sensor = &w->CreateObject("Front_Sensor", &root);
    sensor->SetLayer(engine::kLayerIgnoreRaycast);
    sensor->SetLocalPosition({0, 0.9f, 3.4f});
    sensor->AddComponent<engine::BoxCollider>(Vec3(2, 1.2f, 2.5f), Vec3(0), true);
    auto& driver = root.AddComponent<Traffic_Cars_Controls>();
    driver.TCM.Motion_Component.Set(&root);
    wheels.clear();
    for (int i = 0; i < 4; ++i) {
      GameObject& wheel = w->CreateObject("Wheel", &root);
      wheel.SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.33f, i < 2 ? 1.3f : -1.3f});
      driver.TCM.Wheels.push_back(wheel);
      wheels.push_back(&wheel);
    }
    GameObject& path = w->CreateObject("Loop");
    for (const Vec3& p : loop) {
      GameObject& point = w->CreateObject("Waypoint", &path);
      point.SetPosition(p);
      driver.TCM.waypoints.push_back(point);
    }
    driver.currentWaypointIndex = start;
    if (tune) tune(driver);
    car = &driver;
    return driver;
  }

  // Steps until the car's isMoving reads `moving`; returns the game time it took (or -1).
  double SecondsUntil(bool moving, double limit = 30) {
    const double from = w->time().time;
    if (!w.Until([&] { return car->isMoving == moving; }, limit)) return -1;
    return w->time().time - from;
  }

  Vec3 CarPosition() const { return car->Object().Position(); }

  TestWorld w;
  Traffic_Cars_Controls* car = nullptr;
  GameObject* sensor = nullptr;
  std::vector<GameObject*> wheels;
};

const std::vector<Vec3> kLongStraight{{0, 0, 0}, {0, 0, 300}};

}  // namespace

// --- the loop -------------------------------------------------------------------------------------------

TEST_F(TrafficCar, StartsOnItsWaypointFacingTheNextOne) {
  struct Case {
    int start;
    Vec3 placed;
    Vec3 facing;
    bool logged;
  } cases[] = {
      {1, {10, 0, 0}, {0, 0, 1}, false},
      {2, {10, 0, 10}, {-0.70710678f, 0, -0.70710678f}, false},  // the last faces the first: it wraps
      {7, {0, 0, 0}, {1, 0, 0}, true},  // an index outside the loop starts from the first waypoint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    engine::Log::MarkHistory();
    Car({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, c.start, [](auto& d) { d.TCM.moveSpeed = 0; });
    w.Frames(1);
    EXPECT_NEAR(glm::distance(CarPosition(), c.placed), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(car->Object().Forward(), c.facing), 1, 1e-4f);
    EXPECT_EQ(engine::Log::HistoryContains("is outside its 3 waypoints; starting from 0"), c.logged);
    w->Destroy(car->Object());
  }
}

TEST_F(TrafficCar, OneWaypointLoopStaysPutWithoutTurningAndSpinsItsWheels) {
  auto& d = Car({{3, 0, 4}});
  car->Object().SetRotation(engine::QuatFromEulerDegrees({0, 40, 0}));
  const engine::Quat wheel0 = wheels[0]->LocalRotation();
  w.Seconds(2);
  EXPECT_TRUE(d.isMoving);
  EXPECT_NEAR(glm::distance(CarPosition(), Vec3(3, 0, 4)), 0, 1e-5f);
  EXPECT_NEAR(engine::YawOf({car->Object().Forward().x, car->Object().Forward().z}), 40, 1e-3f);
  EXPECT_EQ(d.currentWaypointIndex, 0);
  EXPECT_LT(std::abs(glm::dot(wheels[0]->LocalRotation(), wheel0)), 0.9999f);
}

TEST_F(TrafficCar, WheelsTurnAThousandDegreesASecondAtTheDefaultSpeed) {
  Car(kLongStraight);
  w.Frames(1);
  const engine::Quat before = wheels[2]->LocalRotation();
  w.Frames(6);  // 0.1 s: 100 degrees about the wheel's own x axis
  const engine::Quat turned = glm::inverse(before) * wheels[2]->LocalRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 100, 0.05f);
  EXPECT_NEAR(std::abs(glm::axis(turned).x), 1, 1e-3f);
}

TEST_F(TrafficCar, AWaypointIsReachedBelowHalfAUnitBeforeTheMoveAndTheLoopWraps) {
  auto& d = Car({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  std::vector<int> order;
  float step = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    const int index = d.currentWaypointIndex;
    const Vec3 target = d.TCM.waypoints.at(index).Position();
    const Vec3 before = CarPosition();
    w.Frames(1);
    step = std::max(step, glm::distance(before, CarPosition()));
    if (d.currentWaypointIndex != index) {
      // Advanced exactly when the distance measured before this frame's move was below 0.5.
      EXPECT_LT(glm::distance(before, target), 0.5f);
      order.push_back(d.currentWaypointIndex);
    } else {
      EXPECT_GE(glm::distance(before, target), 0.5f);
    }
  }
  EXPECT_NEAR(step, 10.0f / 60.0f, 1e-4f);  // about 0.17 units a frame, never more
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(TrafficCar, AnEmptyLoopIsNeverPlacedNorDriven) {
  auto& d = Car({});
  car->Object().SetPosition({5, 0, 5});
  const std::size_t errors = engine::Log::ErrorCount();
  w.Seconds(1);
  EXPECT_EQ(CarPosition(), Vec3(5, 0, 5));
  EXPECT_TRUE(d.isMoving);
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

// --- sight ----------------------------------------------------------------------------------------------

TEST_F(TrafficCar, TheFrontFanSpansThirtyDegreesEitherSideAndASingleRayLooksStraightAhead) {
  struct Case {
    int rays;
    float bearing;  // degrees right of straight ahead, where a small box tagged "Player" stands
    bool stops;
  } cases[] = {{3, 0, true}, {3, 29, true},  {3, -29, true}, {3, 45, false},
               {1, 0, true}, {1, 25, false}, {2, 29, true},  {2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rays << " rays, bearing " << c.bearing);
    // Near the end of the rays' reach, beyond the car's own trigger volume.
    const Vec3 at = engine::QuatFromEulerDegrees({0, c.bearing, 0}) * Vec3(0, 0, 4.85f);
    GameObject& bus = Box(*w, "Bus", "Player", at, {0.5f, 2, 0.2f});
    Car(kLongStraight, 0, [&](auto& d) {
      d.frontRayCount = c.rays;
      d.useSideRays = false;
    });
    w.Frames(1);
    EXPECT_EQ(!car->isMoving, c.stops);
    EXPECT_EQ(car->CurrentPlayerObstacle(), c.stops ? &bus : nullptr);
    w->Destroy(car->Object());
    w->Destroy(bus);
    w.Frames(1);
  }
}

TEST_F(TrafficCar, TheNearestHitHidesWhatLiesBehindItButTheIgnoredLayerHidesNothing) {
  struct Case {
    std::string wallTag;
    int wallLayer;
    bool stopsForBus;
  } cases[] = {{"Untagged", engine::kLayerDefault, false},
               {"Untagged", engine::kLayerIgnoreRaycast, true},
               {"Car", engine::kLayerDefault, true}};  // a car in front is itself an obstacle
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wallTag + " on layer " + std::to_string(c.wallLayer));
    GameObject& wall = Box(*w, "Wall", c.wallTag, {0, 0, 2.8f}, {3, 2, 0.2f}, false, c.wallLayer);
    GameObject& bus = Box(*w, "Bus", "Player", {0, 0, 4.85f}, {3, 2, 0.2f});
    Car(kLongStraight);
    w.Frames(1);
    EXPECT_EQ(car->CurrentPlayerObstacle() == &bus, c.stopsForBus && c.wallTag != "Car");
    EXPECT_EQ(car->isMoving, !c.stopsForBus);
    w->Destroy(car->Object());
    w->Destroy(wall);
    w->Destroy(bus);
    w.Frames(1);
  }
}

TEST_F(TrafficCar, TheBusAlongsideStopsADrivingCarButAStoppedCarLooksOnlyAhead) {
  // Beside the car and behind its front fan.
  GameObject& bus = Box(*w, "Bus", "Player", {2.5f, 0, -4}, {2, 2.6f, 12});
  auto& d = Car(kLongStraight);
  w.Frames(1);
  EXPECT_FALSE(d.isMoving);
  EXPECT_EQ(d.CurrentPlayerObstacle(), &bus);
  // Standing still, the sweep casts the front fan alone: the bus beside it is not in its way.
  GameObject* player = nullptr;
  GameObject* other = nullptr;
  EXPECT_FALSE(d.CheckForObstaclesAllAround(player, other));
  d.isMoving = true;
  EXPECT_TRUE(d.CheckForObstaclesAllAround(player, other));
  EXPECT_EQ(player, &bus);
  d.isMoving = false;
  // So the revive that the first check starts (the bus seen far from where the car last looked) finds
  // the way ahead clear and the car drives on with the bus still beside it.
  const double waited = SecondsUntil(true, 6);
  EXPECT_GE(waited, 4.0);
  EXPECT_LE(waited, 4.5 + 2 * kFrame);
  EXPECT_EQ(glm::distance(bus.Position(), Vec3(2.5f, 0, -4)), 0);
}

// --- driving on -----------------------------------------------------------------------------------------

TEST_F(TrafficCar, AStoppedCarDrivesOnFourSecondsAfterACheckSawTheBusGoOrVanish) {
  struct Case {
    std::string how;
    std::string tag;
    std::function<void(GameObject&)> go;
  } cases[] = {
      {"drives away", "Player",
       [](GameObject& b) {
         b.SetPosition({30, 0, 30});
       }},
      {"is switched off", "Player", [](GameObject& b) { b.SetActive(false); }},
      {"is destroyed", "Player", [](GameObject& b) { b.GetWorld().Destroy(b); }},
      // A stop line tagged like a car that goes dark counts as moved: the car's queue at a red light.
      {"goes dark", "Car", [](GameObject& b) { b.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject& bus = Box(*w, "Bus", c.tag, {0, 0, 6}, {3, 2, 1});
    const engine::Ref<GameObject> busLeft(bus);  // reads as missing once the bus is destroyed and freed
    auto& d = Car(kLongStraight);
    ASSERT_GE(SecondsUntil(false, 1), 0);
    const Vec3 stoppedAt = CarPosition();
    // Long enough for the revive of the first check (which compares with where the car last looked)
    // to have failed: the bus still stands in the way.
    w.Seconds(6);
    EXPECT_FALSE(d.isMoving) << "a bus that stands still keeps the car waiting";
    EXPECT_TRUE(d.isCheckingMovement);
    c.go(bus);
    const double waited = SecondsUntil(true, 10);
    EXPECT_GE(waited, 4.0);
    EXPECT_LE(waited, 4.0 + 0.5 + 2 * kFrame);
    EXPECT_FALSE(d.isCheckingMovement);
    EXPECT_EQ(d.CurrentPlayerObstacle(), nullptr);
    EXPECT_EQ(d.CurrentCarObstacle(), nullptr);
    EXPECT_EQ(CarPosition(), stoppedAt);
    w.Frames(2);
    EXPECT_GT(CarPosition().z, stoppedAt.z);
    w->Destroy(car->Object());
    if (busLeft) w->Destroy(*busLeft);
    w.Frames(1);
  }
}

TEST_F(TrafficCar, ARecordedBusMustMoveATenthOfAUnitBetweenChecksToCount) {
  struct Case {
    float speed;  // units per second the bus creeps backwards, beside the stopped car
    bool drivesOn;
  } cases[] = {{0.1f, false}, {0.4f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    GameObject& bus = Box(*w, "Bus", "Player", {2.5f, 0, -13}, {2, 2.6f, 30});
    auto& d = Car(kLongStraight);
    w.Frames(1);
    ASSERT_FALSE(d.isMoving);
    // The first check compares with where the car last looked (nowhere yet): its revive lets the car
    // roll on one frame, and the side rays stop it again at once. From then on each check measures the
    // bus's creep since the one before.
    ASSERT_GE(SecondsUntil(true, 6), 0);
    ASSERT_GE(SecondsUntil(false, 1), 0);
    bool drove = false;
    for (int frame = 0; frame < 60 * 8 && !drove; ++frame) {
      bus.SetPosition(bus.Position() - Vec3(0, 0, c.speed * static_cast<float>(kFrame)));
      w.Frames(1);
      drove = d.isMoving;
    }
    EXPECT_EQ(drove, c.drivesOn);
    w->Destroy(car->Object());
    w->Destroy(bus);
    w.Frames(1);
  }
}

TEST_F(TrafficCar, AQueueDrainsWhenTheCarInFrontDrivesOn) {
  // The car in front is stopped by hand; the car behind stops by sight and follows once it has gone.
  auto& front = Car(kLongStraight);
  front.Object().SetName("Front_Car");
  front.StopCar();
  auto& rear = Car({{0, 0, -12}, {0, 0, 300}});
  rear.Object().SetName("Rear_Car");
  EXPECT_GE(SecondsUntil(false, 2), 0);
  EXPECT_EQ(rear.CurrentCarObstacle(), &front.Object());
  // The periodic check revives the front car (nothing recorded counts as moved) about 4 s later.
  w.Until([&] { return front.isMoving; }, 6);
  ASSERT_TRUE(front.isMoving);
  const double waited = SecondsUntil(true, 10);
  EXPECT_GE(waited, 4.0);
  EXPECT_LE(waited, 5.0);
  EXPECT_TRUE(front.isMoving);
}

TEST_F(TrafficCar, StopCarLastsOnlyUntilThePeriodicCheckStartsARevive) {
  auto& d = Car(kLongStraight);
  w.Frames(3);
  d.StopCar();
  EXPECT_FALSE(d.isCheckingMovement) << "StopCar starts no movement check";
  const double waited = SecondsUntil(true, 10);
  EXPECT_GE(waited, 4.0);
  EXPECT_LE(waited, 4.5 + 2 * kFrame);
}

TEST_F(TrafficCar, SeveralRevivesPendAtOnceWhileTheWayAheadStaysBlocked) {
  auto& d = Car(kLongStraight);
  w.Frames(1);
  d.StopCar();
  // Within the front rays' reach, clear of the car's own trigger volume.
  GameObject& blocker = Box(*w, "Parked", "Car", {0, 0, 5.0f}, {3, 2, 0.2f});
  w.Seconds(6);
  // The periodic check starts one every 0.5 s; each looks ahead after its 4 s, sees the car and gives up.
  EXPECT_FALSE(d.isMoving);
  EXPECT_GE(w->sequences().RunningCountOf(d), 7u);
  EXPECT_EQ(d.CurrentCarObstacle(), nullptr) << "a revive that fails records nothing";
  blocker.SetActive(false);
  EXPECT_GE(SecondsUntil(true, 1), 0);
}

TEST_F(TrafficCar, DeactivationStopsItsSequencesAndLeavesIsCheckingMovementSet) {
  GameObject& bus = Box(*w, "Bus", "Player", {0, 0, 6}, {3, 2, 1});
  auto& d = Car(kLongStraight);
  ASSERT_GE(SecondsUntil(false, 1), 0);
  const Vec3 stoppedAt = CarPosition();
  ASSERT_TRUE(d.isCheckingMovement);
  d.Object().SetActive(false);
  EXPECT_EQ(w->sequences().RunningCountOf(d), 0u);
  w.Seconds(1);
  d.Object().SetActive(true);
  EXPECT_TRUE(d.isCheckingMovement);
  EXPECT_FALSE(d.isMoving);
  w.Seconds(5);
  EXPECT_EQ(CarPosition(), stoppedAt) << "activation does not run the scene-start step again";
  EXPECT_TRUE(d.isCheckingMovement) << "only a revive's success or StartCar clears it";
  // The periodic check still revives it once the bus has gone.
  bus.SetActive(false);
  const double waited = SecondsUntil(true, 10);
  EXPECT_GE(waited, 4.0);
  EXPECT_LE(waited, 4.5 + 2 * kFrame);
}

TEST_F(TrafficCar, MissingOrInactiveObstaclesCountAsMoved) {
  auto& d = Car(kLongStraight, 0, [](auto& c) { c.TCM.moveSpeed = 0; });
  GameObject& bus = w->CreateObject("Bus");
  bus.SetPosition({1, 0, 0});
  GameObject& other = w->CreateObject("Other_Car");
  other.SetPosition({0, 0, 2});
  w.Frames(1);
  EXPECT_TRUE(d.CheckIfObstaclesMoved(nullptr, nullptr));
  EXPECT_TRUE(d.CheckIfObstaclesMoved(&bus, nullptr)) << "first look: from zero to where it stands";
  EXPECT_FALSE(d.CheckIfObstaclesMoved(&bus, nullptr));
  bus.SetPosition(bus.Position() + Vec3(0.05f, 0, 0));
  EXPECT_FALSE(d.CheckIfObstaclesMoved(&bus, nullptr));
  bus.SetPosition(bus.Position() + Vec3(0.12f, 0, 0));
  EXPECT_TRUE(d.CheckIfObstaclesMoved(&bus, nullptr));
  bus.SetPosition(bus.Position() + Vec3(1, 0, 0));
  EXPECT_TRUE(d.CheckIfObstaclesMoved(&bus, &other)) << "both moved: the car from zero";
  EXPECT_FALSE(d.CheckIfObstaclesMoved(&bus, &other));
  bus.SetPosition(bus.Position() + Vec3(1, 0, 0));
  EXPECT_FALSE(d.CheckIfObstaclesMoved(&bus, &other)) << "both must have moved";
  EXPECT_FALSE(d.CheckIfObstaclesMoved(&bus, &other)) << "the bus's move was taken by the call before";
  other.SetActive(false);
  bus.SetActive(false);
  EXPECT_TRUE(d.CheckIfObstaclesMoved(&bus, &other));
}

// --- holds ----------------------------------------------------------------------------------------------

TEST_F(TrafficCar, AHoldIsReleasedFourSecondsAfterTheLastHolderLeaves) {
  auto& d = Car(kLongStraight, 0, [](auto& c) {
    c.useFrontRays = false;
    c.useSideRays = false;
  });
  w.Frames(1);
  GameObject& bus = Box(*w, "Bus", "Player", CarPosition() + Vec3(0, 0, 4), {1, 1.5f, 1});
  EXPECT_GE(SecondsUntil(false, 0.5), 0);
  EXPECT_TRUE(d.isStoppedByPlayer);
  EXPECT_FALSE(d.isCheckingMovement) << "a hold records nothing and starts no movement check";
  EXPECT_EQ(d.CurrentPlayerObstacle(), nullptr);
  w.Seconds(6);
  EXPECT_FALSE(d.isMoving) << "held: the periodic check's revives find it held";
  bus.SetPosition({30, 0, 0});
  EXPECT_FALSE(w.Until([&] { return d.isMoving; }, 3.9));
  EXPECT_FALSE(d.isStoppedByPlayer);
  EXPECT_GE(SecondsUntil(true, 1), 0);
}

TEST_F(TrafficCar, TwoHoldersOfOneKindReleaseTheHoldWhenTheFirstLeaves) {
  auto& d = Car(kLongStraight, 0, [](auto& c) {
    c.useFrontRays = false;
    c.useSideRays = false;
    c.TCM.moveSpeed = 0;
  });
  GameObject& first = Box(*w, "Car_A", "Car", {-0.5f, 0, 3.4f}, {0.6f, 1.5f, 0.6f});
  Box(*w, "Car_B", "Car", {0.5f, 0, 3.4f}, {0.6f, 1.5f, 0.6f});
  Box(*w, "Sign", "Untagged", {0, 0, 4.2f}, {0.6f, 1.5f, 0.6f});
  EXPECT_GE(SecondsUntil(false, 0.5), 0);
  EXPECT_TRUE(d.isStoppedByCar);
  EXPECT_FALSE(d.isStoppedByPlayer);
  first.SetPosition({30, 0, 0});
  w.Frames(3);
  EXPECT_FALSE(d.isStoppedByCar) << "a plain flag, not a count";
  const double waited = SecondsUntil(true, 6);
  EXPECT_GE(waited, 3.9);
}

// --- hit sounds -----------------------------------------------------------------------------------------

namespace {
struct PlayedClips final : engine::AudioBackend {
  std::vector<std::string> played;
  void OnPlay(engine::VoiceId, const engine::AudioClipPtr& clip, const engine::VoiceParams&) override {
    played.push_back(clip->name);
  }
  void OnChange(engine::VoiceId, const engine::VoiceParams&) override {}
  void OnStop(engine::VoiceId) override {}
  void OnListenerVolume(float) override {}
};
}  // namespace

TEST_F(TrafficCar, AHitSoundNeverPlaysTwiceInARowAndTheFirstIsNeverTheFirstClip) {
  auto backend = std::make_shared<PlayedClips>();
  engine::AudioBackend::Install(*w, backend);
  auto& d = Car(kLongStraight);
  d.PlayRandomHitSound();  // no source yet: nothing, and no error
  auto& source = d.Object().AddComponent<engine::AudioSource>();
  d.audioSource.Set(&source);
  d.PlayRandomHitSound();  // no clips: nothing
  EXPECT_TRUE(backend->played.empty());
  for (const char* name : {"Hit_0", "Hit_1", "Hit_2"})
    d.hitSounds.push_back(engine::AudioClip::Make(name, "brake_hiss", 0.3));
  for (int seed = 1; seed <= 20; ++seed) {
    w->random().Seed(static_cast<std::uint64_t>(seed));
    auto& fresh = Car(kLongStraight);
    fresh.audioSource.Set(&source);
    fresh.hitSounds = d.hitSounds;
    backend->played.clear();
    fresh.PlayRandomHitSound();
    ASSERT_EQ(backend->played.size(), 1u);
    EXPECT_NE(backend->played[0], "Hit_0");
    for (int i = 0; i < 30; ++i) fresh.PlayRandomHitSound();
    for (std::size_t i = 1; i < backend->played.size(); ++i)
      EXPECT_NE(backend->played[i], backend->played[i - 1]);
    w->Destroy(fresh.Object());
  }
  d.hitSounds.resize(1);
  backend->played.clear();
  d.PlayRandomHitSound();
  d.PlayRandomHitSound();
  EXPECT_EQ(backend->played, (std::vector<std::string>{"Hit_0", "Hit_0"}));
}

// The car is moved once a frame; slow frames (a tenth or a quarter of a second, many physics steps
// each) must not turn its push into a shove: a 12 t bus standing in its way is pushed off no faster
// than at 60 frames a second, under twice the car's own 10 units a second.
class TrafficCarFrames : public TrafficCar, public testing::WithParamInterface<double> {};

TEST_P(TrafficCarFrames, ABusInItsWayIsPushedNoHarderWhenFramesAreSlow) {
  const double frame = GetParam();
  Car(kLongStraight);
  // Untagged, the car's rays do not take it for the bus: as a bus come in from the side at a junction,
  // it is driven into.
  GameObject& bus = w->CreateObject("Bus");
  bus.SetPosition({0, 0.1f, 12});
  auto& body = bus.AddComponent<engine::Rigidbody>();
  body.mass = 12000;
  bus.AddComponent<engine::BoxCollider>(Vec3(2.5f, 2.6f, 12), Vec3(0, 1.3f, 0));
  float fastest = 0;
  for (double t = 0; t < 4; t += frame) {
    w.Frames(1, frame);
    fastest = std::max(fastest, glm::length(body.velocity()));
  }
  EXPECT_GT(fastest, 1.0f);  // it was hit
  EXPECT_LT(fastest, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, TrafficCarFrames, testing::Values(kFrame, 0.1, 0.25));
