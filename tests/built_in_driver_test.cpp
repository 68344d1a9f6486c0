// The built-in driver: following every level's route, slowing for turns and stops, determinism.

#include <gtest/gtest.h>

#include <cmath>

#include "content/level/Level_Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/driver/Built_In_Driver.h"
#include "platform/driver/Drive_Route.h"
#include "platform/driver/Route_Follower.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

using content::Level_Mode;
using Route_Data = content::Level_Route;
using platform::driver::Drive_Command;
using platform::driver::Drive_State;
using platform::driver::Route_Follower;

namespace {

// A plain bicycle model of the bus: enough to check the driver's geometry without the physics.
struct Bicycle {
  // Ground position in metres, yaw in radians from +z toward +x, and forward speed in metres per
  // second.
  float x = 0, z = 0, yaw = 0, v = 0;
  // Speed is updated first, then yaw, then position, so each uses the value just computed. Speed
  // is held at 0 or above, so braking never turns into reversing. Yaw rate is v / 6.5 * tan(steer
  // * 35 degrees): at 6.5 m/s and full steer that is about 0.7 rad/s, and none at a standstill.
  // Positive steer raises yaw, which turns a bus facing +z toward +x.
  void Step(const Drive_Command& c, float dt) {
    const float accel = c.throttle * 1.8f - c.brake * 6.0f - 0.02f * v;
    v = std::max(0.0f, v + accel * dt);
    yaw += v / 6.5f * std::tan(c.steer * glm::radians(35.0f)) * dt;
    x += std::sin(yaw) * v * dt;
    z += std::cos(yaw) * v * dt;
  }
  // Obstacle distance keeps its default, because the model has no physics to sense anything with.
  Drive_State State() const {
    Drive_State s;
    s.position = {x, 0, z};
    s.forward = {std::sin(yaw), 0, std::cos(yaw)};
    s.speed = v;
    return s;
  }
  // A point 6 m ahead of the reference point. Ground points are Vec2 with the world's z in y.
  engine::Vec2 Front() const { return {x + std::sin(yaw) * 6, z + std::cos(yaw) * 6}; }
};

// Turns the offset from the volume's centre into the volume's own axes and compares it with half
// the size; height is ignored and a point exactly on the edge is outside. With yaw 90 degrees the
// local z is rel.x, so a point 3 m along world +x is measured against size.z.
bool Inside(const content::Route_Volume& vol, engine::Vec2 p) {
  const float yaw = glm::radians(vol.yaw);
  const engine::Vec2 rel = p - engine::Vec2(vol.center.x, vol.center.z);
  return std::abs(rel.x * std::cos(yaw) - rel.y * std::sin(yaw)) < vol.size.x / 2 &&
         std::abs(rel.x * std::sin(yaw) + rel.y * std::cos(yaw)) < vol.size.z / 2;
}

// Returns a copy, since the loaded content is a temporary that ends with this statement. A level
// outside the list throws from at().
Route_Data Load_Route(Level_Mode mode, int level) {
  return content::Load_Level_Content(mode).levels.at(static_cast<std::size_t>(level));
}

// worstOffLane is in metres, fastestArrival is the highest speed at which a stop volume was
// entered, and seconds is simulated time.
struct Drive_Run {
  int stopsReached = 0;
  float worstOffLane = 0;
  float fastestArrival = 0;
  double seconds = 0;
};

// Drives the model through both legs; at each stop volume the bus is set on the stop pose.
Drive_Run DriveLevel(const Route_Data& data) {
  // Both legs form one path, with the stops given as distances along it, so a single follower
  // serves the whole level.
  Route_Follower follower(data.JoinedPath(), data.StopDistances());
  Bicycle bus{data.start.position.x, data.start.position.z, glm::radians(data.start.yaw), 0};
  follower.Relocate(bus.State().position);
  Drive_Run run;
  const float dt = 1.0f / 60.0f;
  // At most 300 simulated seconds, 18000 frames. A bus that never arrives ends the loop with
  // stopsReached below 2, which the test then reports.
  for (int frame = 0; frame < 60 * 300 && run.stopsReached < 2; ++frame) {
    bus.Step(follower.Step(bus.State(), dt), dt);
    run.seconds += dt;
    // The follower was stepped with the position before this frame's move, so the distance can
    // include one frame of travel, about 0.2 m at 13 m/s.
    run.worstOffLane = std::max(
        run.worstOffLane, glm::length(engine::Vec2(bus.x, bus.z) - follower.PointAt(follower.Progress())));
    // stopsReached doubles as the index of the next stop; the loop condition keeps it at 0 or 1,
    // so the route needs two stops.
    const auto& stop = data.stops[static_cast<std::size_t>(run.stopsReached)];
    if (Inside(stop.volume, bus.Front())) {
      // Must come before the bus is reset below, which sets its speed to 0.
      run.fastestArrival = std::max(run.fastestArrival, bus.v);
      bus = {stop.pose.position.x, stop.pose.position.z, glm::radians(stop.pose.yaw), 0};
      // The bus has just jumped to the stop pose, so the follower is told its new place before the
      // next step.
      follower.Relocate(bus.State().position);
      ++run.stopsReached;
    }
  }
  return run;
}

}  // namespace

