/*
 * Builds roadside scenery out of primitive shapes: trees, grass, rocks, street lamps, traffic
 * lights, cars and bus shelters. A builder hangs its object on the given parent and lays the
 * pieces out in that object's own space, asking the kit for materials by name. Signal lamps, head
 * lamps and indicators sit in groups of their own that start hidden and are handed back through
 * the parts structs for the caller to switch. A street lamp is split over two parents so that its
 * glow can follow the night.
 */
#include "content/scenery/Figure_Models.h"

#include <array>

#include <fmt/format.h>

#include "content/Scene_Kit.h"
#include "content/scenery/Prop_Colliders.h"
#include "engine/GameObject.h"
#include "engine/motion/Knock_Over.h"
#include "engine/render/Light.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec3;

}  // namespace

void Build_Tree(Scene_Kit& kit, engine::GameObject* parent, Vec3 position, int variant, float scale) {
  // The variant sets the turn, so 5 gives 235 degrees, and its remainder by 3 picks the kind
  // below: 0 light leaves, 2 a fir, otherwise dark leaves. City streets can pass negative
  // variants, whose remainder is never 2 in C++, so those never become firs.
  engine::GameObject& tree = kit.Group(parent, "Tree", position, static_cast<float>(variant * 47 % 360));
  tree.SetLocalScale({scale, scale, scale});
  Add_Pole_Collider(tree, 0.22f, 3.0f);
  const auto bark = kit.Mat("Tree_Bark", {0.38f, 0.26f, 0.16f, 1}, engine::SurfacePattern::Bark);
  if (variant % 3 == 2) {
    // A fir: stacked tiers narrowing to the top.
    const auto needles = kit.Mat("Fir_Foliage", {0.12f, 0.34f, 0.18f, 1}, engine::SurfacePattern::Foliage);
    kit.Shape(&tree, "Trunk", ShapeKind::Cylinder, {0, 1.0f, 0}, {0.32f, 2.0f, 0.32f}, bark);
    // The tiers span 1.8 to 3.4, 3.2 to 4.6 and 4.4 to 5.6. Their overlap of 0.2 leaves no gap,
    // and the trunk's top at 2.0 ends inside the lowest.
    kit.Shape(&tree, "Tier", ShapeKind::Cylinder, {0, 2.6f, 0}, {3.0f, 1.6f, 3.0f}, needles);
    kit.Shape(&tree, "Tier", ShapeKind::Cylinder, {0, 3.9f, 0}, {2.2f, 1.4f, 2.2f}, needles);
    kit.Shape(&tree, "Tier", ShapeKind::Cylinder, {0, 5.0f, 0}, {1.3f, 1.2f, 1.3f}, needles);
    Add_Camera_Blocker(tree, {0, 3.4f, 0}, 1.5f);
    return;
  }
  const auto leaves =
      variant % 3 == 0
          ? kit.Mat("Tree_Foliage", {0.24f, 0.5f, 0.18f, 1}, engine::SurfacePattern::Foliage)
          : kit.Mat("Tree_Foliage_Dark", {0.18f, 0.42f, 0.2f, 1}, engine::SurfacePattern::Foliage);
  kit.Shape(&tree, "Trunk", ShapeKind::Cylinder, {0, 1.5f, 0}, {0.36f, 3.0f, 0.36f}, bark);
  kit.Shape(&tree, "Crown", ShapeKind::Sphere, {0, 4.0f, 0}, {3.4f, 3.4f, 3.4f}, leaves);
  kit.Shape(&tree, "Crown", ShapeKind::Sphere, {0.8f, 3.4f, 0.4f}, {2.2f, 2.2f, 2.2f}, leaves);
  Add_Camera_Blocker(tree, {0.2f, 3.9f, 0.1f}, 1.9f);
}

void Build_Grass_Clump(Scene_Kit& kit, engine::GameObject* parent, Vec3 position, float scale) {
  engine::GameObject& clump =
      kit.Shape(parent, "Grass_Clump", ShapeKind::Sphere, position + Vec3(0, 0.1f * scale, 0),
                {1.2f * scale, 1.2f * scale, 1.2f * scale},
                kit.Mat("Grass_Clump_Leaves", {0.35f, 0.55f, 0.2f, 1}, engine::SurfacePattern::Grass));
  // Replaces the object's whole scale, so it flattens the clump only while kit.Shape keeps the
  // size elsewhere. A scale of 1 then gives a height of 0.54 around a middle at 0.1, with the
  // lower part in the ground.
  clump.SetLocalScale({1.0f, 0.45f, 1.0f});
}

