// What a bus meets off the road: it climbs a bevelled kerb onto the pavement and down again without
// losing its way, it knocks a lamp post over and drives on, and a round post it runs into never holds it:
// it backs off at once.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scene_Kit.h"
#include "content/level/Level_Content.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Prop_Colliders.h"
#include "engine/GameObject.h"
#include "engine/motion/Knock_Over.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using platform::VehicleController;
using platform::VehicleInputSource;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;
constexpr float kHalfRoad = 6, kWalk = 3;

// A straight street along +z from the origin, 200 m, with its pavements, on flat ground.
void Street(TestWorld& w, content::Scene_Kit& kit) {
  GameObject& ground = w->CreateObject("Ground");
  ground.SetPosition(Vec3(0, -1, 0));
  ground.AddComponent<engine::BoxCollider>(Vec3(600, 2, 600));
  content::Road_Graph roads;
  roads.nodes = {{0, 0, -100}, {0, 0, 100}};
  roads.edges = {{0, 1}};
  content::Build_Pavement_Collision(kit, w->CreateObject("Streets"), roads, kHalfRoad, kWalk);
}

struct Bus {
  GameObject* object;
  VehicleController* vc;
};

Bus Bus_At(TestWorld& w, Vec3 at, float yaw) {
  platform::BusDef def;
  def.position = at;
  def.rotation = engine::QuatFromEulerDegrees({0, yaw, 0});
  GameObject& o = platform::BuildBus(*w, "Bus", def);
  return {&o, o.GetComponent<VehicleController>()};
}

void Hold(Bus& bus, float throttle, float steer = 0) {
  bus.vc->SetInput(VehicleInputSource::Override, {throttle, steer, 0, false});
}

TEST(KerbsAndProps, ABusClimbsTheKerbOntoThePavementAndDownAgainWithoutStopping) {
  TestWorld w;
  content::Scene_Kit kit(*w);
  Street(w, kit);
  // In the lane, 3 m right of the middle, turned 12 degrees toward the kerb.
  Bus bus = Bus_At(w, {3, 0.2f, -90}, 12);
  w.Seconds(1, kStep);
  Hold(bus, 0.7f);
  float slowest = 1e9f, highest = 0;
  bool started = false;
  for (double t = 0; t < 9; t += kStep) {
    w.Frames(1, kStep);
    const float kmh = bus.vc->SpeedKmh();
    if (kmh > 20) started = true;
    if (started) slowest = std::min(slowest, kmh);
    highest = std::max(highest, bus.object->Position().y);
  }
  EXPECT_GT(bus.object->Position().x, kHalfRoad + 1.5f) << "up on the pavement";
  EXPECT_GT(highest, 0.1f) << "its wheels on the raised pavement";
  EXPECT_GT(slowest, 15) << "the kerb does not stop it";
  EXPECT_GT(glm::dot(bus.object->Up(), Vec3(0, 1, 0)), std::cos(glm::radians(6.0f)));
  // Back down into the road.
  Hold(bus, 0.6f, -0.6f);
  w.Seconds(2.5, kStep);
  Hold(bus, 0.6f, 0.3f);
  w.Seconds(3, kStep);
  EXPECT_LT(bus.object->Position().x, kHalfRoad - 1.0f);
  EXPECT_GT(bus.vc->SpeedKmh(), 10);
}

TEST(KerbsAndProps, ALampPostIsKnockedOverAndTheBusDrivesOn) {
  TestWorld w;
  content::Scene_Kit kit(*w);
  Street(w, kit);
  GameObject& night = w->CreateObject("Night");
  content::Build_Street_Lamp(kit, &w->CreateObject("Lamps"), &night, {3, 0, -40}, 0, false);
  auto* lamp = w->FindComponents<engine::Knock_Over>().front();
  Bus bus = Bus_At(w, {3, 0.2f, -90}, 0);
  w.Seconds(1, kStep);
  Hold(bus, 1);
  w.Seconds(12, kStep);
  EXPECT_TRUE(lamp->Down());
  EXPECT_GT(bus.object->Position().z, -20) << "past the lamp";
  EXPECT_GT(bus.vc->SpeedKmh(), 25);
  // It lies on the ground, fallen away from the lane, its night glow with it.
  EXPECT_LT(glm::dot(lamp->Object().Up(), Vec3(0, 1, 0)), 0.25f);
  ASSERT_EQ(night.Children().size(), 1u);
  EXPECT_LT(glm::dot(night.Children()[0]->Up(), Vec3(0, 1, 0)), 0.25f);
}

TEST(KerbsAndProps, ABusThatRunsIntoARoundPostBacksOffItAtOnce) {
  TestWorld w;
  content::Scene_Kit kit(*w);
  Street(w, kit);
  // A signal post at the bus's right front corner.
  content::Build_Traffic_Light(kit, &w->CreateObject("Signals"), "Signal", {4.0f, 0, -60}, 0);
  Bus bus = Bus_At(w, {3, 0.2f, -90}, 0);
  w.Seconds(1, kStep);
  Hold(bus, 0.6f);
  w.Seconds(8, kStep);
  ASSERT_LT(bus.object->Position().z, -60) << "it ran into the post";
  const float stopped = bus.object->Position().z;
  // Not wedged: it backs off at once.
  Hold(bus, -0.8f);
  w.Seconds(3, kStep);
  EXPECT_LT(bus.object->Position().z, stopped - 3);
  EXPECT_LT(bus.vc->SpeedKmh(), -3) << "still rolling back, nothing holds it";
}

}  // namespace
