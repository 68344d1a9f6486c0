// "Render_Test": a small street to check the window's drawing: terrain, a road, a bus, a car, people,
// trees, buildings and street lamps under a sky, with buttons that switch day and night.
#include <cmath>

#include "content/Render_Test_Look.h"
#include "content/Scene_Registry.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// Helpers that turn plain numbers into scene objects. Group makes an empty, posed parent and Shape
// hangs a drawn part under it; the model methods (Bus, Car, Person, Tree, StreetLamp) fill a root
// the caller has already placed, working in that root's local space with y = 0 as the ground. It
// holds only references, so it must not outlive the world.
struct Builder {
  engine::World& world;
  engine::MaterialLibrary& materials;

  // Emissive is written after the lookup on every call, so calls that share a name must agree on
  // it. Bus and Car both ask for Tyre_Rubber and pass identical values.
  engine::MaterialPtr Material(const char* name, engine::Color color, engine::SurfacePattern pattern,
                               bool emissive = false) {
    auto m = materials.GetOrCreate(name, color, pattern);
    m->emissive = emissive;
    return m;
  }
  // Position is the centre of the shape in the parent's space, which is why parts that stand on
  // the ground are placed at half their height. A null parent is used for free-standing pieces
  // such as the road.
  GameObject& Shape(GameObject* parent, const char* name, ShapeKind shape, Vec3 position, Vec3 size,
                    const engine::MaterialPtr& material, Vec3 eulerDegrees = {0, 0, 0}) {
    GameObject& o = world.CreateObject(name, parent);
    o.SetLocalPosition(position);
    o.SetLocalRotation(engine::QuatFromEulerDegrees(eulerDegrees));
    o.AddComponent<engine::MeshRenderer>(shape, size, material);
    return o;
  }
  // Draws nothing itself. Its yaw and position carry over to the parts added under it, so a model
  // can be turned as a whole without touching its numbers.
  GameObject& Group(GameObject* parent, const char* name, Vec3 position, float yawDegrees = 0) {
    GameObject& o = world.CreateObject(name, parent);
    o.SetLocalPosition(position);
    o.SetLocalRotation(engine::QuatFromEulerDegrees({0, yawDegrees, 0}));
    return o;
  }