void Build_Rock(Scene_Kit& kit, engine::GameObject* parent, Vec3 position, float size, float yawDegrees) {
  // `position` is the rock's middle, not its foot, so about half of the rock lies below that
  // point. The fixed tilts of 8 and 5 degrees keep it from sitting level.
  engine::GameObject& rock = kit.Shape(
      parent, "Rock", ShapeKind::Sphere, position, {size, size, size},
      kit.Mat("Rock_Stone", {0.48f, 0.46f, 0.43f, 1}, engine::SurfacePattern::Concrete), {8, yawDegrees, 5});
  rock.SetLocalScale({1.2f, 0.6f, 0.9f});
}

void Build_Street_Lamp(Scene_Kit& kit, engine::GameObject* parent, engine::GameObject* night, Vec3 position,
                       float yawDegrees, bool castsLight) {
  engine::GameObject& lamp = kit.Group(parent, "Street_Lamp", position, yawDegrees);
  engine::Knock_Over& knock = Add_Knock_Over(lamp, 0.2f, 7.0f);
  const auto pole = kit.Mat("Lamp_Pole_Metal", {0.3f, 0.32f, 0.33f, 1}, engine::SurfacePattern::Paint);
  kit.Shape(&lamp, "Pole", ShapeKind::Cylinder, {0, 3.5f, 0}, {0.18f, 7.0f, 0.18f}, pole);
  kit.Shape(&lamp, "Arm", ShapeKind::Box, {0, 7.0f, 0.8f}, {0.12f, 0.12f, 1.7f}, pole);
  kit.Shape(&lamp, "Head", ShapeKind::Box, {0, 6.9f, 1.5f}, {0.45f, 0.16f, 0.7f},
            kit.Mat("Lamp_Housing", {0.15f, 0.15f, 0.16f, 1}, engine::SurfacePattern::Lamp));
  // Without a night object the lamp is just its pole, arm and head, and castsLight has no effect.
  if (!night) return;
  // The lit bulb and its light exist only under the night switch.
  engine::GameObject& glow = kit.Group(night, "Street_Lamp_Glow", position, yawDegrees);
  knock.alsoFalls.emplace_back(&glow);
  kit.Shape(&glow, "Bulb", ShapeKind::Box, {0, 6.8f, 1.5f}, {0.38f, 0.05f, 0.58f},
            kit.Mat("Lamp_Bulb_Glow", {1.0f, 0.85f, 0.55f, 1}, engine::SurfacePattern::Lamp, true));
  if (castsLight) {
    engine::GameObject& light = kit.Group(&glow, "Lamp_Light", {0, 6.5f, 1.5f});
    auto& l = light.AddComponent<engine::Light>(engine::LightType::Point, 1.6f, Color{1.0f, 0.82f, 0.55f, 1});
    l.range = 18;
  }
}

