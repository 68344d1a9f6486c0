#include "content/menu/Garage_Set.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "content/Scene_Kit.h"
#include "content/scenery/Bus_Looks.h"
#include "content/scenery/Figure_Models.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/motion/Path_Follower.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SurfacePattern.h"
#include "menu/Garage_Departure.h"
#include "world/Bus_Offline_Camera_Moving.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// The hall: 44 m wide (x), from z = -20 (behind the camera) to z = 21 (the back wall), 9 m high, with a
// door 7 m wide and 5.5 m high in each side wall. A bus drives along the x axis through both doors. The
// depth leaves the orbit camera (18.6 m from the stage centre) clear of both end walls all the way round.
constexpr float kHalfWidth = 22;
constexpr float kFront = -20;
constexpr float kBack = 21;
constexpr float kHeight = 9;
constexpr float kDoorHalf = 3.5f;
constexpr float kDoorHeight = 5.5f;
constexpr float kWall = 0.4f;
constexpr float kStageTop = 0.08f;
// A bus waits this far left of the stage before it drives in, and leaves as far right.
constexpr float kDrive = 34;
constexpr float kArriveTime = 1.6f;
// The camera's home looks a little below the bus's middle, so the bus sits above the garage's buttons.
constexpr Vec3 kLookAt{1.2f, 0.5f, 0};
constexpr float kDepartTime = 1.4f;

engine::Quat Looking(Vec3 from, Vec3 at) {
  return glm::quatLookAtLH(glm::normalize(at - from), Vec3(0, 1, 0));
}

std::string Idx(const char* field, int i) {
  return fmt::format("{}[{}]", field, i);
}

// A side wall at x = side × half width, with its door opening round the drive lane.
void Side_Wall(Scene_Kit& kit, GameObject& hall, float side, const engine::MaterialPtr& wall,
               const engine::MaterialPtr& frame) {
  const float x = side * kHalfWidth;
  const float frontPart = -kDoorHalf - kFront, backPart = kBack - kDoorHalf;
  kit.Shape(&hall, "Side_Wall", ShapeKind::Box, {x, kHeight / 2, kFront + frontPart / 2},
            {kWall, kHeight, frontPart}, wall);
  kit.Shape(&hall, "Side_Wall", ShapeKind::Box, {x, kHeight / 2, kDoorHalf + backPart / 2},
            {kWall, kHeight, backPart}, wall);
  kit.Shape(&hall, "Door_Lintel", ShapeKind::Box, {x, (kHeight + kDoorHeight) / 2, 0},
            {kWall, kHeight - kDoorHeight, kDoorHalf * 2}, wall);
  for (float z : {-kDoorHalf, kDoorHalf})
    kit.Shape(&hall, "Door_Post", ShapeKind::Box, {x - side * 0.25f, kDoorHeight / 2, z},
              {0.3f, kDoorHeight, 0.3f}, frame);
  kit.Shape(&hall, "Rolled_Shutter", ShapeKind::Cylinder, {x - side * 0.5f, kDoorHeight + 0.35f, 0},
            {0.7f, kDoorHalf * 2, 0.7f}, frame, {90, 0, 0});
  // The yard outside each door, so the open door shows daylight and a place to drive to.
  kit.Shape(&hall, "Yard_Asphalt", ShapeKind::Box, {x + side * 16, -0.1f, 0}, {32, 0.2f, 30},
            kit.Mat("Yard_Asphalt", {0.3f, 0.31f, 0.33f, 1}, engine::SurfacePattern::Asphalt));
}