  // The front faces +z and the body fills y 0.4 to 2.9 and z -6 to 6. Windows, lamps and signs are
  // thin boxes that stick out slightly from the body faces; flush with them, they would flicker
  // against the paint or vanish inside it.
  void Bus(GameObject& root) {
    auto paint = Material("Bus_Paint_Stripe", {0.95f, 0.72f, 0.08f, 1}, engine::SurfacePattern::Stripes);
    auto roof = Material("Bus_Roof_Paint", {0.97f, 0.95f, 0.9f, 1}, engine::SurfacePattern::Paint);
    auto glass = Material("Bus_Window_Glass", {0.35f, 0.45f, 0.55f, 1}, engine::SurfacePattern::Glass);
    auto dark = Material("Bus_Bumper", {0.12f, 0.12f, 0.13f, 1}, engine::SurfacePattern::Paint);
    auto tyre = Material("Tyre_Rubber", {0.06f, 0.06f, 0.07f, 1}, engine::SurfacePattern::Tyre);
    auto head = Material("Headlight_Lamp", {1, 0.95f, 0.8f, 1}, engine::SurfacePattern::Lamp, true);
    auto tail = Material("Taillight_Lamp", {0.9f, 0.08f, 0.05f, 1}, engine::SurfacePattern::Lamp, true);
    Shape(&root, "Body", ShapeKind::Box, {0, 1.65f, 0}, {2.5f, 2.5f, 12}, paint);
    Shape(&root, "Roof", ShapeKind::Box, {0, 3.0f, 0}, {2.4f, 0.22f, 11.6f}, roof);
    Shape(&root, "Skirt", ShapeKind::Box, {0, 0.55f, 0}, {2.54f, 0.3f, 12.08f}, dark);
    for (float side : {-1.0f, 1.0f}) {
      // The body side is at x = 1.25 and this glass reaches 1.265, so 0.015 of it shows. The
      // pillars below reach 1.28 and therefore draw over the glass.
      Shape(&root, "Side_Windows", ShapeKind::Box, {side * 1.255f, 2.2f, -0.4f}, {0.02f, 1.0f, 9.8f}, glass);
      // Six pillars a side, at z = -5.4, -3.7, -2.0, -0.3, 1.4 and 3.1; the next step, 4.8, is
      // past the limit.
      for (float z = -5.4f; z <= 4.6f; z += 1.7f) {
        Shape(&root, "Pillar", ShapeKind::Box, {side * 1.265f, 2.2f, z}, {0.03f, 1.02f, 0.12f}, paint);
      }
      Shape(&root, "Headlight", ShapeKind::Box, {side * 0.9f, 0.95f, 6.02f}, {0.4f, 0.18f, 0.04f}, head);
      Shape(&root, "Taillight", ShapeKind::Box, {side * 1.05f, 1.2f, -6.02f}, {0.18f, 0.35f, 0.04f}, tail);
      for (float z : {3.9f, -3.6f}) {
        // A cylinder stands along y, so the 90 degree roll lays it on its side as an axle. With a
        // diameter of 1.04 the centre height of 0.52 makes the tyre just touch the ground.
        Shape(&root, "Wheel", ShapeKind::Cylinder, {side * 1.1f, 0.52f, z}, {1.04f, 0.36f, 1.04f}, tyre,
              {0, 0, 90});
      }
    }
    // On the +x side only, which is the side the sidewalk lies on. Its outer face at 1.275 is in
    // front of the side windows, whose front end it overlaps.
    Shape(&root, "Door_Glass", ShapeKind::Box, {1.26f, 1.6f, 4.9f}, {0.03f, 2.1f, 1.2f}, glass);
    Shape(&root, "Windscreen", ShapeKind::Box, {0, 2.0f, 6.005f}, {2.25f, 1.45f, 0.02f}, glass);
    Shape(&root, "Rear_Window", ShapeKind::Box, {0, 2.25f, -6.005f}, {2.0f, 0.8f, 0.02f}, glass);
    Shape(&root, "Destination_Sign", ShapeKind::Box, {0, 2.85f, 6.01f}, {1.9f, 0.22f, 0.02f},
          Material("Destination_Sign_Lamp", {1, 0.55f, 0.05f, 1}, engine::SurfacePattern::Lamp, true));
    Shape(&root, "Front_Bumper", ShapeKind::Box, {0, 0.45f, 6.08f}, {2.5f, 0.25f, 0.12f}, dark);
  }

  void Car(GameObject& root, engine::Color color) {
    // The material is looked up by name, and the name depends only on the red channel: 0.8 picks
    // Car_Paint_Red, 0.15 picks Car_Paint_Blue. A further car colour needs a name of its own, or
    // it shares one of these two.
    auto paint = materials.GetOrCreate(color.r > 0.5f ? "Car_Paint_Red" : "Car_Paint_Blue", color,
                                       engine::SurfacePattern::Paint);
    auto glass = Material("Car_Window_Glass", {0.3f, 0.4f, 0.5f, 1}, engine::SurfacePattern::Glass);
    auto tyre = Material("Tyre_Rubber", {0.06f, 0.06f, 0.07f, 1}, engine::SurfacePattern::Tyre);
    Shape(&root, "Body", ShapeKind::Box, {0, 0.62f, 0}, {1.8f, 0.62f, 4.2f}, paint);
    Shape(&root, "Cabin", ShapeKind::Box, {0, 1.18f, -0.25f}, {1.6f, 0.52f, 2.1f}, glass);
    Shape(&root, "Roof", ShapeKind::Box, {0, 1.46f, -0.3f}, {1.56f, 0.06f, 1.8f}, paint);
    for (float side : {-1.0f, 1.0f}) {
      for (float z : {1.35f, -1.3f}) {
        Shape(&root, "Wheel", ShapeKind::Cylinder, {side * 0.8f, 0.34f, z}, {0.68f, 0.24f, 0.68f}, tyre,
              {0, 0, 90});
      }
    }
  }

