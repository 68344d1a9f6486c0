// The small things that bring a level scene to life: lightning with its thunder under the rain (it runs
// only while the rain look is shown), wind turbines turning on the hills (a windmill in the City's park),
// an advertising screen whose picture scrolls, and over each bus a compass arrow that keeps pointing
// north however the bus turns, drawn on the interface layer.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "content/Scene_Kit.h"
#include "content/scenery/Level_World.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "world/Jet_Engine.h"
#include "world/Lightning.h"
#include "world/LockRotation.h"
#include "world/Moving_Arrow_Controller.h"
#include "world/UVScroller.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

void Build_Lightning(Scene_Kit& kit, GameObject& rain) {
  GameObject& sky = kit.Obj("Lightning", &rain);
  sky.AddComponent<engine::AudioSource>();
  // The flash: a cold light brighter than the overcast sun, from high above.
  GameObject& flash = kit.Obj("Lightning_Flash", &sky, false);
  flash.SetRotation(engine::QuatFromEulerDegrees({75, 20, 0}));
  flash.AddComponent<engine::Light>(engine::LightType::Directional, 2.6f,
                                    engine::Color{0.82f, 0.86f, 1.0f, 1});
  auto& bolt = sky.AddComponent<Lightning>();
  bolt.lightning.Set(&flash);
  for (int i = 0; i < 3; ++i)
    bolt.Thunder.push_back(
        engine::AudioClip::Make(fmt::format("Thunder[{}]", i), "thunder", 3.0 + i, false, i));
}

// A wind turbine: a mast, a nacelle facing +z and a three-bladed rotor turning about its own z axis.
void Build_Turbine(Scene_Kit& kit, GameObject& parent, const std::string& name, Vec3 base, float yaw,
                   float mast, float turnsPerSecond) {
  GameObject& turbine = kit.Group(&parent, name, base, yaw);
  const auto white = kit.Mat("Turbine_Mast_Paint", {0.9f, 0.9f, 0.92f, 1}, engine::SurfacePattern::Paint);
  kit.Shape(&turbine, "Mast", ShapeKind::Cylinder, {0, mast / 2, 0}, {0.9f, mast, 0.9f}, white);
  kit.Shape(&turbine, "Nacelle", ShapeKind::Box, {0, mast + 0.4f, -0.4f}, {1.2f, 1.1f, 2.6f}, white);
  GameObject& rotor = kit.Group(&turbine, "Rotor", {0, mast + 0.4f, 1.0f});
  kit.Shape(&rotor, "Hub", ShapeKind::Sphere, {0, 0, 0}, {0.9f, 0.9f, 0.9f}, white);
  const float blade = mast * 0.45f;
  for (int b = 0; b < 3; ++b) {
    GameObject& arm = kit.Group(&rotor, "Blade_Arm");
    arm.SetLocalRotation(engine::QuatFromEulerDegrees({0, 0, 120.0f * static_cast<float>(b)}));
    kit.Shape(&arm, "Blade", ShapeKind::Box, {0, blade / 2 + 0.3f, 0}, {0.6f, blade, 0.12f}, white);
  }
  rotor.AddComponent<Jet_Engine>().Speed = {0, 0, 360.0f * turnsPerSecond};
}

// A screen on two legs facing +z, its picture drifting sideways.
void Build_Ad_Screen(Scene_Kit& kit, GameObject& parent, Vec3 base, float yaw) {
  GameObject& board = kit.Group(&parent, "Advertising_Screen", base, yaw);
  const auto metal = kit.Mat("Screen_Frame_Metal", {0.22f, 0.23f, 0.25f, 1}, engine::SurfacePattern::Paint);
  for (float side : {-2.6f, 2.6f})
    kit.Shape(&board, "Leg", ShapeKind::Box, {side, 1.6f, 0}, {0.25f, 3.2f, 0.25f}, metal);
  kit.Shape(&board, "Frame", ShapeKind::Box, {0, 4.5f, 0}, {6.4f, 3.0f, 0.3f}, metal);
  GameObject& picture = kit.Shape(
      &board, "Screen_Picture", ShapeKind::Box, {0, 4.5f, 0.17f}, {6.0f, 2.6f, 0.04f},
      kit.Mat("Advert_Stripes_Glow", {0.95f, 0.45f, 0.2f, 1}, engine::SurfacePattern::Stripes, true, 3.0f));
  auto& scroll = picture.AddComponent<UVScroller>();
  scroll.speedX = 0.25f;
  scroll.speedY = 0;
}