class Driver_On_Level : public ::testing::TestWithParam<std::tuple<Level_Mode, int>> {};

TEST_P(Driver_On_Level, ReachesBothStopsInLane) {
  const auto [mode, level] = GetParam();
  const Drive_Run run = DriveLevel(Load_Route(mode, level));
  EXPECT_EQ(run.stopsReached, 2);
  EXPECT_LT(run.worstOffLane, 2.5f) << "the bus keeps to its lane through every turn";
  EXPECT_LT(run.fastestArrival, 4.5f) << "it rolls into the stop volumes slowly";
  EXPECT_LT(run.seconds, 150.0);
}

// Range leaves out its end, so levels 0 to 4 run in both modes: ten cases.
INSTANTIATE_TEST_SUITE_P(AllLevels, Driver_On_Level,
                         ::testing::Combine(::testing::Values(Level_Mode::City, Level_Mode::Offroad),
                                            ::testing::Range(0, 5)));

TEST(Route_Follower, SlowsForATurnAndForTheStop) {
  // 100 m north, a right angle east, 100 m on; a stop at the end.
  std::vector<engine::Vec2> path{{0, 0}, {0, 100}, {100, 100}};
  // The corner lies at 100 m along the path and the stop at its end, 200 m. The states below are
  // placed by hand, so the test reads the target speed for a place and not how fast a bus could
  // reach it.
  Route_Follower follower(path, {200});
  Drive_State s;
  s.speed = 13;
  s.position = {0, 0, 10};
  follower.Step(s, 1.0 / 60);
  EXPECT_NEAR(follower.TargetSpeed(), 13.0f, 0.01f) << "open road: cruise";
  s.position = {0, 0, 80};
  follower.Step(s, 1.0 / 60);
  EXPECT_LT(follower.TargetSpeed(), 11.0f) << "20 m before the corner: slowing down";
  s.position = {0, 0, 98};
  follower.Step(s, 1.0 / 60);
  EXPECT_LT(follower.TargetSpeed(), 5.0f) << "at the corner: slow";
  // 100 m of the first leg plus 90 m of the second: 190 m along, 10 m before the stop. The bus
  // must now face east, along the second leg.
  s.position = {190, 0, 100};
  s.forward = {1, 0, 0};
  s.speed = 3;
  follower.Step(s, 1.0 / 60);
  EXPECT_LE(follower.TargetSpeed(), 3.0f + 1e-3f) << "near the stop: approach speed";
}

TEST(Route_Follower, SteersTowardTheRoadAndBrakesForAnObstacle) {
  Route_Follower follower({{0, 0}, {0, 200}}, {200});
  Drive_State s;
  s.position = {-4, 0, 20};  // left of the road, facing along it
  s.speed = 8;
  EXPECT_GT(follower.Step(s, 1.0 / 60).steer, 0.05f) << "steers right, back onto the road";
  s.position = {4, 0, 20};
  EXPECT_LT(follower.Step(s, 1.0 / 60).steer, -0.05f);

  // Back on the centre line, so the obstacle is the only thing changed from normal driving.
  s.position = {0, 0, 20};
  s.obstacleDistance = 8;  // closer than the gap it keeps
  const Drive_Command c = follower.Step(s, 1.0 / 60);
  EXPECT_EQ(c.throttle, 0.0f);
  EXPECT_GT(c.brake, 0.9f);
}

TEST(Route_Follower, SameInputsSameCommands) {
  const Route_Data data = Load_Route(Level_Mode::Offroad, 2);
  // Each run builds its own follower and model, and the results are compared exactly, so state
  // carried from one run to the next or a random choice would show up here.
  const Drive_Run a = DriveLevel(data), b = DriveLevel(data);
  EXPECT_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.worstOffLane, b.worstOffLane);
}

