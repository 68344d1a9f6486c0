// The bus on Bullet's raycast vehicle: speed, reverse, steering, slopes, drag, determinism; the control
// type; the camera rig; the minimap route.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Scene_Registry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/driver/Drive_Route.h"
#include "platform/driver/Route_Follower.h"
#include "platform/minimap/Ground_Path.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/Speedometer.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Level_Fixture.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using platform::VehicleController;
using platform::VehicleInput;
using platform::VehicleInputSource;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;

void FlatGround(engine::World& w) {
  GameObject& g = w.CreateObject("Ground");
  g.SetPosition(Vec3(0, -0.5f, 0));
  g.AddComponent<engine::BoxCollider>(Vec3(2000, 1, 2000));
}

struct Bus {
  GameObject* object;
  VehicleController* vc;
  Rigidbody* rb;
};

Bus MakeBus(engine::World& w, const Vec3& at = Vec3(0, 0.3f, 0)) {
  platform::BusDef def;
  def.position = at;
  GameObject& o = platform::BuildBus(w, "Bus", def);
  return {&o, o.GetComponent<VehicleController>(), o.GetComponent<Rigidbody>()};
}

void Hold(Bus& bus, float throttle, float steer = 0, float brake = 0) {
  bus.vc->SetInput(VehicleInputSource::Override, VehicleInput{throttle, steer, brake, false});
}

float Heading(const GameObject& o) {
  const Vec3 f = o.Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(Vehicle, SettlesOnItsWheels) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(2, kStep);
  EXPECT_EQ(bus.vc->WheelCount(), 4);
  EXPECT_EQ(bus.vc->WheelsInContact(), 4);
  EXPECT_NEAR(bus.object->Position().y, 0.3f, 0.3f);
  EXPECT_LT(std::abs(bus.vc->Speed()), 0.05f);
  EXPECT_NEAR(glm::dot(bus.object->Up(), Vec3(0, 1, 0)), 1, 1e-3f);
}

TEST(Vehicle, FullThrottleReachesSpeedUnderTheTop) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  Hold(bus, 1);
  w.Seconds(10, kStep);
  EXPECT_GT(bus.vc->SpeedKmh(), 35);
  EXPECT_GT(bus.object->Position().z, 40);
  w.Seconds(30, kStep);
  EXPECT_LE(bus.vc->SpeedKmh(), bus.vc->topSpeedKmh + 1);
  EXPECT_GT(bus.vc->SpeedKmh(), bus.vc->topSpeedKmh - 8);
  EXPECT_NEAR(bus.object->Position().x, 0, 0.5f);  // straight
  EXPECT_GT(bus.vc->Revs(), 0.7f);
}

// The dashboard's readout follows the bus being driven, in whole km/h, backing up too.
TEST(Vehicle, SpeedometerShowsTheDrivenBusInKilometresPerHour) {
  TestWorld w;
  FlatGround(*w);
  GameObject& dash = w->CreateObject("Speedometer");
  auto& readout = dash.AddComponent<engine::ui::Text>();
  dash.AddComponent<platform::Speedometer>().readout.Set(&readout);
  w.Frames(1);
  EXPECT_EQ(readout.text, "0 km/h") << "no bus driven";
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  Hold(bus, 1);
  w.Seconds(6, kStep);
  EXPECT_EQ(readout.text, std::to_string(static_cast<int>(std::lround(bus.vc->SpeedKmh()))) + " km/h");
  EXPECT_GT(bus.vc->SpeedKmh(), 15);
  Hold(bus, 0, 0, 1);
  w.Seconds(6, kStep);
  Hold(bus, -1);
  w.Seconds(4, kStep);
  ASSERT_LT(bus.vc->SpeedKmh(), -3);
  EXPECT_EQ(readout.text, std::to_string(static_cast<int>(std::lround(-bus.vc->SpeedKmh()))) + " km/h");
}