void Hall(Scene_Kit& kit, GameObject& set) {
  GameObject& hall = kit.Group(&set, "Depot_Hall");
  const auto wall = kit.Mat("Depot_Panelling", {0.78f, 0.8f, 0.84f, 1}, engine::SurfacePattern::Plain);
  const auto band = kit.Mat("Depot_Band", {0.12f, 0.24f, 0.5f, 1}, engine::SurfacePattern::Plain);
  const auto frame = kit.Mat("Door_Frame_Metal", {0.95f, 0.7f, 0.1f, 1}, engine::SurfacePattern::Paint);
  const auto beam = kit.Mat("Roof_Beam_Metal", {0.35f, 0.37f, 0.4f, 1}, engine::SurfacePattern::Plain);
  const float depth = kBack - kFront, middle = (kBack + kFront) / 2;
  kit.Shape(&hall, "Depot_Floor", ShapeKind::Box, {0, -0.1f, middle}, {kHalfWidth * 2, 0.2f, depth},
            kit.Mat("Depot_Floor_Concrete", {0.55f, 0.56f, 0.58f, 1}, engine::SurfacePattern::Concrete));
  kit.Shape(&hall, "Back_Wall", ShapeKind::Box, {0, kHeight / 2, kBack}, {kHalfWidth * 2, kHeight, kWall},
            wall);
  kit.Shape(&hall, "Front_Wall", ShapeKind::Box, {0, kHeight / 2, kFront}, {kHalfWidth * 2, kHeight, kWall},
            wall);
  kit.Shape(&hall, "Back_Band", ShapeKind::Box, {0, 1.3f, kBack - 0.25f}, {kHalfWidth * 2, 0.6f, 0.1f}, band);
  Side_Wall(kit, hall, -1, wall, frame);
  Side_Wall(kit, hall, 1, wall, frame);
  // The lane the buses drive along, marked in yellow.
  const auto guide = kit.Mat("Yellow_Guide_Line", {0.98f, 0.8f, 0.1f, 1}, engine::SurfacePattern::Plain);
  for (float z : {-2.4f, 2.4f})
    kit.Shape(&hall, "Guide_Line", ShapeKind::Box, {0, 0.01f, z}, {kHalfWidth * 2, 0.02f, 0.18f}, guide);
  // Roof trusses with a skylight strip between them.
  for (float z = kFront + 2; z < kBack; z += 4)
    kit.Shape(&hall, "Roof_Beam", ShapeKind::Box, {0, kHeight - 0.3f, z}, {kHalfWidth * 2, 0.5f, 0.35f},
              beam);
  for (float x : {-kHalfWidth / 2, kHalfWidth / 2})
    kit.Shape(&hall, "Roof_Girder", ShapeKind::Box, {x, kHeight - 0.1f, middle}, {0.4f, 0.4f, depth}, beam);
  // The depot's sign over the back wall and a glowing strip below it.
  kit.Shape(&hall, "Depot_Sign_Glow", ShapeKind::Box, {0, 6.6f, kBack - 0.3f}, {12, 1.6f, 0.12f},
            kit.Mat("Depot_Sign_Glow", {1, 0.55f, 0.12f, 1}, engine::SurfacePattern::Lamp, true));
  kit.Shape(&hall, "Sign_Stripe_Lamp", ShapeKind::Box, {0, 5.4f, kBack - 0.3f}, {16, 0.12f, 0.1f},
            kit.Mat("Sign_Stripe_Lamp", {0.7f, 0.9f, 1, 1}, engine::SurfacePattern::Lamp, true));
}

void Workshop(Scene_Kit& kit, GameObject& set) {
  GameObject& shop = kit.Group(&set, "Workshop");
  const auto cabinet = kit.Mat("Tool_Cabinet_Paint", {0.78f, 0.12f, 0.1f, 1}, engine::SurfacePattern::Paint);
  const auto drum = kit.Mat("Oil_Drum_Metal", {0.12f, 0.32f, 0.62f, 1}, engine::SurfacePattern::Paint);
  const auto tyre = kit.Mat("Spare_Tyre", {0.07f, 0.07f, 0.08f, 1}, engine::SurfacePattern::Tyre);
  const auto bench = kit.Mat("Workbench_Wood", {0.55f, 0.38f, 0.2f, 1}, engine::SurfacePattern::Bark);
  for (int i = 0; i < 4; ++i)
    kit.Shape(&shop, "Tool_Cabinet", ShapeKind::Box, {-17.5f + i * 1.3f, 0.9f, kBack - 0.9f},
              {1.2f, 1.8f, 0.9f}, cabinet);
  kit.Shape(&shop, "Workbench", ShapeKind::Box, {-10, 0.5f, kBack - 1.2f}, {4, 1, 1.4f}, bench);
  for (int stack = 0; stack < 3; ++stack)
    for (int t = 0; t < 4; ++t)
      kit.Shape(&shop, "Spare_Tyre", ShapeKind::Cylinder,
                {12.5f + stack * 1.4f, 0.2f + t * 0.4f, kBack - 1.3f}, {1.1f, 0.38f, 1.1f}, tyre);
  for (int i = 0; i < 3; ++i)
    kit.Shape(&shop, "Oil_Drum", ShapeKind::Cylinder, {18.5f, 0.55f, kBack - 4.5f - i * 1.0f},
              {0.8f, 1.1f, 0.8f}, drum);
  Build_Person(kit, &shop, "Mechanic", {-12.5f, 0, kBack - 2.6f}, 200, 4);
}

