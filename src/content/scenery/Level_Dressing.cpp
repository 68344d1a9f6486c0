// What both level worlds share: the bus models, the cut-scenes (cameras along paths, figures that board
// and alight), the seated sets, the fanfare and the skies.
#include <fmt/format.h>

#include <algorithm>

#include "content/Scene_Kit.h"
#include "content/scenery/Bus_Looks.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Level_World.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/motion/Follow_Pose.h"
#include "engine/motion/Path_Follower.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky_Fog.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/vehicle/VehicleController.h"
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#include "world/Bus_Lamps.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

// Where the front door of every bus opens, in the bus's frame (the kerb is on its right).
const Vec3 kDoor{1.4f, 0, 4.8f};
constexpr double kOpeningLength = 27;  // the opening runs 2 s + 25 s
constexpr double kMiddleLength = 23;
constexpr double kClosingLength = 22;  // 20 s, then the fanfare's 2 s
constexpr double kEnRouteLength = 15;

// A frame on the ground at a pose: local (x, z) to world, standing on the ground.
struct Pose_Frame {
  Vec3 origin;
  engine::Quat rotation;
  const Ground_Height* ground;
  Vec3 At(float x, float z, float up = 0) const {
    Vec3 p = origin + rotation * Vec3(x, 0, z);
    p.y = (*ground)(p.x, p.z) + up;
    return p;
  }
};

Pose_Frame FrameOf(const Level_Pose& pose, const Ground_Height& ground) {
  return {pose.position, pose.Rotation(), &ground};
}

// The cut-scene's camera: the one the root was given, or a new one above the driving camera.
GameObject& Cutscene_Camera(Scene_Kit& kit, GameObject& root) {
  if (auto* camera = root.GetComponentInChildren<engine::Camera>(true)) return camera->Object();
  GameObject& o = kit.Group(&root, root.Name() + "_Camera");
  o.AddComponent<engine::Camera>().depth = 2;
  return o;
}

void Camera_Path(Scene_Kit& kit, GameObject& root, const Pose_Frame& f, std::initializer_list<Vec3> points,
                 std::initializer_list<Vec3> targets, double length) {
  GameObject& camera = Cutscene_Camera(kit, root);
  auto& path = camera.AddComponent<engine::Path_Follower>();
  for (const Vec3& p : points) path.points.push_back(f.At(p.x, p.z, p.y));
  for (const Vec3& t : targets) path.targets.push_back(f.At(t.x, t.z, t.y));
  path.duration = length;
  if (auto* c = camera.GetComponent<engine::Camera>()) c->fieldOfView = 50;
}

void Opening(Scene_Kit& kit, GameObject& root, const Pose_Frame& f, int level) {
  // A sweep from ahead of the bus down its street side to the driver's view up the street. Every camera
  // path keeps over the road (a few metres either side of the bus, the kerb on its right), so it never
  // passes through the blocks, trees or lamps beside the street.
  Camera_Path(kit, root, f,
              {{-2, 8, 26}, {-3.5f, 4.5f, 12}, {-3.5f, 3.2f, 0}, {-2, 4.2f, -12}, {0, 5.5f, -20}},
              {{0, 1.8f, 2}, {0, 1.6f, 0}, {0, 1.6f, 0}, {0, 2, 4}, {0, 2, 8}}, kOpeningLength);
  // The hostess comes along the pavement and boards; two passers-by walk on.
  Build_Walker(kit, &root, "Hostess_Boarding",
               {f.At(5, -14), f.At(4.8f, 4.6f), f.At(2.6f, kDoor.z), f.At(kDoor.x, kDoor.z)}, level + 2, 1.0,
               true);
  Build_Walker(kit, &root, "Passer_By", {f.At(5.6f, 24), f.At(5.6f, -26)}, level + 5, 0.0, false);
  Build_Walker(kit, &root, "Passer_By", {f.At(6.2f, -22), f.At(6.2f, 30)}, level + 7, 3.0, false);
}