TEST(Vehicle, BacksUpInReverse) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  Hold(bus, -1);
  w.Seconds(6, kStep);
  EXPECT_EQ(bus.vc->CurrentGear(), platform::Gear::Reverse);
  EXPECT_LT(bus.vc->Speed(), -2);
  EXPECT_LT(bus.object->Position().z, -5);
  EXPECT_GE(bus.vc->SpeedKmh(), -bus.vc->reverseTopSpeedKmh - 1);
  // Forward again: it brakes to a stop first, then drives.
  Hold(bus, 1);
  w.Seconds(8, kStep);
  EXPECT_EQ(bus.vc->CurrentGear(), platform::Gear::Drive);
  EXPECT_GT(bus.vc->Speed(), 2);
}

TEST(Vehicle, TurnsWhenSteeredAndSteeringTightensWithSpeed) {
  for (const float steer : {1.0f, -1.0f}) {
    TestWorld w;
    FlatGround(*w);
    Bus bus = MakeBus(*w);
    w.Seconds(1, kStep);
    Hold(bus, 0.6f, steer);
    w.Seconds(4, kStep);
    const float heading = Heading(*bus.object);
    // Steering right (+1) turns the heading toward +X (clockwise seen from above).
    if (steer > 0)
      EXPECT_GT(heading, 20);
    else
      EXPECT_LT(heading, -20);
  }
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  Hold(bus, 0, 1);
  w.Seconds(1, kStep);
  const float atRest = bus.vc->SteerAngle();
  bus.rb->SetVelocity(bus.object->Forward() * 20.0f);
  Hold(bus, 1, 1);
  w.Seconds(1, kStep);
  EXPECT_GT(atRest, 25);
  EXPECT_LT(bus.vc->SteerAngle(), atRest * 0.6f);
}

TEST(Vehicle, ClimbsAGentleTerrainSlope) {
  TestWorld w;
  // 5 % up along +z from z = 40 onward.
  engine::HeightField field(65, 129, 2.0f);
  for (int z = 0; z < 129; ++z)
    for (int x = 0; x < 65; ++x)
      field.SetSample(x, z, std::max(0.0f, (static_cast<float>(z) * 2 - 40) * 0.05f));
  GameObject& t = w->CreateObject("Terrain");
  t.SetPosition(Vec3(-64, 0, -20));
  t.AddComponent<engine::Terrain>(std::move(field));
  t.AddComponent<engine::TerrainCollider>();
  Bus bus = MakeBus(*w, Vec3(0, 0.4f, 0));
  w.Seconds(1, kStep);
  EXPECT_EQ(bus.vc->WheelsInContact(), 4);
  Hold(bus, 1);
  w.Seconds(20, kStep);
  EXPECT_GT(bus.object->Position().z, 100);
  EXPECT_GT(bus.object->Position().y, 3);
  EXPECT_GT(bus.vc->SpeedKmh(), 20);
  EXPECT_EQ(bus.vc->WheelsInContact(), 4);
}

TEST(Vehicle, TriggerPadsDoNotTakeWheelContact) {
  TestWorld w;
  FlatGround(*w);
  GameObject& pad = w->CreateObject("Pad");
  pad.SetPosition(Vec3(0, 0.2f, 0));
  pad.AddComponent<engine::BoxCollider>(Vec3(10, 0.4f, 20), Vec3(0), true);
  Bus bus = MakeBus(*w);
  w.Seconds(2, kStep);
  EXPECT_EQ(bus.vc->WheelsInContact(), 4);
  EXPECT_NEAR(bus.object->Position().y, 0.3f, 0.3f);  // on the ground, not on the pad
}