void Lamps(Scene_Kit& kit, GameObject& set) {
  GameObject& lamps = kit.Group(&set, "Ceiling_Lamps");
  const auto glow = kit.Mat("Ceiling_Lamp_Glow", {1, 0.97f, 0.88f, 1}, engine::SurfacePattern::Lamp, true);
  for (float x : {-12.0f, 12.0f}) {
    for (float z : {-8.0f, 8.0f}) {
      GameObject& lamp =
          kit.Shape(&lamps, "Ceiling_Lamp", ShapeKind::Box, {x, kHeight - 0.8f, z}, {3, 0.15f, 0.6f}, glow);
      auto& light =
          lamp.AddComponent<engine::Light>(engine::LightType::Point, 1.1f, Color{1, 0.95f, 0.85f, 1});
      light.range = 16;
    }
  }
  GameObject& sun = kit.Obj("Daylight", &set);
  sun.SetLocalRotation(engine::QuatFromEulerDegrees({55, 30, 0}));
  sun.AddComponent<engine::Light>(engine::LightType::Directional, 0.7f, Color{1, 0.97f, 0.9f, 1});
}

// A drive along the lane, from the target's place as it is now to kDrive metres on.
engine::Animator::State Drive(const char* name, const char* parameter, float length, GameObject& target) {
  engine::Animator::State state;
  state.name = name;
  state.parameter = parameter;
  state.length = length;
  state.moveBy = {kDrive, 0, 0};
  state.target.Set(&target);
  return state;
}

// Bus i: its stage object (hidden but for bus 0) carries the model, which waits by the left door and
// drives onto the stage as "Arrive" rises; its double drives from the stage through the right door as
// "Depart" rises, shown only while it does.
void Stage_Bus(Scene_Kit& kit, GameObject& stage, int i, Garage_Set& set) {
  GameObject& bus = kit.Obj(Idx("Buses_Stage", i), &stage, i == 0);
  GameObject& model = kit.Group(&bus, Idx("Stage_Bus", i), {-kDrive, 0, 0}, 90);
  Build_Bus_Look(kit, model, nullptr, nullptr, i);
  GameObject& leaving = kit.Group(&stage, Idx("Departing_Bus", i), {0, 0, 0}, 90);
  Build_Bus_Look(kit, leaving, nullptr, nullptr, i);
  leaving.SetActive(false);

  GameObject& holder = kit.Obj(Idx("BusAnimators", i), &stage);
  auto& animator = holder.AddComponent<engine::Animator>();
  animator.AddState(Drive("Drive_In", "Arrive", kArriveTime, model));
  animator.AddState(Drive("Drive_Out", "Depart", kDepartTime, leaving));
  // Bus 0 stands on the stage when the menu opens.
  animator.AddParameter("Arrive", i == 0);
  animator.AddParameter("Depart", false);
  auto& departure = holder.AddComponent<Garage_Departure>();
  departure.animator.Set(&animator);
  departure.departing.Set(&leaving);

  const Bus_Look& look = Bus_Looks().at(static_cast<std::size_t>(i));
  GameObject& light = kit.Obj(Idx("Bus_Lights", i), &stage, false);
  const Vec3 from{0, 8.2f, -4.5f};
  light.SetLocalPosition(from);
  light.SetLocalRotation(Looking(from, {0, 1, 0}));
  auto& spot = light.AddComponent<engine::Light>(
      engine::LightType::Spot, 2.6f,
      Color{0.75f + look.red * 0.25f, 0.75f + look.green * 0.25f, 0.75f + look.blue * 0.25f, 1});
  spot.range = 20;
  spot.spotAngle = 70;

  set.buses.push_back(&bus);
  set.animators.push_back(&animator);
  set.lights.push_back(&light);
}