void Middle(Scene_Kit& kit, const Level_Skeleton& s, int level, const Pose_Frame& f) {
  GameObject& root = *s.second_scene.at(static_cast<std::size_t>(level));
  Camera_Path(kit, root, f, {{-1.5f, 3.4f, 20}, {0.5f, 2.8f, 14}, {1.2f, 2.4f, 10}},
              {{kDoor.x, 1.5f, kDoor.z}, {kDoor.x, 1.4f, kDoor.z}, {kDoor.x, 1.3f, kDoor.z - 1}},
              kMiddleLength);
  // Each bus has its own boarding party under its middle set.
  for (int k = 0; k < kBusCount; ++k) {
    GameObject& set = *s.boarding.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(level));
    const int count = 2 + (k + level) % 3;
    for (int j = 0; j < count; ++j) {
      const float z = 1.0f + 0.9f * static_cast<float>(j);
      Build_Walker(kit, &set, "Boarding_Passenger",
                   {f.At(5.4f, z), f.At(2.8f, kDoor.z + 0.4f), f.At(kDoor.x, kDoor.z)}, level * 7 + k * 3 + j,
                   2.0 + 2.6 * j, true);
    }
  }
}

void Closing(Scene_Kit& kit, const Level_Skeleton& s, int level, const Pose_Frame& f) {
  GameObject& root = *s.third_scene.at(static_cast<std::size_t>(level));
  Camera_Path(kit, root, f, {{0.5f, 2.8f, 12.5f}, {-3, 5, 10}, {-4, 9.5f, -6}, {-2.5f, 16, -18}},
              {{kDoor.x, 1.4f, kDoor.z}, {1, 1.5f, 3}, {0, 1.5f, 1}, {0, 1, 0}}, kClosingLength);
  for (int k = 0; k < kBusCount; ++k) {
    GameObject& set = *s.alighting.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(level));
    const int count = 2 + (k + level + 1) % 3;
    for (int j = 0; j < count; ++j) {
      const float side = j % 2 == 0 ? 1.0f : -1.0f;
      Build_Walker(kit, &set, "Alighting_Passenger",
                   {f.At(kDoor.x, kDoor.z), f.At(3.0f, kDoor.z + 0.6f), f.At(5.3f, kDoor.z + side * 2.0f),
                    f.At(5.6f + 0.5f * static_cast<float>(j),
                         kDoor.z + side * (14.0f + 3.0f * static_cast<float>(j)))},
                   level * 5 + k * 2 + j + 1, 1.5 + 2.4 * j, false);
    }
  }
}

void Seated_Sets(Scene_Kit& kit, const Level_Skeleton& s, int level) {
  for (int k = 0; k < kBusCount; ++k) {
    GameObject& set = *s.seated.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(level));
    auto& follow = set.AddComponent<engine::Follow_Pose>();
    follow.targets.emplace_back(s.buses.at(static_cast<std::size_t>(k)));
    const int seated = 3 + (k + level) % 4;
    for (int j = 0; j < seated; ++j) {
      const float side = j % 2 == 0 ? 0.62f : -0.62f;
      const float z = 2.6f - 1.3f * static_cast<float>(j / 2);
      Build_Seated(kit, &set, "Seated_Passenger", {side, 1.0f, z}, 0, level * 3 + k + j, false);
    }
  }
}

void Fanfare(Scene_Kit& kit, const Level_Skeleton& s) {
  GameObject* fanfare = s.funfare;
  if (!fanfare) return;
  auto& follow = fanfare->AddComponent<engine::Follow_Pose>();
  for (GameObject* bus : s.buses) follow.targets.emplace_back(bus);
  follow.offset = {0, 6, 2};
  follow.keepUpright = true;
  if (auto* sparks = fanfare->GetComponent<engine::ParticleEmitter>()) {
    sparks->area = {6, 1, 10};
    sparks->velocity = {0, 3.5f, 0};
    sparks->rate = 260;
    sparks->lifetime = 1.6f;
    sparks->particleSize = 0.12f;
    sparks->color = {1.0f, 0.82f, 0.2f, 1};
  }
  const engine::Color colours[2] = {{0.95f, 0.2f, 0.3f, 1}, {0.3f, 0.6f, 1.0f, 1}};
  for (int n = 0; n < 2; ++n) {
    GameObject& burst = kit.Group(fanfare, "Confetti", {n == 0 ? -3.0f : 3.0f, 1, 0});
    auto& e = burst.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Sparks);
    e.area = {3, 0.5f, 3};
    e.velocity = {0, -1.2f, 0};
    e.rate = 140;
    e.lifetime = 2.5f;
    e.particleSize = 0.1f;
    e.color = colours[n];
    e.seed = 11u + static_cast<std::uint32_t>(n);
  }
}

}  // namespace