TEST(Vehicle, DragHoldsTheBusOrBarelySlowsIt) {
  struct Case {
    float drag;
    bool stops;
  };
  for (const Case c : {Case{100, true}, Case{0.05f, false}}) {
    TestWorld w;
    FlatGround(*w);
    Bus bus = MakeBus(*w);
    w.Seconds(1, kStep);
    bus.rb->SetVelocity(bus.object->Forward() * 15.0f);
    bus.rb->drag = c.drag;
    w.Seconds(0.5, kStep);
    if (c.stops)
      EXPECT_LT(std::abs(bus.vc->Speed()), 0.1f);
    else
      EXPECT_GT(bus.vc->Speed(), 14);
  }
}

TEST(Vehicle, KinematicBusStandsStillAndDrivesOnWhenReleased) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  Hold(bus, 1);
  w.Seconds(3, kStep);
  bus.rb->isKinematic = true;
  w.Seconds(0.1, kStep);
  const Vec3 held = bus.object->Position();
  w.Seconds(2, kStep);
  EXPECT_EQ(bus.object->Position(), held);
  bus.rb->isKinematic = false;
  w.Seconds(3, kStep);
  EXPECT_GT(bus.object->Position().z, held.z + 3);
  EXPECT_FALSE(std::isnan(bus.object->Position().y));
}

TEST(Vehicle, DrivesAgainAfterItsBodyWasSwitchedOffAndOn) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  for (int round = 0; round < 3; ++round) {
    bus.rb->SetEnabled(false);
    w.Frames(1, kStep);
    bus.rb->SetEnabled(true);
    w.Frames(1, kStep);
  }
  bus.object->SetActive(false);
  w.Frames(1, kStep);
  bus.object->SetActive(true);
  Hold(bus, 1);
  w.Seconds(4, kStep);
  EXPECT_EQ(bus.vc->WheelCount(), 4);
  EXPECT_GT(bus.vc->Speed(), 3);
}

TEST(Vehicle, IdenticalRunsEndInIdenticalPoses) {
  auto run = [] {
    TestWorld w;
    FlatGround(*w);
    for (int i = 0; i < 5; ++i) {
      GameObject& box = w->CreateObject("Box");
      box.SetPosition(Vec3(4.0f * static_cast<float>(i) - 8, 0.5f, 60));
      box.AddComponent<Rigidbody>().mass = 200;
      box.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
    }
    Bus bus = MakeBus(*w);
    for (int s = 0; s < 30; ++s) {
      Hold(bus, s % 7 == 6 ? -0.5f : 1.0f, std::sin(static_cast<float>(s) * 0.7f), s % 9 == 8 ? 1.0f : 0.0f);
      w.Seconds(1, kStep);
    }
    return std::make_pair(bus.object->Position(), bus.object->Rotation());
  };
  const auto a = run();
  const auto b = run();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  EXPECT_GT(glm::length(a.first), 20);
}

TEST(Vehicle, KeyboardDrivesAndOverrideWins) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  w.Seconds(1, kStep);
  engine::Input::Of(*w).PressKey("up");
  w.Seconds(3, kStep);
  EXPECT_GT(bus.vc->Speed(), 2);
  Hold(bus, 0, 0, 1);  // a script holds the brake: the key no longer counts
  w.Seconds(4, kStep);
  EXPECT_LT(std::abs(bus.vc->Speed()), 0.2f);
  bus.vc->ReleaseInput(VehicleInputSource::Override);
  w.Seconds(2, kStep);
  EXPECT_GT(bus.vc->Speed(), 1);
  EXPECT_EQ(VehicleController::Active(*w), bus.vc);
}

TEST(Vehicle, KeyboardCountsOnlyWhileTheOnScreenControlsAreUp) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  engine::GameObject& controls = w->CreateObject("RC_Control");
  controls.SetActive(false);
  bus.vc->controls.Set(&controls);
  w.Seconds(1, kStep);
  engine::Input::Of(*w).PressKey("up");
  w.Seconds(3, kStep);
  EXPECT_LT(std::abs(bus.vc->Speed()), 0.2f);  // engine not started: the key does nothing
  controls.SetActive(true);
  w.Seconds(3, kStep);
  EXPECT_GT(bus.vc->Speed(), 2);
  controls.SetActive(false);  // a cut-scene or the pause takes the controls away mid-drive
  w.Seconds(0.1, kStep);
  EXPECT_EQ(bus.vc->CurrentInput().throttle, 0);
}

