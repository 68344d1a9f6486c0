// Back on the road: the bus being driven is set on the nearest point of the leg it drives, facing along
// it, behind a fade; the key and the button take no request at a stop, before the engine runs, while
// paused or while a return is under way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "platform/driver/Drive_Route.h"
#include "platform/driver/Route_Return.h"
#include "platform/minimap/Ground_Path.h"
#include "support/Level_Fixture.h"
#include "support/Route_Fixture.h"

using content::Level_Mode;
using engine::Vec2;
using engine::Vec3;
using testing_support::Level_Run;

namespace {

// Through the opening and the weather to a running engine: the bus is the player's.
void Drive_Ready(Level_Run& run) {
  ASSERT_GE(run.SecondsUntil([&] { return run.Active("Skip"); }, 5), 0);
  ASSERT_TRUE(run.Click("S"));
  ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }, 10), 0);
  ASSERT_TRUE(run.Click("SOn"));
  ASSERT_TRUE(run.Click("Engine_Powerup"));
  run.Seconds(1.2);
  ASSERT_TRUE(run.Active("RC_Control"));
}

void Press_R(Level_Run& run) {
  engine::Input& input = engine::Input::Of(run.w());
  input.PressKey("r");
  run.Frames(1);
  input.BeginFrame();  // as the window does before each frame: the press is one frame's
  input.ReleaseKey("r");
}

// How far the bus is from its leg's lane, and how far its heading is off the lane's.
struct Off_Lane {
  float metres, degrees;
};
Off_Lane Off(Level_Run& run) {
  auto* route = platform::driver::Drive_Route::Active(run.w());
  const platform::Ground_Path path(route->path);
  const Vec3 p = run.Bus().Position();
  const auto place = path.Locate({p.x, p.z}, 0, route->stops.at(0));
  const Vec2 lane = path.DirectionAt(place.along + 0.5f);
  const Vec3 f = run.Bus().Forward();
  const float turn = std::acos(std::clamp(glm::dot(glm::normalize(Vec2(f.x, f.z)), lane), -1.0f, 1.0f));
  return {place.offset, glm::degrees(turn)};
}

TEST(RoadReturn, SetsAStrayBusBackOnItsLaneFacingAlongItInBothModes) {
  for (const Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode, .level = 0, .bus = 1});
    Drive_Ready(run);
    run.Seconds(0.5);
    // Wedged across the pavement, 7 m off the lane and turned sideways.
    engine::GameObject& bus = run.Bus();
    const Vec3 at = bus.Position() + bus.Rotation() * Vec3(7, 0, 30);
    auto* body = bus.GetComponent<engine::Rigidbody>();
    body->SetPose(at + Vec3(0, 0.5f, 0), bus.Rotation() * engine::QuatFromEulerDegrees({0, 90, 0}));
    run.Seconds(1);
    ASSERT_GT(Off(run).metres, 5);
    Press_R(run);
    EXPECT_TRUE(run.Active("Back_On_Road_Fade")) << "the screen fades first";
    EXPECT_FALSE(run.Find("Back_On_Road").GetComponent<engine::ui::Button>()->IsInteractable())
        << "one return at a time";
    run.Seconds(1);
    EXPECT_FALSE(run.Active("Back_On_Road_Fade"));
    const Off_Lane off = Off(run);
    EXPECT_LT(off.metres, 0.6f);
    EXPECT_LT(off.degrees, 3);
    // It stands on its wheels and can drive on.
    run.Seconds(2);
    EXPECT_LT(Off(run).metres, 0.6f);
    EXPECT_LT(std::abs(body->velocity().y), 0.3f);
  }
}

TEST(RoadReturn, NeverSetsTheBusOntoACarStandingOnTheLane) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 1});
  Drive_Ready(run);
  run.Seconds(0.5);
  engine::GameObject& bus = run.Bus();
  auto* route = platform::driver::Drive_Route::Active(run.w());
  const platform::Ground_Path path(route->path);
  // The bus strays 6 m off its lane, 30 m on; a car stands on the lane right beside it.
  const Vec3 stray = bus.Position() + bus.Rotation() * Vec3(6, 0, 30);
  bus.GetComponent<engine::Rigidbody>()->SetPose(stray + Vec3(0, 0.3f, 0), bus.Rotation());
  run.Seconds(1);
  const auto beside = path.Locate({stray.x, stray.z}, 0, route->stops.at(0));
  engine::GameObject& car = run.w().CreateObject("Parked_Car");
  car.SetTag("Car");
  car.SetPosition({beside.point.x, 0.8f, beside.point.y});
  car.AddComponent<engine::Rigidbody>().isKinematic = true;
  car.AddComponent<engine::BoxCollider>(Vec3(2, 1.4f, 4.5f));
  run.Frames(2);
  Press_R(run);
  run.Seconds(1);
  const Off_Lane off = Off(run);
  EXPECT_LT(off.metres, 0.6f);
  EXPECT_LT(off.degrees, 3);
  const Vec3 p = bus.Position();
  const auto placed = path.Locate({p.x, p.z}, 0, route->stops.at(0));
  // Clear of the car: the bus's half length and the car's, and a margin.
  EXPECT_GT(placed.along - beside.along, 8) << "set onto the car";
}

TEST(RoadReturn, IsRefusedBeforeTheEngineRunsWhilePausedAndAtAStop) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 0});
  auto& ret = *run.Find("Back_On_Road").GetComponent<platform::driver::Route_Return>();
  EXPECT_FALSE(ret.Can_Return()) << "the driving controls are not up yet";
  Drive_Ready(run);
  run.Seconds(0.2);
  EXPECT_TRUE(ret.Can_Return());
  ASSERT_TRUE(run.Click("Pause"));
  EXPECT_FALSE(ret.Can_Return());
  ASSERT_TRUE(run.Click("Resume"));
  run.Frames(1);
  EXPECT_TRUE(ret.Can_Return());
  // At the first stop: the bus stays on the stop pose.
  testing_support::Enter(run, testing_support::Route_Volume(run, 0, 0, "Mid_Volume"));
  const Vec3 stop = run.Bus().Position();
  Press_R(run);
  run.Seconds(2);
  EXPECT_FALSE(ret.Can_Return());
  EXPECT_LT(glm::distance(run.Bus().Position(), stop), 0.3f);
  EXPECT_FALSE(run.Active("Back_On_Road_Fade"));
}

}  // namespace