namespace {

// The bus's lamps follow the dashboard's headlight and indicator buttons.
void Wire_Lamps(engine::GameObject& bus, const Bus_Lamp_Parts& lamps,
                const Music_Indicator_Headlight_Warning_Change& dash) {
  auto& switches = bus.AddComponent<Bus_Lamps>();
  const auto wire = [](Bus_Lamps::Switch& s, const engine::Ref<engine::ui::Button>& button,
                       const std::vector<engine::ui::SpritePtr>& sprites) {
    if (engine::ui::Button* b = button.TryGet()) s.image.Set(b->Object().GetComponent<engine::ui::Image>());
    s.sprites = sprites;
  };
  wire(switches.headlight, dash.Light_Button, dash.Light_Button_Sprites);
  wire(switches.leftIndicator, dash.Left_I, dash.Indicator_Left);
  wire(switches.rightIndicator, dash.Right_I, dash.Indicator_Right);
  switches.headLamps.Set(lamps.headLamps);
  switches.beams = lamps.beams;
  switches.leftLamps.Set(lamps.leftIndicators);
  switches.rightLamps.Set(lamps.rightIndicators);
}

// The hostess's walks off the bus and back (each fills the 2.24 s its object is shown), and her stand
// by the door in between, beckoning the passengers in; in the bus's frame, from where each object stands.
template <class Paint>
void Dress_Hostess(Scene_Kit& kit, const Paint& paint, int look) {
  const std::vector<Vec3> out = {
      {0.7f, 0.57f, 4.55f}, {1.15f, 0.57f, 4.9f}, {1.75f, 0, 5.0f}, {2.6f, 0, 4.1f}, {2.8f, 0, 3.05f}};
  std::vector<Vec3> back(out.rbegin(), out.rend());
  const auto walk = [&](const engine::Ref<GameObject>& holder, const std::vector<Vec3>& path, bool hide) {
    GameObject* o = holder.TryGet();
    if (!o) return;
    std::vector<Vec3> local;
    for (const Vec3& p : path) local.push_back(p - o->LocalPosition());
    Build_Hostess_Walk(kit, o, "Hostess_Walking", local, 2.24, hide, false, look);
  };
  walk(paint.Hostess_Out, out, false);
  walk(paint.End_Point_HO, out, false);
  walk(paint.Hostess_In, back, true);
  if (GameObject* idle = paint.Hostess_Idle.TryGet()) {
    // She faces the door with the passengers' way in at her side.
    const Vec3 at = Vec3(2.8f, 0, 3.05f) - idle->LocalPosition();
    GameObject& standing = Build_Hostess_Walk(kit, idle, "Hostess_Standing", {at}, 0, false, true, look);
    standing.SetLocalRotation(engine::QuatFromEulerDegrees({0, engine::YawOf({-0.55f, 1.0f}), 0}));
  }
}

template <class Handler>
void Dress_Bus_Figures(Scene_Kit& kit, GameObject& bus, int index) {
  if (auto* handler = bus.GetComponent<Handler>()) Dress_Hostess(kit, handler->PBDD.Player_Paint, index);
}

}  // namespace

void Dress_Buses(Scene_Kit& kit, const Level_Skeleton& skeleton) {
  const Music_Indicator_Headlight_Warning_Change* dash = skeleton.city      ? &skeleton.city->HA.MIHWC
                                                         : skeleton.offroad ? &skeleton.offroad->HA.MIHWC
                                                                            : nullptr;
  for (int b = 0; b < kBusCount; ++b) {
    const auto u = static_cast<std::size_t>(b);
    GameObject& bus = *skeleton.buses.at(u);
    const Bus_Model_Parts parts =
        Build_Bus_Look(kit, bus, skeleton.doors.at(u), skeleton.inside_hostess.at(u), b);
    if (dash) Wire_Lamps(bus, parts.lamps, *dash);
    if (auto* vehicle = bus.GetComponent<platform::VehicleController>())
      vehicle->driverEye.Set(parts.driverEye);
    if (skeleton.mode == Level_Mode::City) {
      Dress_Bus_Figures<Bus_Offline_Player>(kit, bus, b);
    } else {
      Dress_Bus_Figures<Offroad_Player>(kit, bus, b);
    }
  }
}