TEST(Vehicle, EngineSoundFollowsRevsUpToTheMaximum) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  auto& sound = bus.object->AddComponent<engine::AudioSource>();
  bus.vc->engineSound.Set(&sound);
  bus.vc->maxEngineSoundVolume = 0;
  w.Seconds(1, kStep);
  EXPECT_EQ(sound.volume(), 0);
  EXPECT_EQ(bus.vc->EngineSoundVolume(), 0);
  bus.vc->maxEngineSoundVolume = 0.85f;
  w.Seconds(0.5, kStep);
  const float idle = bus.vc->EngineSoundVolume();
  Hold(bus, 1);
  w.Seconds(15, kStep);
  EXPECT_GT(idle, 0.2f);
  EXPECT_GT(bus.vc->EngineSoundVolume(), idle + 0.2f);
  EXPECT_LE(bus.vc->EngineSoundVolume(), 0.85f + 1e-6f);
  EXPECT_FLOAT_EQ(sound.volume(), bus.vc->EngineSoundVolume());
  EXPECT_GT(sound.pitch(), 1.2f);  // high revs
}

// --- control type ---------------------------------------------------------------------------------

namespace {
// The sets under RC_Control that are switched on, by name.
std::vector<std::string> LiveSets(engine::World& w) {
  std::vector<std::string> live;
  for (const char* name : platform::ControlSetNames())
    if (w.FindUnique(std::string("RC_Control/") + name)->ActiveSelf()) live.push_back(name);
  return live;
}
}  // namespace

TEST(VehicleControlType, SurvivesASceneLoadAndPicksTheLiveSet) {
  auto build = [](engine::World& w) {
    GameObject& rc = w.CreateObject("RC_Control");
    platform::BuildOnScreenControls(w, rc);
    platform::BuildBus(w, "Bus").GetComponent<VehicleController>()->controls.Set(&rc);
  };
  TestWorld w;
  w->scenes().Add({"First", build});
  w->scenes().Add({"Second", build});
  w->LoadImmediately(0);
  w.Frames(2);
  EXPECT_EQ(LiveSets(*w), std::vector<std::string>{"Touch_Buttons"});
  VehicleController::SetControlType(platform::ControlType::SteeringWheel);
  EXPECT_EQ(LiveSets(*w), std::vector<std::string>{"Steering_Wheel"});
  w->scenes().LoadScene(1);
  w.Frames(2);
  EXPECT_EQ(w->scenes().ActiveIndex(), 1);
  EXPECT_EQ(VehicleController::GetControlType(), platform::ControlType::SteeringWheel);
  EXPECT_EQ(LiveSets(*w), std::vector<std::string>{"Steering_Wheel"});
  VehicleController::SetControlType(platform::ControlType::Gyro);
  EXPECT_EQ(LiveSets(*w), std::vector<std::string>{"Gyro_Tilt"});
  // The type is the World's: a new World starts with touch-screen buttons.
  TestWorld next;
  EXPECT_EQ(VehicleController::GetControlType(*next), platform::ControlType::TouchButtons);
  EXPECT_EQ(VehicleController::GetControlType(*w), platform::ControlType::Gyro);
}