// Over the bus's roof: an arrow that points north, whichever way the bus turns.
void Build_Compass_Arrow(Scene_Kit& kit, GameObject& bus) {
  GameObject& arrow = kit.Obj("Compass_Arrow", &bus);
  arrow.SetLocalPosition({0, 4.1f, 2.5f});
  arrow.SetRotation(engine::IdentityQuat());
  const auto glow = kit.Mat("Compass_Arrow_Glow", {1.0f, 0.85f, 0.2f, 1}, engine::SurfacePattern::Lamp, true);
  kit.Shape(&arrow, "Shaft", ShapeKind::Box, {0, 0, -0.35f}, {0.32f, 0.12f, 1.6f}, glow);
  for (float side : {-1.0f, 1.0f})
    kit.Shape(&arrow, "Head", ShapeKind::Box, {side * 0.3f, 0, 0.5f}, {0.14f, 0.12f, 0.9f}, glow,
              {0, -side * 40.0f, 0});
  arrow.AddComponent<LockRotation>();
  arrow.AddComponent<Moving_Arrow_Controller>();
}

float Track_Distance(Vec2 p, const Level_Content& content) {
  float best = 1e9f;
  for (const Level_Route& r : content.levels)
    for (const auto& leg : r.legs)
      for (std::size_t i = 1; i < leg.size(); ++i)
        best = std::min(best, engine::DistanceToSegment(p, leg[i - 1], leg[i]));
  return best;
}

// Off-road: turbines on the highest ground well away from every track.
void Hill_Turbines(Scene_Kit& kit, GameObject& parent, const Level_Content& content,
                   const Ground_Height& ground) {
  struct Spot {
    float height;
    Vec2 at;
  };
  std::vector<Spot> spots;
  for (float x = -320; x <= 320; x += 20)
    for (float z = -320; z <= 320; z += 20)
      if (Track_Distance({x, z}, content) > 60) spots.push_back({ground(x, z), {x, z}});
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.height > b.height; });
  std::vector<Vec2> placed;
  for (const Spot& s : spots) {
    if (placed.size() >= 4) break;
    const bool crowded =
        std::any_of(placed.begin(), placed.end(), [&](Vec2 p) { return glm::length(p - s.at) < 90; });
    if (crowded) continue;
    const int n = static_cast<int>(placed.size());
    Build_Turbine(kit, parent, fmt::format("Wind_Turbine_{}", n), {s.at.x, s.height - 0.3f, s.at.y}, 200, 22,
                  0.25f + 0.05f * static_cast<float>(n));
    placed.push_back(s.at);
  }
}

}  // namespace

void Build_Ambient(Scene_Kit& kit, const Level_Skeleton& s, const Level_Content& content,
                   const Ground_Height& ground) {
  if (s.rain_set) Build_Lightning(kit, *s.rain_set);
  for (GameObject* bus : s.buses)
    if (bus) Build_Compass_Arrow(kit, *bus);
  if (!s.environment) return;
  GameObject& ambient = kit.Group(s.environment, "Ambient");
  if (content.mode == Level_Mode::City) {
    // In the central park, clear of its paths and its pond, and a screen on its corner by the avenue.
    Build_Turbine(kit, ambient, "Park_Windmill", {18, ground(18, 62) + 0.1f, 62}, 150, 12, 0.3f);
    Build_Ad_Screen(kit, ambient, {66, ground(66, 13) + 0.1f, 13}, 180);
  } else {
    Hill_Turbines(kit, ambient, content, ground);
  }
}

}  // namespace content