  // Parts stack from the feet up: legs 0 to 0.84, torso 0.83 to 1.45, head 1.47 to 1.73. The root
  // therefore goes at the height of the surface stood on.
  void Person(GameObject& root, engine::Color shirt) {
    auto skin = Material("Person_Skin", {0.9f, 0.72f, 0.58f, 1}, engine::SurfacePattern::Plain);
    auto trousers = Material("Person_Trousers", {0.15f, 0.2f, 0.32f, 1}, engine::SurfacePattern::Plain);
    // The red channel, cut to a whole number, tells the shirts apart. The six people of this scene
    // have reds from 0.2 to 0.8 and get 1, 2, 3, 5, 6 and 7, so no two share a name; closer reds
    // could.
    auto top = materials.GetOrCreate("Person_Shirt_" + std::to_string(static_cast<int>(shirt.r * 9)), shirt,
                                     engine::SurfacePattern::Plain);
    for (float side : {-1.0f, 1.0f}) {
      Shape(&root, "Leg", ShapeKind::Box, {side * 0.1f, 0.42f, 0}, {0.15f, 0.84f, 0.18f}, trousers);
      Shape(&root, "Arm", ShapeKind::Capsule, {side * 0.27f, 1.1f, 0}, {0.1f, 0.62f, 0.1f}, top);
    }
    Shape(&root, "Torso", ShapeKind::Box, {0, 1.14f, 0}, {0.42f, 0.62f, 0.22f}, top);
    Shape(&root, "Head", ShapeKind::Sphere, {0, 1.6f, 0}, {0.26f, 0.26f, 0.26f}, skin);
  }

  // Both kinds share the trunk and the main crown; the flag changes the foliage material and adds
  // a second, off-centre sphere. The crown starts at y = 2.3, below the trunk's top at 3.0, so no
  // gap shows between them.
  void Tree(GameObject& root, bool round) {
    auto bark = Material("Tree_Bark", {0.38f, 0.26f, 0.16f, 1}, engine::SurfacePattern::Bark);
    auto leaves =
        Material(round ? "Tree_Foliage" : "Pine_Foliage",
                 round ? engine::Color{0.22f, 0.48f, 0.18f, 1} : engine::Color{0.15f, 0.38f, 0.2f, 1},
                 engine::SurfacePattern::Foliage);
    Shape(&root, "Trunk", ShapeKind::Cylinder, {0, 1.5f, 0}, {0.35f, 3.0f, 0.35f}, bark);
    Shape(&root, "Crown", ShapeKind::Sphere, {0, 3.9f, 0}, {3.2f, 3.2f, 3.2f}, leaves);
    if (round) Shape(&root, "Crown_Side", ShapeKind::Sphere, {0.7f, 3.3f, 0.4f}, {2.0f, 2.0f, 2.0f}, leaves);
  }

  // Returns the Lamp_Lit group, not the root. Bulb and light both hang under it, so toggling that
  // one object switches the lamp while pole and arm stay visible.
  GameObject& StreetLamp(GameObject& root) {
    auto pole = Material("Lamp_Pole_Metal", {0.3f, 0.32f, 0.33f, 1}, engine::SurfacePattern::Paint);
    Shape(&root, "Pole", ShapeKind::Cylinder, {0, 3.5f, 0}, {0.18f, 7.0f, 0.18f}, pole);
    Shape(&root, "Arm", ShapeKind::Box, {0, 7.0f, 0.8f}, {0.12f, 0.12f, 1.7f}, pole);
    GameObject& lit = Group(&root, "Lamp_Lit", {0, 6.8f, 1.5f});
    Shape(&lit, "Bulb", ShapeKind::Box, {0, 0, 0}, {0.36f, 0.06f, 0.56f},
          Material("Street_Lamp_Bulb", {1, 0.85f, 0.55f, 1}, engine::SurfacePattern::Road, true));
    GameObject& beam = Group(&lit, "Lamp_Beam", {0, -0.1f, 0});
    beam.SetLocalRotation(engine::QuatFromEulerDegrees({90, 0, 0}));  // forward points down
    auto& light =
        beam.AddComponent<engine::Light>(engine::LightType::Spot, 2.2f, engine::Color{1, 0.85f, 0.6f, 1});
    // The beam starts 6.7 above the lamp's base, so this range reaches the ground with room to
    // spare.
    light.range = 16;
    light.spotAngle = 110;
    return lit;
  }
};

}  // namespace