// A driver who wanders off the dirt on the Off-road hills (weaving ten metres either side of the lane,
// past the track's edge) keeps the bus level: under 8 degrees of roll whenever it is at speed, on the
// first leg of every level.
TEST(Vehicle, StaysUnderEightDegreesOfRollOnTheOffroadHillsAtSpeed) {
  for (int level = 0; level < 5; ++level) {
    testing_support::Level_Run run({.mode = content::Level_Mode::Offroad, .level = level, .bus = level});
    ASSERT_GE(run.SecondsUntil([&] { return run.Active("Skip"); }, 5), 0);
    ASSERT_TRUE(run.Click("S"));
    ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }, 10), 0);
    ASSERT_TRUE(run.Click("SOn"));
    ASSERT_TRUE(run.Click("Engine_Powerup"));
    run.Seconds(1.2);
    const auto* route = platform::driver::Drive_Route::Active(run.w());
    ASSERT_NE(route, nullptr);
    const platform::Ground_Path lane(route->path);
    std::vector<engine::Vec2> weave;
    for (float s = 0; s < route->stops.at(0); s += 4) {
      const engine::Vec2 d = lane.DirectionAt(s);
      weave.push_back(lane.PointAt(s) + engine::Vec2(d.y, -d.x) * (10.0f * std::sin(s / 35.0f)));
    }
    platform::driver::Route_Follower driver(weave, {route->stops.at(0)});
    GameObject& bus = run.Bus();
    auto* vc = bus.GetComponent<VehicleController>();
    driver.Relocate(bus.Position());
    float worst = 0;
    for (double t = 0; t < 120 && driver.Progress() < driver.Length() - 30; t += 1.0 / 60) {
      const platform::driver::Drive_Command c =
          driver.Step({.position = bus.Position(), .forward = bus.Forward(), .speed = vc->Speed()}, 1.0 / 60);
      vc->SetInput(VehicleInputSource::Override, {c.throttle - c.brake, c.steer, 0, false});
      run.Frames(1);
      if (vc->SpeedKmh() > 15) worst = std::max(worst, glm::degrees(std::asin(std::abs(bus.Right().y))));
    }
    EXPECT_GE(driver.Progress(), driver.Length() - 30) << "level " << level << ": the drive got through";
    EXPECT_LT(worst, 8) << "level " << level;
  }
}

// --- camera rig -------------------------------------------------------------------------------------

TEST(CameraRig, ChaseViewFollowsAndViewsCycle) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  GameObject& camObject = w->CreateObject("RC_Camera");
  auto& cam = camObject.AddComponent<engine::Camera>();
  GameObject& cover = w->CreateObject("RC_Camera_Cover");
  auto& rig = cover.AddComponent<platform::CameraRig>();
  rig.camera.Set(&cam);
  rig.tpsDistance = 22.5f;
  rig.tpsHeight = 5.5f;
  w.Seconds(1, kStep);
  EXPECT_NEAR(camObject.Position().z, bus.object->Position().z - 22.5f, 0.3f);
  EXPECT_NEAR(camObject.Position().y, bus.object->Position().y + 5.5f, 0.3f);
  EXPECT_GT(glm::dot(camObject.Forward(), Vec3(0, 0, 1)), 0.9f);
  // Driving off, the camera trails and then settles behind again.
  Hold(bus, 1);
  w.Seconds(5, kStep);
  Hold(bus, 0, 0, 1);
  w.Seconds(6, kStep);
  EXPECT_NEAR(glm::distance(camObject.Position(), bus.object->Position() + Vec3(0, 5.5f, -22.5f)), 0, 1.0f);
  for (int i = 1; i <= platform::CameraRig::kViewCount; ++i) {
    rig.NextView();
    EXPECT_EQ(rig.ViewMode(), i % platform::CameraRig::kViewCount);
  }
  rig.SetView(3);
  w.Seconds(2, kStep);
  EXPECT_GT(camObject.Position().y, bus.object->Position().y + 30);
}

