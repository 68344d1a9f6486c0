// "Test_Track": a small proving ground for the bus: flat ground, a gentle terrain slope, a few boxes to
// push, a drivable bus with its chase camera, and the vehicle controller's on-screen controls ("RC_Control":
// gas and brake pedals, gear buttons, the three steering sets and buttons that choose between them).
// Automation drives it with `drive`, or through the on-screen controls with `press` / `release`.
#include <algorithm>
#include <string>

#include "content/Scene_Registry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// The box is 1 m thick and centred at -0.5, which puts its top at y = 0. The crates, barriers and
// slope take their heights from that level.
void Ground(engine::World& world, engine::MaterialLibrary& materials) {
  GameObject& ground = world.CreateObject("Ground");
  ground.SetPosition(Vec3(0, -0.5f, 0));
  ground.AddComponent<engine::BoxCollider>(Vec3(400, 1, 400));
  ground.AddComponent<engine::MeshRenderer>(
      ShapeKind::Box, Vec3(400, 1, 400),
      materials.GetOrCreate("Track_Asphalt", {0.3f, 0.31f, 0.33f, 1}, engine::SurfacePattern::Asphalt));
}

// A 6 % rise over 60 m beyond z = 120, then a plateau, 60 m wide; its low edge meets the ground.
void Slope(engine::World& world, engine::MaterialLibrary& materials) {
  // 31 x 61 samples enclose 30 x 60 cells, so at 2 m a cell the field measures 60 m by 120 m.
  constexpr int kWidth = 31, kDepth = 61;
  constexpr float kCell = 2;
  engine::HeightField field(kWidth, kDepth, kCell);
  // Height depends on z alone. Sample row 10 lies 20 m in and is 1.2 m high; row 30 reaches 60 m
  // and 3.6 m, and the min() holds the remaining rows at that height.
  for (int z = 0; z < kDepth; ++z)
    for (int x = 0; x < kWidth; ++x)
      field.SetSample(x, z, std::min(60.0f, static_cast<float>(z) * kCell) * 0.06f);
  GameObject& hill = world.CreateObject("Slope");
  hill.SetPosition(Vec3(-30, 0.0f, 120));
  // The field is moved into the Terrain, so its samples must be complete by now. The collider and
  // renderer added below are given no heights of their own.
  auto& terrain = hill.AddComponent<engine::Terrain>(std::move(field));
  terrain.material =
      materials.GetOrCreate("Track_Grass", {0.3f, 0.5f, 0.25f, 1}, engine::SurfacePattern::Grass);
  hill.AddComponent<engine::TerrainCollider>();
  hill.AddComponent<engine::MeshRenderer>(ShapeKind::Terrain, Vec3(1), terrain.material);
}

void Boxes(engine::World& world, engine::MaterialLibrary& materials) {
  auto crate = materials.GetOrCreate("Track_Crate", {0.75f, 0.55f, 0.3f, 1}, engine::SurfacePattern::Dirt);
  // The crates stand in a diagonal row from (-14, 40) to (-5, 58) in x and z, and their centre
  // height of 0.5 rests a 1 m cube on the ground.
  for (int i = 0; i < 4; ++i) {
    GameObject& box = world.CreateObject("Crate");
    box.SetPosition(Vec3(-14 + 3.0f * static_cast<float>(i), 0.5f, 40 + 6.0f * static_cast<float>(i)));
    // The Rigidbody is what lets the bus push a crate; the barriers below have none and stay where
    // they are.
    box.AddComponent<engine::Rigidbody>().mass = 80;
    box.AddComponent<engine::BoxCollider>(Vec3(1, 1, 1));
    box.AddComponent<engine::MeshRenderer>(ShapeKind::Box, Vec3(1), crate);
  }
  auto wall = materials.GetOrCreate("Track_Barrier", {0.85f, 0.85f, 0.8f, 1}, engine::SurfacePattern::Dirt);
  // One barrier on each side of the track, 200 m long around z = 60, so they run from z = -40 to z
  // = 160, past the foot of the slope.
  for (float x : {-40.0f, 40.0f}) {
    GameObject& barrier = world.CreateObject("Barrier");
    barrier.SetPosition(Vec3(x, 0.6f, 60));
    barrier.AddComponent<engine::BoxCollider>(Vec3(1, 1.2f, 200));
    barrier.AddComponent<engine::MeshRenderer>(ShapeKind::Box, Vec3(1, 1.2f, 200), wall);
  }
}