Signal_Parts Build_Traffic_Light(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                                 Vec3 position, float yawDegrees) {
  Signal_Parts parts;
  engine::GameObject& post = kit.Group(parent, name, position, yawDegrees);
  parts.post = &post;
  Add_Pole_Collider(post, 0.14f, 4.4f);
  kit.Shape(&post, "Pole", ShapeKind::Cylinder, {0, 2.0f, 0}, {0.16f, 4.0f, 0.16f},
            kit.Mat("Signal_Pole_Metal", {0.25f, 0.27f, 0.28f, 1}, engine::SurfacePattern::Paint));
  kit.Shape(&post, "Housing", ShapeKind::Box, {0, 4.0f, 0.1f}, {0.42f, 1.2f, 0.3f},
            kit.Mat("Signal_Housing", {0.08f, 0.08f, 0.09f, 1}, engine::SurfacePattern::Plain));
  struct Lamp {
    const char* name;
    float height;
    Color off, on;
    // Points at the matching member of the local `parts`, so the loop can store each lit group
    // there before `parts` is returned.
    engine::GameObject** slot;
  } lamps[] = {{"Red", 4.37f, {0.3f, 0.05f, 0.04f, 1}, {1.0f, 0.12f, 0.08f, 1}, &parts.red},
               {"Yellow", 4.0f, {0.3f, 0.2f, 0.03f, 1}, {1.0f, 0.7f, 0.1f, 1}, &parts.yellow},
               {"Green", 3.63f, {0.04f, 0.25f, 0.08f, 1}, {0.15f, 1.0f, 0.35f, 1}, &parts.green}};
  for (const Lamp& lamp : lamps) {
    // The dark lens stays in place. The lit sphere is 0.02 larger and 0.02 further forward, so it
    // covers the lens once its group is active; with all three groups hidden at first, a new
    // signal shows no light.
    kit.Shape(&post, std::string("Lens_") + lamp.name, ShapeKind::Sphere, {0, lamp.height, 0.26f},
              {0.24f, 0.24f, 0.24f},
              kit.Mat(fmt::format("Signal_{}_Lens", lamp.name), lamp.off, engine::SurfacePattern::Plain));
    engine::GameObject& lit = kit.Group(&post, lamp.name);
    lit.SetActive(false);
    kit.Shape(
        &lit, std::string(lamp.name) + "_Glow", ShapeKind::Sphere, {0, lamp.height, 0.28f},
        {0.26f, 0.26f, 0.26f},
        kit.Mat(fmt::format("Signal_{}_Lamp_Glow", lamp.name), lamp.on, engine::SurfacePattern::Lamp, true));
    *lamp.slot = &lit;
  }
  return parts;
}