// The chase camera never stands inside a wall: a wall behind the bus brings it in to just short of the
// wall at once, and once the way is clear it eases back out to its distance. The in-cab view sits at
// the driver's eye the bus's model gives, with a near clip for the dashboard.
TEST(CameraRig, ChaseViewComesInFrontOfAWallAndBacksOutOnceItIsGone) {
  TestWorld w;
  FlatGround(*w);
  Bus bus = MakeBus(*w);
  GameObject& camObject = w->CreateObject("RC_Camera");
  auto& cam = camObject.AddComponent<engine::Camera>();
  auto& rig = w->CreateObject("RC_Camera_Cover").AddComponent<platform::CameraRig>();
  rig.camera.Set(&cam);
  rig.tpsDistance = 22.5f;
  rig.tpsHeight = 5.5f;
  w.Seconds(1, kStep);
  ASSERT_NEAR(camObject.Position().z, -22.5f, 0.3f);
  // A wall across the road 10 m behind the bus (its near face at z = -10).
  GameObject& wall = w->CreateObject("Wall");
  wall.SetPosition(Vec3(0, 5, -11));
  wall.AddComponent<engine::BoxCollider>(Vec3(40, 10, 2));
  w.Frames(2, kStep);
  EXPECT_GT(camObject.Position().z, -10 + rig.collisionRadius - 0.05f) << "in front of the wall at once";
  EXPECT_LT(glm::distance(camObject.Position(), bus.object->Position()), 13.0f);
  EXPECT_GT(glm::dot(camObject.Forward(), glm::normalize(bus.object->Position() - camObject.Position())),
            0.9f)
      << "still looking at the bus";
  wall.SetActive(false);
  w.Frames(2, kStep);
  EXPECT_LT(camObject.Position().z, -9.0f) << "backing out, not jumping";
  EXPECT_GT(camObject.Position().z, -16.0f);
  w.Seconds(3, kStep);
  EXPECT_NEAR(camObject.Position().z, -22.5f, 0.3f);

  GameObject& eye = w->CreateObject("Driver_Eye", bus.object);
  eye.SetLocalPosition(Vec3(-0.6f, 2.1f, 5.4f));
  bus.vc->driverEye.Set(&eye);
  rig.SetView(platform::CameraRig::kCab);
  w.Frames(1, kStep);
  EXPECT_NEAR(glm::distance(camObject.Position(), eye.Position()), 0, 1e-3f);
  EXPECT_FLOAT_EQ(cam.nearClip, rig.cabNearClip);
  rig.SetView(0);
  w.Frames(1, kStep);
  EXPECT_FLOAT_EQ(cam.nearClip, 0.3f) << "the camera's own near clip outside the cab";
}

// --- minimap ---------------------------------------------------------------------------------------------

TEST(MinimapRoute, FollowsTheRoadGraphFromBesideTheBusToBesideTheDestination) {
  TestWorld w;
  // A square block: the short way round from the corner (0,0) to (100,100) goes via (100,0) or (0,100);
  // the (0,100) side is cut.
  GameObject& roads = w->CreateObject("Roads");
  auto& g = roads.AddComponent<platform::RoadGraph>();
  const int a = g.AddWaypoint(Vec3(0, 0, 0));
  const int b = g.AddWaypoint(Vec3(100, 0, 0));
  const int c = g.AddWaypoint(Vec3(100, 0, 100));
  const int d = g.AddWaypoint(Vec3(0, 0, 100));
  const int e = g.AddWaypoint(Vec3(-100, 0, 100));
  g.Link(a, b);
  g.Link(b, c);
  g.Link(a, e);
  g.Link(e, d);
  g.Link(d, c);
  g.Link(a, 99);  // bad content is logged and ignored
  EXPECT_EQ(g.FindPath(a, c), (std::vector<int>{a, b, c}));
  EXPECT_EQ(g.FindPath(e, b), (std::vector<int>{e, a, b}));

  GameObject& bus = w->CreateObject("Bus");
  bus.SetPosition(Vec3(2, 0, -3));
  GameObject& target = w->CreateObject("First_Item");
  target.SetPosition(Vec3(98, 0, 103));
  GameObject& ui = w->CreateObject("Minimap");
  auto& route = ui.AddComponent<platform::MinimapRoute>();
  route.vehicle.Set(&bus);
  route.SetDestination(&target);
  // The bus steps onto its road beside itself and leaves it beside the destination: no corner behind
  // the bus, none past the destination.
  EXPECT_EQ(route.Polyline(),
            (std::vector<Vec3>{
                bus.Position(), {2, 0, 0}, {100, 0, 0}, {100, 0, 100}, {98, 0, 100}, target.Position()}));
  EXPECT_NEAR(route.RemainingDistance(), 3 + 98 + 100 + 2 + 3, 0.01f);
  // The bus drives round to the other side: within a few refreshes the route goes the other way.
  bus.SetPosition(Vec3(-90, 0, 99));
  w.Seconds(0.3);
  EXPECT_EQ(route.Polyline(),
            (std::vector<Vec3>{bus.Position(), {-90, 0, 100}, {0, 0, 100}, {98, 0, 100}, target.Position()}));
  // Near the destination, on its own road, the line still runs to it.
  bus.SetPosition(Vec3(90, 0, 99));
  route.Refresh();
  EXPECT_EQ(route.Polyline(),
            (std::vector<Vec3>{bus.Position(), {90, 0, 100}, {98, 0, 100}, target.Position()}));
  route.SetDestination(nullptr);
  EXPECT_TRUE(route.Polyline().empty());
}