void Dress_Cutscenes(Scene_Kit& kit, const Level_Skeleton& s, const Level_Content& content,
                     const Ground_Height& ground) {
  for (int i = 0; i < kLevelCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const Level_Route& r = content.levels.at(u);
    Opening(kit, *s.first_scene.at(u), FrameOf(r.start, ground), i);
    Middle(kit, s, i, FrameOf(r.stops[0].pose, ground));
    Closing(kit, s, i, FrameOf(r.stops[1].pose, ground));
    Seated_Sets(kit, s, i);
  }
  Fanfare(kit, s);
  if (s.mode != Level_Mode::City) return;
  // The en-route cut-scenes: people cross in front of the held bus at the volume of each tag.
  for (int n = 0; n < 4; ++n) {
    GameObject* root = s.extra_scene.at(static_cast<std::size_t>(n));
    if (!root) continue;
    for (const Level_Route& r : content.levels) {
      auto v = std::find_if(r.volumes.begin(), r.volumes.end(),
                            [&](const auto& x) { return Cut_Scene_Of(x.tag) == n; });
      if (v == r.volumes.end()) continue;
      Level_Pose pose;
      pose.position = {v->center.x, 0, v->center.z};
      pose.yaw = v->yaw;
      const Pose_Frame f = FrameOf(pose, ground);
      root->SetPosition(f.At(0, 0));
      Camera_Path(kit, *root, f, {{-2, 3.2f, 34}, {-3.5f, 2.6f, 27}, {1.5f, 3.5f, 23}},
                  {{0, 1.2f, 14}, {0, 1.3f, 12}, {-2, 1.5f, 6}}, kEnRouteLength);
      for (int j = 0; j < 5; ++j) {
        const float z = 13.0f + 0.9f * static_cast<float>(j % 3);
        const bool fromRight = j % 2 == 0;
        Build_Walker(kit, root, "Crossing_Pedestrian",
                     {f.At(fromRight ? 4.8f : -10.5f, z), f.At(fromRight ? -10.5f : 4.8f, z + 0.5f)},
                     n * 5 + j, 0.8 + 1.6 * j, false);
      }
      break;
    }
  }
}

void Dress_Skies(Scene_Kit& kit, const Level_Skeleton& s) {
  const bool offroad = s.mode == Level_Mode::Offroad;
  auto& materials = engine::MaterialLibrary::Of(kit.world);
  if (auto sunny = materials.Find("World_Material_Sunny")) {
    sunny->color = offroad ? engine::Color{0.42f, 0.64f, 0.92f, 1} : engine::Color{0.36f, 0.6f, 0.94f, 1};
    sunny->SetFloat("_Clouds", 0.35f);
  }
  if (auto rain = materials.Find("World_Material_Rain")) {
    rain->color = {0.4f, 0.44f, 0.5f, 1};
    rain->SetFloat("_Clouds", 0.95f);
    rain->SetFloat("_Exposure", 0.85f);
  }
  if (auto night = materials.Find("World_Material_Night")) {
    night->color = {0.02f, 0.03f, 0.09f, 1};
    night->SetFloat("_Stars", 1.0f);
    night->SetFloat("_Clouds", 0.2f);
  }
  auto& settings = engine::RenderSettings::Of(kit.world);
  settings.fog = true;
  const engine::Color haze =
      offroad ? engine::Color{0.7f, 0.74f, 0.72f, 1} : engine::Color{0.68f, 0.72f, 0.78f, 1};
  const float density = offroad ? 0.004f : 0.003f;
  settings.fogColor = haze;
  settings.fogDensity = density;
  // Past the far clip the haze shows a skyline over the City and hills round the Off-road country.
  settings.horizon =
      offroad ? engine::RenderSettings::Horizon::Hills : engine::RenderSettings::Horizon::Towers;
  // Rain thickens the haze and greys it; at night it is a dark blue that the lamps shine through.
  if (GameObject* env = s.environment) {
    auto& fog = env->AddComponent<engine::Sky_Fog>();
    fog.looks = {{"World_Material_Sunny", haze, density},
                 {"World_Material_Rain", {0.46f, 0.5f, 0.55f, 1}, density * 2.2f},
                 {"World_Material_Night", {0.03f, 0.04f, 0.08f, 1}, density * 1.4f}};
  }
}

}  // namespace content