Car_Parts Build_Car(Scene_Kit& kit, engine::GameObject* parent, const std::string& name, Vec3 position,
                    float yawDegrees, int look, Car_Kind kind) {
  static constexpr std::array<Color, 8> kPaints = {{{0.75f, 0.1f, 0.1f, 1},
                                                    {0.1f, 0.25f, 0.6f, 1},
                                                    {0.9f, 0.9f, 0.92f, 1},
                                                    {0.12f, 0.12f, 0.13f, 1},
                                                    {0.6f, 0.62f, 0.65f, 1},
                                                    {0.95f, 0.75f, 0.1f, 1},
                                                    {0.15f, 0.45f, 0.25f, 1},
                                                    {0.45f, 0.15f, 0.4f, 1}}};
  Car_Parts parts;
  engine::GameObject& car = kit.Group(parent, name, position, yawDegrees);
  parts.root = &car;
  // The sign is dropped first because a negative remainder would index outside the paints: -3
  // gives 3, and 10 gives 2.
  const auto i = static_cast<std::size_t>(look < 0 ? -look : look) % kPaints.size();
  const auto paint = kit.Mat(fmt::format("Car_Paint_{}", i), kPaints.at(i), engine::SurfacePattern::Paint);
  const auto glass = kit.Mat("Car_Window_Glass", {0.3f, 0.38f, 0.45f, 1}, engine::SurfacePattern::Glass);
  const auto tyre = kit.Mat("Car_Tyre", {0.06f, 0.06f, 0.07f, 1}, engine::SurfacePattern::Tyre);
  // Proportions: width, body height and length, wheel size and the cabin's share of the length.
  float width = 1.8f, length = look % 3 == 1 ? 4.8f : 4.2f, wheel = 0.66f, lift = 0.3f, bodyH = 0.7f;
  // These sizes replace the car's, including the length picked by `look` (4.8 for 1, 4 and 7, for
  // example), so for jeeps and trucks `look` changes just the paint.
  if (kind == Car_Kind::Jeep) {
    width = 1.9f, length = 4.4f, wheel = 0.8f, lift = 0.45f, bodyH = 0.8f;
  } else if (kind == Car_Kind::Truck) {
    width = 2.3f, length = 7.0f, wheel = 1.0f, lift = 0.55f, bodyH = 0.9f;
  }
  const float deck = lift + bodyH;
  kit.Shape(&car, "Body", ShapeKind::Box, {0, lift + bodyH / 2, 0}, {width, bodyH, length}, paint);
  float top = deck;
  if (kind == Car_Kind::Truck) {
    // A cab at the front and a cargo box behind it.
    const float cab = 2.2f;
    // On the 7.0 long truck the cab spans 1.3 to 3.5, flush with the body's front, and the cargo
    // box -3.4 to 1.2, leaving 0.1 between them.
    kit.Shape(&car, "Cab", ShapeKind::Box, {0, deck + 0.6f, length / 2 - cab / 2}, {width, 1.2f, cab}, paint);
    kit.Shape(&car, "Windscreen", ShapeKind::Box, {0, deck + 0.75f, length / 2 + 0.01f},
              {width * 0.85f, 0.6f, 0.03f}, glass);
    kit.Shape(&car, "Cargo_Box", ShapeKind::Box, {0, deck + 0.8f, -cab / 2},
              {width, 1.6f, length - cab - 0.2f},
              kit.Mat("Truck_Cargo_Canvas", {0.55f, 0.5f, 0.38f, 1}, engine::SurfacePattern::Plain));
    top = deck + 1.6f;
  } else {
    const float cabinH = kind == Car_Kind::Jeep ? 0.75f : 0.55f;
    const float cabinL = length * (kind == Car_Kind::Jeep ? 0.62f : 0.5f);
    const float back = kind == Car_Kind::Jeep ? -0.35f : -0.2f;
    kit.Shape(&car, "Cabin", ShapeKind::Box, {0, deck + cabinH / 2, back}, {width - 0.2f, cabinH, cabinL},
              glass);
    kit.Shape(&car, "Roof", ShapeKind::Box, {0, deck + cabinH, back}, {width - 0.18f, 0.07f, cabinL * 0.96f},
              paint);
    top = deck + cabinH + 0.05f;
    if (kind == Car_Kind::Jeep) {
      // Turned about x so that its flat side faces backwards; half its 0.24 thickness brings it
      // exactly up to the tail.
      kit.Shape(&car, "Spare_Wheel", ShapeKind::Cylinder, {0, deck + 0.1f, -length / 2 - 0.12f},
                {0.75f, 0.24f, 0.75f}, tyre, {90, 0, 0});
      kit.Shape(&car, "Bull_Bar", ShapeKind::Box, {0, lift + 0.35f, length / 2 + 0.12f},
                {width * 0.8f, 0.5f, 0.08f},
                kit.Mat("Bull_Bar_Metal", {0.2f, 0.2f, 0.22f, 1}, engine::SurfacePattern::Paint));
    }
  }
  // Width, height from the ground and length, for example 1.8 by 1.6 by 4.2 for a short car. A
  // jeep's spare wheel and bull bar stick out by 0.24 and 0.16 beyond this length and are not
  // counted.
  parts.size = {width, top, length};
  // The wheels: a pivot on each axle, the tyre lying across it.
  const float axle = length * 0.32f;
  // These loops fix the order of parts.wheels: front left, front right, rear left, rear right.
  // Code that picks wheels by index depends on it.
  for (float z : {axle, -axle})
    for (float side : {-1.0f, 1.0f}) {
      engine::GameObject& pivot = kit.Group(&car, "Wheel", {side * (width / 2 - 0.08f), wheel / 2, z});
      // The tyre is turned inside the pivot to lie along x, so the pivot keeps an unturned frame
      // and can be spun about its own x axis to roll the wheel. Its height of half the wheel puts
      // the tyre on the ground.
      kit.Shape(&pivot, "Tyre", ShapeKind::Cylinder, {0, 0, 0}, {wheel, 0.26f, wheel}, tyre, {0, 0, 90});
      kit.Shape(&pivot, "Hub", ShapeKind::Box, {side * 0.14f, 0, 0}, {0.04f, wheel * 0.4f, wheel * 0.15f},
                kit.Mat("Wheel_Hub_Metal", {0.7f, 0.7f, 0.72f, 1}, engine::SurfacePattern::Paint));
      parts.wheels.push_back(&pivot);
    }
  const float lampY = lift + bodyH * 0.7f;
  // Only lit parts go into these groups, so hiding them leaves the plain headlights in place. The
  // taillights hang on the car itself and don't follow these switches.
  parts.headLamps = &kit.Group(&car, "Head_Lamps");
  parts.leftIndicators = &kit.Group(&car, "Left_Indicators");
  parts.rightIndicators = &kit.Group(&car, "Right_Indicators");
  for (engine::GameObject* g : {parts.headLamps, parts.leftIndicators, parts.rightIndicators})
    g->SetActive(false);
  const auto amber =
      kit.Mat("Car_Indicator_Lamp_Glow", {1.0f, 0.6f, 0.05f, 1}, engine::SurfacePattern::Lamp, true);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (width / 2 - 0.3f);
    kit.Shape(&car, "Headlight", ShapeKind::Box, {x, lampY, length / 2 + 0.01f}, {0.35f, 0.14f, 0.03f},
              kit.Mat("Car_Headlight_Lens", {0.75f, 0.75f, 0.7f, 1}, engine::SurfacePattern::Plain));
    kit.Shape(parts.headLamps, "Headlight_Glow", ShapeKind::Box, {x, lampY, length / 2 + 0.03f},
              {0.37f, 0.16f, 0.03f},
              kit.Mat("Car_Headlight_Lamp_Glow", {1, 0.95f, 0.8f, 1}, engine::SurfacePattern::Lamp, true));
    kit.Shape(&car, "Taillight", ShapeKind::Box, {side * (width / 2 - 0.25f), lampY, -length / 2 - 0.01f},
              {0.3f, 0.14f, 0.03f},
              kit.Mat("Car_Taillight_Lamp", {0.9f, 0.08f, 0.05f, 1}, engine::SurfacePattern::Lamp, true));
    // The -x side is the car's left. Each group holds a front and a rear lamp, 0.15 in from the
    // body's ends, so one switch shows both.
    engine::GameObject* indicators = side < 0 ? parts.leftIndicators : parts.rightIndicators;
    for (float end : {1.0f, -1.0f})
      kit.Shape(indicators, "Indicator_Glow", ShapeKind::Box,
                {side * (width / 2 + 0.01f), lampY, end * (length / 2 - 0.15f)}, {0.04f, 0.12f, 0.22f},
                amber);
  }
  return parts;
}