// Builds the day look directly instead of calling Day_Look: day sky, sun at 1.4, lamps inactive.
// Change those starting values together with Day_Look, or the scene will open differently from
// what its Day button gives.
void BuildRenderTestScene(engine::World& world) {
  Builder b{world, engine::MaterialLibrary::Of(world)};
  auto& settings = engine::RenderSettings::Of(world);
  // Both skies are made up front and handed to the look component below, so a switch only swaps
  // which material the settings point to.
  auto skyDay = b.Material("Render_Test_Sky_Sunny", {0.25f, 0.5f, 0.9f, 1}, engine::SurfacePattern::Plain);
  auto skyNight =
      b.Material("Render_Test_Sky_Night", {0.02f, 0.03f, 0.08f, 1}, engine::SurfacePattern::Plain);
  settings.skybox = skyDay;

  GameObject& sunObject = world.CreateObject("Sun");
  sunObject.SetLocalRotation(engine::QuatFromEulerDegrees({50, -30, 0}));
  auto& sun = sunObject.AddComponent<engine::Light>(engine::LightType::Directional, 1.4f,
                                                    engine::Color{1, 0.96f, 0.88f, 1});

  GameObject& camera = world.CreateObject("Main_Camera");
  camera.SetLocalPosition({-6, 4.5f, -8});
  camera.SetLocalRotation(engine::QuatFromEulerDegrees({9, 20, 0}));
  camera.AddComponent<engine::Camera>().farClip = 400;

  // Rolling grass hills with a flat strip for the street.
  GameObject& ground = world.CreateObject("Ground");
  // The field starts at its corner and spans 100 cells of 4 units, so the shift by -200 centres it
  // on the origin. The small drop keeps the grass below the road plane at 0.02; at equal heights
  // the two would flicker.
  ground.SetLocalPosition({-200, -0.05f, -200});
  engine::HeightField field(101, 101, 4);
  for (int z = 0; z < 101; ++z) {
    for (int x = 0; x < 101; ++x) {
      const float wx = static_cast<float>(x) * 4 - 200;
      // Blend factor by distance from the street: 0 up to 30 units, 1 from 70 on, for example 0.5
      // at 50. Buildings reach x = 26 and trees stand no further out than -17, so both are on
      // level ground; anything placed beyond 30 would need the terrain's height.
      const float flat = std::min(1.0f, std::max(0.0f, (std::abs(wx) - 30) / 40));
      // The wave runs from -3 to 3 and the added 3 lifts it to 0 to 6, so hills never dip below
      // the street strip.
      field.SetSample(
          x, z,
          flat *
              (3.0f * std::sin(static_cast<float>(x) * 0.21f) * std::cos(static_cast<float>(z) * 0.17f) + 3));
    }
  }
  auto& terrain = ground.AddComponent<engine::Terrain>(std::move(field));
  terrain.material = b.Material("Grass_Field", {0.42f, 0.58f, 0.28f, 1}, engine::SurfacePattern::Grass);

  b.Shape(nullptr, "Road", ShapeKind::Plane, {0, 0.02f, 60}, {9, 1, 400},
          b.Material("Road_Asphalt", {0.33f, 0.33f, 0.35f, 1}, engine::SurfacePattern::Road));
  // Covers x 4.5 to 12.5, starting exactly at the road's edge, with its top at y = 0.2.
  b.Shape(nullptr, "Sidewalk", ShapeKind::Box, {8.5f, 0.1f, 60}, {8, 0.2f, 400},
          b.Material("Sidewalk_Concrete", {0.62f, 0.6f, 0.57f, 1}, engine::SurfacePattern::Concrete));

  GameObject& bus = b.Group(nullptr, "Bus", {2, 0, 10}, 8);
  b.Bus(bus);
  // Turned by 180 degrees to face the camera's end of the street, as oncoming traffic in the other
  // lane.
  GameObject& car = b.Group(nullptr, "Traffic_Car", {-2, 0, 28}, 180);
  b.Car(car, {0.8f, 0.1f, 0.1f, 1});
  GameObject& car2 = b.Group(nullptr, "Traffic_Car_2", {2.2f, 0, 45});
  b.Car(car2, {0.15f, 0.3f, 0.75f, 1});
  for (int i = 0; i < 6; ++i) {
    // A row from x = 6 to 10 across the sidewalk; y = 0.2 is the sidewalk's top, and the yaw turns
    // them towards the road.
    GameObject& p = b.Group(nullptr, "Person", {6.0f + static_cast<float>(i) * 0.8f, 0.2f, 8.0f}, -90);
    b.Person(p, {0.2f + 0.12f * static_cast<float>(i), 0.35f, 0.75f - 0.1f * static_cast<float>(i), 1});
  }
  for (int i = 0; i < 12; ++i) {
    // The remainder staggers the trees over three columns, x = -9, -13 and -17, while z keeps
    // growing by 8.
    GameObject& t = b.Group(nullptr, "Tree",
                            {-9.0f - static_cast<float>(i % 3) * 4, 0, 5.0f + static_cast<float>(i) * 8});
    b.Tree(t, i % 2 == 0);
  }
  for (int i = 0; i < 6; ++i) {
    const float height = 10.0f + static_cast<float>(i % 3) * 5;
    // Half the height as centre puts each base at y = 0 for heights of 10, 15 and 20. A depth of
    // 14 at a spacing of 16 leaves gaps of 2.
    b.Shape(nullptr, "Building", ShapeKind::Box, {20, height / 2, static_cast<float>(i) * 16},
            {12, height, 14},
            b.Material(i % 2 ? "Building_Facade_Brick" : "Building_Facade_Plaster",
                       i % 2 ? engine::Color{0.7f, 0.45f, 0.38f, 1} : engine::Color{0.85f, 0.8f, 0.7f, 1},
                       engine::SurfacePattern::Facade));
  }
  // Both button handlers below capture this reference, so the component has to stay alive and in
  // place as long as the buttons can be clicked.
  auto& look = world.CreateObject("Render_Test_Look").AddComponent<Render_Test_Look>();
  look.Refs.Sun.Set(&sun);
  look.Refs.Sky_Day = skyDay;
  look.Refs.Sky_Night = skyNight;
  for (int i = 0; i < 5; ++i) {
    // The yaw of 90 swings the arm from local +z to +x, which brings the bulb from the pole at x =
    // -5.5 to x = -4, just over the road.
    GameObject& lamp = b.Group(nullptr, "Street_Lamp", {-5.5f, 0, static_cast<float>(i) * 20}, 90);
    GameObject& lit = b.StreetLamp(lamp);
    lit.SetActive(false);
    look.Refs.Lamps.emplace_back(&lit);
  }

  // Two buttons switch the look.
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  const char* names[] = {"Day_Look", "Night_Look"};
  const char* labels[] = {"Day", "Night"};
  for (int i = 0; i < 2; ++i) {
    GameObject& button = world.CreateObject(names[i], &canvas);
    // Anchored to the top right corner. The offsets come to -240 for Day and -90 for Night, so Day
    // is on the left, with 20 units between two buttons 130 wide.
    button.AddComponent<engine::ui::RectTransform>(engine::Vec2{1, 0},
                                                   engine::Vec2{-90.0f - 150 * static_cast<float>(1 - i), 50},
                                                   engine::Vec2{130, 56});
    button.AddComponent<engine::ui::Image>(engine::ui::Sprite::Make("Button_Back", "rounded_panel"),
                                           engine::Color{0.15f, 0.45f, 0.85f, 0.92f});
    auto& click = button.AddComponent<engine::ui::Button>();
    // The index ties handler, object name and caption together: 0 is day in both arrays, so
    // reordering them means swapping these branches too.
    if (i == 0) {
      click.Bind("Day_Look", [&look] { look.Day_Look(); });
    } else {
      click.Bind("Night_Look", [&look] { look.Night_Look(); });
    }
    GameObject& label = world.CreateObject("Label", &button);
    label.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::ui::Text>(labels[i], 26);
    text.color = {1, 1, 1, 1};
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.bold = true;
  }
}

}  // namespace content