// With a lane laid for its destination, the minimap follows the lane from the bus's place on it, keeps
// to the part the bus is on where the lane passes near itself, and leaves it for the roads once the bus
// strays too far. The bearing is what the line shows ahead of the bus.
TEST(MinimapRoute, FollowsTheLevelsLaneAndReadsTheWayAhead) {
  TestWorld w;
  GameObject& bus = w->CreateObject("Bus");
  GameObject& target = w->CreateObject("First_Item");
  target.SetPosition(Vec3(0, 0, 0));
  auto& route = w->CreateObject("Minimap").AddComponent<platform::MinimapRoute>();
  route.vehicle.Set(&bus);
  // Out along x = 3 to z = 100, across, and back along x = -3 to the stop at the origin.
  route.lanes.push_back({&target, platform::Ground_Path({{3, 0}, {3, 100}, {-3, 100}, {-3, 0}, {0, 0}})});
  bus.SetPosition(Vec3(3, 0, 5));
  route.SetDestination(&target);
  ASSERT_EQ(route.Polyline().size(), 7u);
  EXPECT_EQ(route.Polyline()[1], Vec3(3, 0, 5));
  EXPECT_NEAR(route.RemainingDistance(), 95 + 6 + 100 + 3, 0.01f);
  EXPECT_NEAR(route.BearingAhead(25), 0, 0.5f) << "straight on, heading +z";
  // Heading +z near the top: the lane turns back to the left ahead.
  bus.SetPosition(Vec3(3, 0, 95));
  w.Seconds(0.3);
  EXPECT_LT(route.BearingAhead(25), -90);
  // On the way back, nearer the outward lane than its own: it stays on the part it is on.
  bus.SetPosition(Vec3(0.5f, 0, 50));
  bus.SetRotation(engine::QuatFromEulerDegrees({0, 180, 0}));
  w.Seconds(0.3);
  EXPECT_EQ(route.Polyline()[1], Vec3(-3, 0, 50));
  const float bearing = route.BearingAhead(25);
  EXPECT_TRUE(bearing > 3 && bearing < 15) << bearing << ": the lane lies a little to the right, 25 m on";
  // Far from the lane and with no roads, the line runs straight to the stop.
  bus.SetPosition(Vec3(200, 0, 50));
  route.Refresh();
  EXPECT_EQ(route.Polyline(), (std::vector<Vec3>{bus.Position(), target.Position()}));
}