GameObject& Bus(engine::World& world, engine::MaterialLibrary& materials) {
  // The bus is placed 0.3 m above the ground's top.
  GameObject& bus = platform::BuildBus(world, "Bus", {Vec3(0, 0.3f, 0)});
  auto paint =
      materials.GetOrCreate("Track_Bus_Paint", {0.95f, 0.72f, 0.08f, 1}, engine::SurfacePattern::Dirt);
  // The body is a mesh without a collider, so resizing it changes the look and not how the bus
  // collides. It spans 0.6 to 3.2 m above the bus's origin.
  GameObject& body = world.CreateObject("Body", &bus);
  body.SetLocalPosition(Vec3(0, 1.9f, 0.35f));
  body.AddComponent<engine::MeshRenderer>(ShapeKind::Box, Vec3(2.5f, 2.6f, 12), paint);

  GameObject& camObject = world.CreateObject("RC_Camera");
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.farClip = 400;
  // The rig and the camera are separate objects, neither of them a child of the bus. They are tied
  // together only by the two references set below, and both are needed for the rig to know what to
  // move and what to follow.
  GameObject& cover = world.CreateObject("RC_Camera_Cover");
  auto& rig = cover.AddComponent<platform::CameraRig>();
  rig.camera.Set(&cam);
  rig.target.Set(&bus);
  return bus;
}

// `name` serves both the object and its sprite, so renaming one renames the other.
GameObject& UiRect(engine::World& world, const std::string& name, GameObject& parent, engine::Vec2 anchor,
                   engine::Vec2 offset, engine::Vec2 size, const char* art, int variant = 0) {
  GameObject& o = world.CreateObject(name, &parent);
  o.AddComponent<engine::ui::RectTransform>(anchor, offset, size);
  o.AddComponent<engine::ui::Image>(engine::ui::Sprite::Make(name, art, engine::Color{1, 1, 1, 1}, variant));
  return o;
}

// The button comes back unbound; the caller has to give it its action, as Controls does through
// BindGearButtons or Bind.
engine::ui::Button& UiButton(engine::World& world, const std::string& name, GameObject& parent,
                             engine::Vec2 anchor, engine::Vec2 offset, const char* art, int variant = 0) {
  return UiRect(world, name, parent, anchor, offset, {70, 70}, art, variant)
      .AddComponent<engine::ui::Button>();
}

GameObject& Controls(engine::World& world) {
  GameObject& canvas = world.CreateObject("Track_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  GameObject& controls = world.CreateObject("RC_Control", &canvas);
  controls.AddComponent<engine::ui::RectTransform>().Stretch();
  // The anchor is the bottom-right corner, so negative offsets lead inward. The brake covers -215
  // to -125 across and the gas -115 to -25, which leaves 10 units between them; the gear buttons
  // end at -225, another 10 away.
  platform::BindBrakePedal(UiRect(world, "Brake", controls, {1, 1}, {-170, -90}, {90, 130}, "pedal")
                               .AddComponent<engine::ui::PointerClickRelay>());
  platform::BindGasPedal(UiRect(world, "Gas", controls, {1, 1}, {-70, -90}, {90, 130}, "pedal")
                             .AddComponent<engine::ui::PointerClickRelay>());
  platform::BindGearButtons(UiButton(world, "Drive_B", controls, {1, 1}, {-260, -170}, "gear_drive"),
                            UiButton(world, "Reverse_B", controls, {1, 1}, {-260, -90}, "gear_reverse"));
  platform::BuildOnScreenControls(world, controls);
  // The control type buttons, named after the type they choose.
  struct Choice {
    const char* name;
    const char* sprite;
    platform::ControlType type;
  };
  // The buttons are 70 high and 80 apart, at y = 200, 280 and 360 from the top left, with 10 units
  // between neighbours.
  float y = 200;
  for (const Choice& c :
       {Choice{"Touch_Buttons_Type", "arrows", platform::ControlType::TouchButtons},
        Choice{"Gyro_Tilt_Type", "tilt", platform::ControlType::Gyro},
        Choice{"Steering_Wheel_Type", "steering_wheel", platform::ControlType::SteeringWheel}}) {
    // The lambda runs on a later tap, when the list that `c` refers to is gone, so it captures a
    // copy of the type.
    const platform::ControlType type = c.type;
    // These buttons hang on the canvas and not on RC_Control, so they are not part of the control
    // set handed to the bus.
    UiButton(world, c.name, canvas, {0, 0}, {60, y}, c.sprite).Bind("SetControlType", [type] {
      platform::VehicleController::SetControlType(type);
    });
    y += 80;
  }
  // The RC_Control object is returned, not the canvas, because the scene links that one to the
  // bus.
  return controls;
}

}  // namespace

void BuildTestTrackScene(engine::World& world) {
  auto& materials = engine::MaterialLibrary::Of(world);
  GameObject& sun = world.CreateObject("Sun");
  sun.SetRotation(engine::QuatFromEulerDegrees(Vec3(50, -30, 0)));
  sun.AddComponent<engine::Light>();
  Ground(world, materials);
  Slope(world, materials);
  Boxes(world, materials);
  // Both objects must exist before they are linked at the end. That link also relies on BuildBus
  // having put a VehicleController on the object it returns.
  GameObject& bus = Bus(world, materials);
  GameObject& controls = Controls(world);
  // The bus shows its live control set under the track's on-screen controls.
  bus.GetComponent<platform::VehicleController>()->controls.Set(&controls);
}

}  // namespace content