void Stage(Scene_Kit& kit, GameObject& set, Garage_Set& out) {
  GameObject& stage = kit.Group(&set, "Stage");
  kit.Shape(&stage, "Stage_Disc_Metal", ShapeKind::Cylinder, {0, kStageTop / 2, 0}, {15, kStageTop, 15},
            kit.Mat("Stage_Disc_Metal", {0.3f, 0.32f, 0.36f, 1}, engine::SurfacePattern::Paint));
  // A glowing ring round the disc: a little wider and lower, so only its edge shows.
  kit.Shape(&stage, "Stage_Rim_Lamp", ShapeKind::Cylinder, {0, kStageTop / 4, 0},
            {15.5f, kStageTop / 2, 15.5f},
            kit.Mat("Stage_Rim_Lamp", {0.2f, 0.65f, 0.95f, 1}, engine::SurfacePattern::Lamp, true));
  GameObject& buses = kit.Group(&stage, "Stage_Buses", {0, kStageTop, 0});
  for (int i = 0; i < kGarageBuses; ++i) Stage_Bus(kit, buses, i, out);
}

// The camera rig orbits the stage centre; its home pose looks at the bus from the front left.
void Cameras(Scene_Kit& kit, GameObject& set, Garage_Set& out) {
  GameObject& centre = kit.Obj("Vehicle_Root", &set);
  centre.SetLocalPosition({0, 1.6f, 0});
  const Vec3 home{-8.5f, 4.4f, -16.5f};
  GameObject& pose = kit.Obj("Camera_Setup_Position", &set);
  pose.SetLocalPosition(home);
  pose.SetLocalRotation(Looking(home, kLookAt));
  GameObject& rig = kit.Obj("Camera_Setup", &set);
  rig.SetLocalPosition(home);
  rig.SetLocalRotation(pose.LocalRotation());
  auto& camera = rig.AddComponent<engine::Camera>();
  camera.depth = 1;
  camera.fieldOfView = 55;
  camera.farClip = 300;
  auto& orbit = rig.AddComponent<Bus_Offline_Camera_Moving>();
  orbit.vehicleRoot.Set(&centre);
  orbit.SetEnabled(false);

  // The intro: a slow flight round the hall from the door to the stage, ending at the rig's pose.
  GameObject& intro = kit.Obj("BTimeLine", &set, false);
  auto& shot = intro.AddComponent<engine::Camera>();
  shot.depth = 3;
  shot.fieldOfView = 50;
  shot.farClip = 300;
  auto& path = intro.AddComponent<engine::Path_Follower>();
  path.duration = 30;
  path.points = {{-20, 2.5f, -4}, {-14, 6, -14}, {0, 7.5f, -16},  {14, 5, -12}, {15, 2.2f, 6},
                 {4, 3, 11},      {-9, 4, 9},    {-10, 3.8f, -8}, home};
  path.targets = {{-28, 2, 0},  {-10, 1.5f, 0}, {0, 1.5f, 0}, {3, 1.5f, 0},   {0, 1.5f, 0},
                  {0, 1.2f, 0}, {0, 1.6f, 0},   {0, 1.5f, 0}, {0.8f, 1.4f, 0}};

  out.camera_rig = &rig;
  out.camera_home = &pose;
  out.intro = &intro;
}

}  // namespace

Garage_Set Build_Garage_Set(Scene_Kit& kit) {
  Garage_Set out;
  GameObject& set = kit.Obj("Garage", nullptr, false);
  out.garage = &set;
  Hall(kit, set);
  Workshop(kit, set);
  Lamps(kit, set);
  Stage(kit, set, out);
  Cameras(kit, set, out);
  engine::RenderSettings& look = engine::RenderSettings::Of(kit.world);
  look.skybox = kit.Mat("Menu_Sky_Day", {0.55f, 0.72f, 0.95f, 1}, engine::SurfacePattern::Plain, true);
  look.ambientLight = {0.85f, 0.87f, 0.92f, 1};
  look.ambientIntensity = 0.45f;
  look.fog = false;
  return out;
}

}  // namespace content