void Build_Bus_Shelter(Scene_Kit& kit, engine::GameObject* parent, Vec3 position, float yawDegrees) {
  engine::GameObject& shelter = kit.Group(parent, "Bus_Shelter", position, yawDegrees);
  // One box fills the whole shelter, open front included, rather than following the glass and
  // posts. The open side is +z, since the back glass is at -0.8, so a caller has to turn +z
  // towards the road.
  Add_Box_Collider(shelter, {4.2f, 2.7f, 1.8f}, {0, 1.35f, 0});
  const auto frame = kit.Mat("Shelter_Frame_Metal", {0.2f, 0.35f, 0.55f, 1}, engine::SurfacePattern::Paint);
  const auto glass = kit.Mat("Shelter_Glass", {0.45f, 0.55f, 0.6f, 1}, engine::SurfacePattern::Glass);
  kit.Shape(&shelter, "Roof", ShapeKind::Box, {0, 2.6f, 0}, {4.2f, 0.12f, 1.8f}, frame);
  kit.Shape(&shelter, "Back_Glass", ShapeKind::Box, {0, 1.35f, -0.8f}, {4.0f, 2.3f, 0.05f}, glass);
  for (float side : {-1.0f, 1.0f}) {
    kit.Shape(&shelter, "Post", ShapeKind::Box, {side * 2.0f, 1.3f, -0.8f}, {0.1f, 2.6f, 0.1f}, frame);
    kit.Shape(&shelter, "Side_Glass", ShapeKind::Box, {side * 2.0f, 1.35f, -0.1f}, {0.05f, 2.3f, 1.3f},
              glass);
  }
  kit.Shape(&shelter, "Bench", ShapeKind::Box, {0, 0.45f, -0.5f}, {3.0f, 0.08f, 0.45f},
            kit.Mat("Bench_Wood", {0.5f, 0.33f, 0.18f, 1}, engine::SurfacePattern::Bark));
  // The sign stands at 2.4, beyond the roof's end at 2.1, which also puts it outside the box
  // collider.
  kit.Shape(&shelter, "Stop_Sign", ShapeKind::Box, {2.4f, 2.4f, 0.6f}, {0.05f, 0.6f, 0.6f},
            kit.Mat("Bus_Stop_Sign_Lamp", {0.95f, 0.8f, 0.1f, 1}, engine::SurfacePattern::Paint, true));
  kit.Shape(&shelter, "Sign_Pole", ShapeKind::Cylinder, {2.4f, 1.2f, 0.6f}, {0.08f, 2.4f, 0.08f}, frame);
}

}  // namespace content