// ---- the driver on a real bus: physics, the vehicle controller and a trigger volume

namespace {

// bus and driver point into the world that tw owns and are valid only as long as this object
// lives.
struct Bus_On_Route {
  testing_support::TestWorld tw;
  engine::GameObject* bus = nullptr;
  platform::driver::Built_In_Driver* driver = nullptr;

  Bus_On_Route(Level_Mode mode, int level) {
    engine::World& w = *tw;
    const Route_Data data = Load_Route(mode, level);
    engine::GameObject& ground = w.CreateObject("Ground");
    // The box is 2 m high and centred at -1, which puts its top at height 0.
    ground.SetPosition({0, -1, 0});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(1400, 2, 1400));
    auto& route = w.CreateObject("Route").AddComponent<platform::driver::Drive_Route>();
    route.path = data.JoinedPath();
    route.stops = data.StopDistances();
    for (const auto& stop : data.stops) {
      const std::string tag(content::Tag_Name(stop.volume.tag));
      engine::GameObject& v = w.CreateObject(tag + "_Volume");
      v.SetTag(tag);
      // Keeps the volumes out of ordinary raycasts, so a stop ahead is not taken for an obstacle.
      // They are triggers, so the bus can roll into them.
      v.SetLayer(engine::kLayerIgnoreRaycast);
      v.SetPose(stop.volume.center, glm::angleAxis(glm::radians(stop.volume.yaw), engine::Vec3(0, 1, 0)));
      v.AddComponent<engine::BoxCollider>(stop.volume.size, engine::Vec3(0), true);
    }
    bus = &platform::BuildBus(w, "Bus", {data.start.position, data.start.Rotation()});
    // The new world runs two frames before the driver is looked up. The lookup can give null, and
    // Drive uses the pointer unchecked.
    tw.Frames(2);
    driver = platform::driver::Built_In_Driver::For_Active_Bus(w);
  }
  // Drives until the drive ends; returns the game seconds it took.
  double Drive(std::string tag = {}) {
    // An empty tag means the next stop on the route; a given tag makes the driver go on through
    // other stops until it reaches that one.
    driver->Begin(std::move(tag));
    const double begin = tw->time().time;
    // Gives up after 300 s with the status still Driving, so callers check Status or ArrivedAt
    // afterwards.
    tw.Until([&] { return driver->Status() != platform::driver::Drive_Status::Driving; }, 300);
    return tw->time().time - begin;
  }
};

}  // namespace

TEST(Built_In_Driver, DrivesARealBusIntoTheNextStopVolume) {
  Bus_On_Route run(Level_Mode::City, 0);
  ASSERT_NE(run.driver, nullptr);
  const double seconds = run.Drive();
  EXPECT_EQ(run.driver->Status(), platform::driver::Drive_Status::Arrived) << run.driver->Reason();
  EXPECT_EQ(run.driver->ArrivedAt(), "Mid");
  EXPECT_LT(seconds, 120.0);
  auto* vehicle = run.bus->GetComponent<platform::VehicleController>();
  EXPECT_LT(std::abs(vehicle->Speed()), 5.0f) << "it rolled in slowly";
  EXPECT_EQ(vehicle->CurrentInput().throttle, 0.0f) << "and let go of the controls";
}

TEST(Built_In_Driver, FailsClearlyWithoutARoute) {
  testing_support::TestWorld tw;
  engine::GameObject& ground = tw->CreateObject("Ground");
  ground.AddComponent<engine::BoxCollider>(engine::Vec3(100, 1, 100));
  platform::BuildBus(*tw, "Bus", {{0, 0.6f, 0}});
  tw.Frames(1);
  auto* driver = platform::driver::Built_In_Driver::For_Active_Bus(*tw);
  ASSERT_NE(driver, nullptr);
  driver->Begin();
  // The failure shows right after Begin, with no frame run in between.
  EXPECT_EQ(driver->Status(), platform::driver::Drive_Status::Failed);
  EXPECT_NE(driver->Reason().find("no active route"), std::string::npos);
}