// Touch driving on the test track's on-screen controls, as the window's pointer works them: the shared
// pedals and gear buttons reach the live set, each set steers its own way, and a set switched off lets go.
TEST(VehicleControlType, TouchDrivingThroughTheLiveSet) {
  TestWorld w;
  content::BuildTestTrackScene(*w);
  const auto relay = [&](const char* name) {
    return w->FindUnique(name)->GetComponent<engine::ui::PointerClickRelay>();
  };
  const auto button = [&](const char* name) {
    return w->FindUnique(name)->GetComponent<engine::ui::Button>();
  };
  auto* bus = w->FindUnique("Bus")->GetComponent<VehicleController>();
  ASSERT_EQ(VehicleController::GetControlType(), platform::ControlType::TouchButtons);
  w.Seconds(1, kStep);
  ASSERT_TRUE(relay("Gas")->Press());
  ASSERT_TRUE(relay("Steer_Right")->Press());
  w.Seconds(3, kStep);
  EXPECT_GT(bus->Speed(), 2);
  EXPECT_EQ(bus->CurrentInput().steer, 1);
  // The wheel of another set cannot be worked while its set is off.
  EXPECT_FALSE(relay("Steer_Wheel")->Press());
  // The reverse gear button: the gas pedal now brakes the bus and then backs it up.
  relay("Steer_Right")->Release();
  ASSERT_TRUE(button("Reverse_B")->Click());
  EXPECT_EQ(bus->CurrentGear(), platform::Gear::Reverse);
  w.Seconds(8, kStep);
  EXPECT_LT(bus->Speed(), -1);

  // Another control type switches the arrow set off: the pedal it held no longer drives.
  ASSERT_TRUE(button("Steering_Wheel_Type")->Click());
  EXPECT_EQ(LiveSets(*w), std::vector<std::string>{"Steering_Wheel"});
  w.Seconds(0.1, kStep);
  EXPECT_EQ(bus->CurrentInput().throttle, 0);
  // The wheel: grabbed, the pointer's drag turns it (clamped at full lock); let go, it springs back.
  auto& input = engine::Input::Of(*w);
  auto& wheel = *w->FindUnique("Steering_Wheel")->GetComponent<platform::OnScreenControls>();
  ASSERT_TRUE(relay("Steer_Wheel")->Press());
  for (float drag : {-8.0f, -6.0f}) {
    input.BeginFrame();
    input.mouseX = drag;
    w.Frames(1, kStep);
  }
  input.BeginFrame();
  EXPECT_NEAR(wheel.Wheel(), -14 * wheel.wheelPerMouseX, 1e-5f);
  w.Seconds(0.1, kStep);
  EXPECT_NEAR(bus->CurrentInput().steer, wheel.Wheel(), 1e-5f);
  input.mouseX = 1000;
  w.Frames(1, kStep);
  input.BeginFrame();
  EXPECT_EQ(wheel.Wheel(), 1);
  // The grip mark on the rim shows the turn: full lock puts it 120 degrees round from the top.
  const engine::Vec2 grip = wheel.wheelGrip->anchoredPosition;
  EXPECT_NEAR(grip.x, 80 * std::sin(glm::radians(120.0f)), 1e-3f);
  EXPECT_NEAR(grip.y, -80 * std::cos(glm::radians(120.0f)), 1e-3f);
  relay("Steer_Wheel")->Release();
  w.Seconds(1, kStep);
  EXPECT_EQ(wheel.Wheel(), 0);
  // Tilt steers by the device's tilt axis; the gas pedal and the drive gear button work this set too.
  ASSERT_TRUE(button("Gyro_Tilt_Type")->Click());
  ASSERT_TRUE(button("Drive_B")->Click());
  input.SetAxis("Tilt", -0.4f);
  ASSERT_TRUE(relay("Gas")->Press());
  w.Seconds(0.1, kStep);
  EXPECT_NEAR(bus->CurrentInput().steer, -0.4f, 1e-5f);
  EXPECT_EQ(bus->CurrentInput().throttle, 1);
  relay("Gas")->Release();
  input.SetAxis("Tilt", 0);
}