TEST(Built_In_Driver, RightSteerTurnsTheBusToItsRight) {
  // The driver's steering relies on the controller's sign: steer > 0 turns toward the bus's right (+x
  // for a bus facing +z).
  testing_support::TestWorld tw;
  engine::GameObject& ground = tw->CreateObject("Ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>(engine::Vec3(400, 1, 400));
  engine::GameObject& bus = platform::BuildBus(*tw, "Bus");
  auto* vehicle = bus.GetComponent<platform::VehicleController>();
  platform::VehicleInput input;
  input.throttle = 1;
  input.steer = 1;
  // Steers through the Override input with no driver involved, so a wrong sign shows up in the
  // controller itself.
  vehicle->SetInput(platform::VehicleInputSource::Override, input);
  tw.Seconds(4);
  EXPECT_GT(bus.Position().x, 2.0f);
  EXPECT_GT(bus.Forward().x, 0.3f);
}

class Driver_On_Real_Bus : public ::testing::TestWithParam<std::tuple<Level_Mode, int>> {};

TEST_P(Driver_On_Real_Bus, ReachesBothStops) {
  const auto [mode, level] = GetParam();
  Bus_On_Route run(mode, level);
  const Route_Data data = Load_Route(mode, level);
  run.Drive();
  // An assertion and not an expectation: the second leg starts from the middle stop, so going on
  // without reaching it would mean nothing.
  ASSERT_EQ(run.driver->ArrivedAt(), "Mid") << run.driver->Reason();
  // The stop sets the bus on its stop pose; from there the driver takes the second leg.
  auto* body = run.bus->GetComponent<engine::Rigidbody>();
  body->SetPose(data.stops[0].pose.position, data.stops[0].pose.Rotation());
  // Lets the physics take up the new pose before the second drive begins.
  run.tw.Frames(2);
  run.Drive();
  EXPECT_EQ(run.driver->ArrivedAt(), "Finish") << run.driver->Reason();
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Driver_On_Real_Bus,
                         ::testing::Combine(::testing::Values(Level_Mode::City, Level_Mode::Offroad),
                                            ::testing::Range(0, 5)));

TEST(Built_In_Driver, DrivesOnPastTheMiddleStopToAChosenTag) {
  Bus_On_Route run(Level_Mode::Offroad, 1);
  run.Drive("Finish");
  EXPECT_EQ(run.driver->Status(), platform::driver::Drive_Status::Arrived) << run.driver->Reason();
  EXPECT_EQ(run.driver->ArrivedAt(), "Finish");
}

namespace {

// Something standing in the lane `along` metres along the route: a car (a box tagged "Car") or a red
// light's stop line (the same tag, across the lane, on a layer that meets no body).
engine::GameObject& In_Lane(Bus_On_Route& run, Level_Mode mode, int level, float along, bool stopLine) {
  const Route_Data data = Load_Route(mode, level);
  // Used only for its geometry here: it gives the point and direction at a distance along the
  // route and is never stepped.
  platform::driver::Route_Follower line(data.JoinedPath(), data.StopDistances());
  const engine::Vec2 at = line.PointAt(along);
  const engine::Vec2 d = line.DirectionAt(along);
  engine::GameObject& o = run.tw->CreateObject(stopLine ? "Stop_Line" : "Car_Ahead");
  o.SetTag("Car");
  // Height is half the box, so both stand on the ground. atan2(d.x, d.y) is the yaw from +z: a
  // lane running along +x gives 90 degrees.
  o.SetPose({at.x, stopLine ? 1.0f : 0.8f, at.y},
            glm::angleAxis(std::atan2(d.x, d.y), engine::Vec3(0, 1, 0)));
  if (stopLine) {
    // Collisions with all 32 layers are switched off, so the bus cannot bump into the line, while
    // the driver must still notice it and stop.
    constexpr int kStopLineLayer = 8;
    o.SetLayer(kStopLineLayer);
    for (int layer = 0; layer < 32; ++layer)
      engine::Physics::Of(*run.tw).IgnoreLayerCollision(kStopLineLayer, layer);
    o.AddComponent<engine::BoxCollider>(engine::Vec3(6, 2, 0.3f));
  } else {
    o.AddComponent<engine::BoxCollider>(engine::Vec3(2, 1.6f, 4.5f));
  }
  return o;
}

// Measured between the two origins on the ground and not from bumper to bumper, so the limits in
// the tests include part of each body's length.
float GapTo(const Bus_On_Route& run, const engine::GameObject& o) {
  const engine::Vec3 d = run.bus->Position() - o.Position();
  return glm::length(engine::Vec2(d.x, d.z));
}

}  // namespace

TEST(Built_In_Driver, WaitsBehindACarOrARedLightInItsLaneAndGoesOnWhenTheWayClears) {
  for (bool stopLine : {false, true}) {
    SCOPED_TRACE(stopLine ? "a red light's stop line" : "a car");
    // Built anew for each obstacle, so the second pass starts from a fresh world and bus.
    Bus_On_Route run(Level_Mode::City, 3);
    engine::GameObject& obstacle = In_Lane(run, Level_Mode::City, 3, 80, stopLine);
    run.driver->Begin();
    run.tw.Seconds(12);  // shorter than a stall
    ASSERT_EQ(run.driver->Status(), platform::driver::Drive_Status::Driving);
    EXPECT_GT(GapTo(run, obstacle), 8.0f) << "it keeps its distance";
    EXPECT_LT(GapTo(run, obstacle), 25.0f) << "it drove up to it";
    EXPECT_LT(std::abs(run.bus->GetComponent<platform::VehicleController>()->Speed()), 0.5f);
    // The car leaves, or the lamp goes dark (the stop line hangs under it).
    obstacle.SetActive(false);
    run.tw.Until([&] { return run.driver->Status() != platform::driver::Drive_Status::Driving; }, 200);
    EXPECT_EQ(run.driver->ArrivedAt(), "Mid");
    EXPECT_FALSE(engine::Log::HistoryContains("stalled"));
  }
}

TEST(Built_In_Driver, AStallIsLoggedBackedOffFromAndThenPassed) {
  Bus_On_Route run(Level_Mode::City, 3);
  engine::GameObject& car = In_Lane(run, Level_Mode::City, 3, 80, false);
  run.driver->Begin();
  ASSERT_TRUE(run.tw.Until([] { return engine::Log::HistoryContains("stalled 15 s behind Car_Ahead"); }, 60));
  EXPECT_TRUE(engine::Log::HistoryContains("backing off"));
  // The gap at the moment the stall is logged is the baseline; 4 s later it must have grown by
  // more than 2 m. The car stays where it is throughout, so the bus has to get past it to reach
  // the stop.
  const float waited = GapTo(run, car);
  run.tw.Seconds(4);
  EXPECT_GT(GapTo(run, car), waited + 2) << "it backed off";
  ASSERT_TRUE(run.tw.Until([] { return engine::Log::HistoryContains("passing it"); }, 40));
  run.tw.Until([&] { return run.driver->Status() != platform::driver::Drive_Status::Driving; }, 200);
  EXPECT_EQ(run.driver->ArrivedAt(), "Mid") << run.driver->Reason();
  EXPECT_TRUE(engine::Log::HistoryContains("passed Car_Ahead"));
}

TEST(Built_In_Driver, AStandingCarComingTheOtherWayInTheNextLaneDoesNotHoldTheBus) {
  // Where two tracks share their way, a car of the other way's lane stands beside the bus's path, a
  // metre clear of it, nose to nose with the standing bus (its corner ray meets the car): the bus drives
  // past.
  Bus_On_Route run(Level_Mode::City, 3);
  const Route_Data data = Load_Route(Level_Mode::City, 3);
  platform::driver::Route_Follower line(data.JoinedPath(), data.StopDistances());
  constexpr float kAlong = 6;
  const engine::Vec2 at = line.PointAt(kAlong);
  const engine::Vec2 d = line.DirectionAt(kAlong);
  // A quarter turn to the left: heading north (0, 1) gives (-1, 0), west.
  const engine::Vec2 left(-d.y, d.x);
  engine::GameObject& car = run.tw->CreateObject("Oncoming_Car");
  car.SetTag("Car");
  // With a car 1.8 m wide, its near side is 3.4 - 0.9 = 2.5 m from the path.
  const engine::Vec2 p = at + left * 3.4f;
  car.SetPose({p.x, 0.8f, p.y}, glm::angleAxis(std::atan2(-d.x, -d.y), engine::Vec3(0, 1, 0)));
  car.AddComponent<engine::Rigidbody>().isKinematic = true;
  car.AddComponent<engine::BoxCollider>(engine::Vec3(1.8f, 1.4f, 4.2f));
  run.driver->Begin();
  run.tw.Until([&] { return run.driver->Status() != platform::driver::Drive_Status::Driving; }, 200);
  EXPECT_EQ(run.driver->ArrivedAt(), "Mid") << run.driver->Reason();
  // Arriving is not enough, since a bus that waited and then passed would arrive too.
  EXPECT_FALSE(engine::Log::HistoryContains("waiting behind Oncoming_Car"));
}
