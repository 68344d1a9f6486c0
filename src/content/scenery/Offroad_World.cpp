// The Off-road world: a height field of rolling hills with a raised rim, flattened to the ground plane
// along every track of the road graph and of the five routes, dirt (or, in rain, mud) laid along the
// tracks, trees, grass clumps and rocks away from them, a lake in a hollow, lanterns and string lights
// that light up at night, the stops of every level with their waiting people, and parked vehicles.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Level_World.h"
#include "content/scenery/World_Random.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Terrain.h"
#include "world/UVScroller.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

constexpr int kSamples = 257;
constexpr float kCell = 2.75f;
constexpr float kHalfSpan = (kSamples - 1) * kCell / 2;  // 352 m
constexpr float kTrackWidth = 9;
// A driver who strays off the dirt keeps a level bus: the ground stays flat well past the track's edge
// and then rises slowly, so the hills are steep only far from every track.
constexpr float kFlat = 10;   // fully flat this far from a track's middle
constexpr float kBlend = 60;  // hills reach full height this far out

struct Segment {
  Vec2 a, b;
};

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The hills before flattening: long swells, a few sharper ridges, and mountains toward the rim.
float Hill(float x, float z) {
  float h = 7.0f * std::sin(x * 0.012f + 1.3f) * std::cos(z * 0.010f - 0.4f);
  h += 4.0f * std::sin(x * 0.027f + z * 0.019f);
  h += 1.6f * std::sin(x * 0.071f - 0.5f) * std::sin(z * 0.063f + 2.0f);
  const float rim = std::max(std::abs(x), std::abs(z));
  h += 26.0f * Smooth(kHalfSpan - 70, kHalfSpan, rim);
  return h;
}

struct Offroad_Builder {
  Scene_Kit& kit;
  const Level_Skeleton& s;
  const Level_Content& routes;
  World_Random random{7051990u};
  std::vector<Segment> tracks;  // every track, for flattening and for keeping scenery off it
  std::vector<Segment> drawn;   // the tracks laid with dirt (the routes, without repeats)
  std::vector<float> nearest;   // distance of each height sample to the nearest track
  engine::Terrain* terrain = nullptr;

  void Collect_Tracks() {
    const auto& nodes = routes.roads.nodes;
    for (const auto& e : routes.roads.edges) {
      const Vec3 a = nodes.at(static_cast<std::size_t>(e[0])), b = nodes.at(static_cast<std::size_t>(e[1]));
      tracks.push_back({{a.x, a.z}, {b.x, b.z}});
    }
    const auto seen = [&](const Segment& s) {
      return std::any_of(drawn.begin(), drawn.end(), [&](const Segment& d) {
        return (glm::length(d.a - s.a) < 0.5f && glm::length(d.b - s.b) < 0.5f) ||
               (glm::length(d.a - s.b) < 0.5f && glm::length(d.b - s.a) < 0.5f);
      });
    };
    for (const Level_Route& r : routes.levels) {
      for (const auto& leg : r.legs) {
        for (std::size_t i = 1; i < leg.size(); ++i) {
          const Segment seg{leg[i - 1], leg[i]};
          if (glm::length(seg.b - seg.a) < 1e-3f) continue;
          tracks.push_back(seg);
          if (!seen(seg)) drawn.push_back(seg);
        }
      }
    }
  }

  // Distance of every sample to the nearest track, found only near each segment.
  void Track_Distances() {
    nearest.assign(static_cast<std::size_t>(kSamples * kSamples), 1e9f);
    const int reach = static_cast<int>(std::ceil(kBlend / kCell)) + 1;
    for (const Segment& seg : tracks) {
      const float x0 = std::min(seg.a.x, seg.b.x), x1 = std::max(seg.a.x, seg.b.x);
      const float z0 = std::min(seg.a.y, seg.b.y), z1 = std::max(seg.a.y, seg.b.y);
      const int ix0 = std::max(0, static_cast<int>((x0 + kHalfSpan) / kCell) - reach);
      const int ix1 = std::min(kSamples - 1, static_cast<int>((x1 + kHalfSpan) / kCell) + reach);
      const int iz0 = std::max(0, static_cast<int>((z0 + kHalfSpan) / kCell) - reach);
      const int iz1 = std::min(kSamples - 1, static_cast<int>((z1 + kHalfSpan) / kCell) + reach);
      for (int iz = iz0; iz <= iz1; ++iz) {
        for (int ix = ix0; ix <= ix1; ++ix) {
          const Vec2 p{static_cast<float>(ix) * kCell - kHalfSpan,
                       static_cast<float>(iz) * kCell - kHalfSpan};
          float& d = nearest[static_cast<std::size_t>(iz * kSamples + ix)];
          d = std::min(d, engine::DistanceToSegment(p, seg.a, seg.b));
        }
      }
    }
  }

  float Track_Distance(Vec2 p) const {
    float best = 1e9f;
    for (const Segment& seg : tracks) best = std::min(best, engine::DistanceToSegment(p, seg.a, seg.b));
    return best;
  }

  void Terrain_Field() {
    engine::HeightField field(kSamples, kSamples, kCell);
    std::vector<float> heights(static_cast<std::size_t>(kSamples * kSamples));
    for (int iz = 0; iz < kSamples; ++iz) {
      for (int ix = 0; ix < kSamples; ++ix) {
        const float x = static_cast<float>(ix) * kCell - kHalfSpan,
                    z = static_cast<float>(iz) * kCell - kHalfSpan;
        const auto i = static_cast<std::size_t>(iz * kSamples + ix);
        const float rise = Smooth(kFlat, kBlend, nearest[i]);
        heights[i] = Hill(x, z) * rise * rise;
      }
    }
    field.SetHeights(heights);
    GameObject& ground = kit.Group(s.environment, "Offroad_Terrain", {-kHalfSpan, 0, -kHalfSpan});
    terrain = &ground.AddComponent<engine::Terrain>(std::move(field));
    terrain->material =
        kit.Mat("Terrain_Grass", {0.4f, 0.56f, 0.27f, 1}, engine::SurfacePattern::Grass, false, 0.6f);
    ground.AddComponent<engine::MeshRenderer>(ShapeKind::Terrain, Vec3(1), terrain->material);
    Ground_Collider(ground, terrain->Field());
  }

  // The ground collides as a triangle mesh over the same samples: ray queries (the vehicle's wheels,
  // the built-in driver) against Bullet's height-field shape miss most of a field this size.
  static void Ground_Collider(GameObject& ground, const engine::HeightField& field) {
    const int w = field.Width(), d = field.Depth();
    std::vector<Vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(w * d));
    for (int iz = 0; iz < d; ++iz)
      for (int ix = 0; ix < w; ++ix)
        vertices.emplace_back(static_cast<float>(ix) * field.CellSize(), field.Sample(ix, iz),
                              static_cast<float>(iz) * field.CellSize());
    std::vector<std::array<std::uint32_t, 3>> triangles;
    triangles.reserve(static_cast<std::size_t>((w - 1) * (d - 1) * 2));
    for (int iz = 0; iz + 1 < d; ++iz) {
      for (int ix = 0; ix + 1 < w; ++ix) {
        const auto a = static_cast<std::uint32_t>(iz * w + ix);
        const auto b = a + 1, c = a + static_cast<std::uint32_t>(w), e = c + 1;
        triangles.push_back({a, c, b});
        triangles.push_back({b, c, e});
      }
    }
    ground.AddComponent<engine::MeshCollider>(std::move(vertices), std::move(triangles));
  }

  float Height(float x, float z) const { return terrain ? terrain->HeightAtWorld(x, z) : 0.0f; }

  void Track_Surfaces() {
    GameObject* dry = s.day_road;
    GameObject* wet = s.rain_road;
    if (!dry) dry = s.environment;
    if (!wet) wet = &kit.Group(s.environment, "Rain_Env_Road_Dressing");
    const auto dirt = kit.Mat("Track_Dirt", {0.55f, 0.43f, 0.3f, 1}, engine::SurfacePattern::Dirt);
    const auto mud = kit.Mat("Track_Mud", {0.33f, 0.25f, 0.17f, 1}, engine::SurfacePattern::Dirt);
    for (const Segment& seg : drawn) {
      const Vec2 d = seg.b - seg.a;
      const Vec2 mid = (seg.a + seg.b) * 0.5f;
      const float yaw = YawOf(d);
      const Vec3 size{kTrackWidth, 0.04f, glm::length(d) + 1.0f};
      kit.Shape(dry, "Track", ShapeKind::Box, {mid.x, 0.0f, mid.y}, size, dirt, {0, yaw, 0});
      kit.Shape(wet, "Track_Wet", ShapeKind::Box, {mid.x, 0.0f, mid.y}, size, mud, {0, yaw, 0});
    }
    // Rounded joints where the segments meet.
    for (const Segment& seg : drawn) {
      kit.Shape(dry, "Track_Joint", ShapeKind::Cylinder, {seg.a.x, 0.0f, seg.a.y},
                {kTrackWidth, 0.04f, kTrackWidth}, dirt);
      kit.Shape(wet, "Track_Joint_Wet", ShapeKind::Cylinder, {seg.a.x, 0.0f, seg.a.y},
                {kTrackWidth, 0.04f, kTrackWidth}, mud);
    }
  }

  // A random spot at least `clearance` from any track and off the rim.
  bool Spot(float clearance, Vec2& out) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      const Vec2 p{random.Range(-kHalfSpan + 30, kHalfSpan - 30),
                   random.Range(-kHalfSpan + 30, kHalfSpan - 30)};
      const int ix = std::clamp(static_cast<int>((p.x + kHalfSpan) / kCell + 0.5f), 0, kSamples - 1);
      const int iz = std::clamp(static_cast<int>((p.y + kHalfSpan) / kCell + 0.5f), 0, kSamples - 1);
      if (nearest[static_cast<std::size_t>(iz * kSamples + ix)] < clearance) continue;
      out = p;
      return true;
    }
    return false;
  }

  void Vegetation() {
    GameObject* trees = s.trees_grass;
    if (!trees) trees = &kit.Group(s.environment, "Trees_Grass");
    Vec2 p;
    for (int i = 0; i < 240; ++i)
      if (Spot(14, p))
        Build_Tree(kit, trees, {p.x, Height(p.x, p.y) - 0.2f, p.y}, i, random.Range(0.9f, 1.6f));
    for (int i = 0; i < 320; ++i)
      if (Spot(7, p)) Build_Grass_Clump(kit, trees, {p.x, Height(p.x, p.y), p.y}, random.Range(0.7f, 1.6f));
    GameObject& rocks = kit.Group(s.environment, "Rocks");
    for (int i = 0; i < 70; ++i)
      if (Spot(10, p))
        Build_Rock(kit, &rocks, {p.x, Height(p.x, p.y), p.y}, random.Range(0.8f, 3.2f), random.Range(0, 360));
  }

  void Lake() {
    // The lowest dry hollow far from the tracks holds a lake: its day and night looks follow the weather.
    Vec2 best{0, 0};
    float low = 1e9f;
    for (int iz = 20; iz < kSamples - 20; iz += 4) {
      for (int ix = 20; ix < kSamples - 20; ix += 4) {
        const auto i = static_cast<std::size_t>(iz * kSamples + ix);
        if (nearest[i] < 60) continue;
        const float h = terrain->Field().Sample(ix, iz);
        if (h < low) {
          low = h;
          best = {static_cast<float>(ix) * kCell - kHalfSpan, static_cast<float>(iz) * kCell - kHalfSpan};
        }
      }
    }
    if (low > -2.5f) return;
    const float level = low + 1.8f;
    GameObject* day = s.day_water;
    GameObject* night = s.night_water;
    if (day)
      // A stream feeds the lake: its water drifts.
      kit.Shape(day, "Lake_Water", ShapeKind::Cylinder, {best.x, level, best.y}, {36, 0.05f, 36},
                kit.Mat("Lake_Water", {0.22f, 0.4f, 0.48f, 1}, engine::SurfacePattern::Water))
          .AddComponent<UVScroller>()
          .speedY = 0.03f;
    if (night)
      kit.Shape(night, "Lake_Water_Night", ShapeKind::Cylinder, {best.x, level, best.y}, {36, 0.05f, 36},
                kit.Mat("Lake_Water_Night", {0.04f, 0.07f, 0.14f, 1}, engine::SurfacePattern::Water));
  }

  // Lanterns at the stops (lit at night), string lights over the stops (the night-only cable),
  // fireflies over the grass at night.
  void Night_Lights(const Level_Pose& stop, int n) {
    GameObject* night = s.night_water;
    GameObject* cable = s.night_only;
    const engine::Quat q = stop.Rotation();
    const Vec3 a = stop.position + q * Vec3(6.5f, 0, -6), b = stop.position + q * Vec3(6.5f, 0, 9);
    Build_Street_Lamp(kit, s.environment, night, {a.x, Height(a.x, a.z), a.z}, stop.yaw - 90, true);
    Build_Street_Lamp(kit, s.environment, night, {b.x, Height(b.x, b.z), b.z}, stop.yaw - 90, n % 2 == 0);
    if (cable) {
      const auto bulb =
          kit.Mat("String_Light_Bulb_Glow", {1.0f, 0.75f, 0.35f, 1}, engine::SurfacePattern::Lamp, true);
      for (int k = 0; k <= 10; ++k) {
        const float t = static_cast<float>(k) / 10.0f;
        const Vec3 p = glm::mix(a, b, t);
        const float sag = 6.2f - 1.2f * std::sin(t * 3.14159f);
        kit.Shape(cable, "String_Light", ShapeKind::Sphere, {p.x, Height(p.x, p.z) + sag, p.z},
                  {0.22f, 0.22f, 0.22f}, bulb);
      }
    }
    if (night) {
      GameObject& flies = kit.Group(night, "Fireflies", {stop.position.x, 1.5f, stop.position.z});
      auto& e = flies.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Sparks);
      e.area = {40, 2, 40};
      e.velocity = {0, 0.3f, 0};
      e.rate = 30;
      e.lifetime = 3;
      e.particleSize = 0.06f;
      e.color = {0.8f, 1.0f, 0.4f, 0.9f};
      e.seed = 40u + static_cast<std::uint32_t>(n);
    }
  }

  void Station_People(GameObject* group, const Level_Pose& stop, int seed) {
    if (!group) return;
    for (int j = 0; j < 4; ++j) {
      const Vec3 p = stop.position + stop.Rotation() * Vec3(5.4f, 0, 0.2f + 1.1f * static_cast<float>(j));
      Build_Person(kit, group, "Waiting_Passenger", {p.x, Height(p.x, p.z), p.z}, stop.yaw - 90, seed + j);
    }
  }

  void Dress_Level(int level) {
    const auto u = static_cast<std::size_t>(level);
    const Level_Route& r = routes.levels.at(u);
    GameObject& root = *s.levels.at(u);
    int n = level * 2;
    for (const Route_Stop& stop : r.stops) {
      const Vec3 p = stop.pose.position + stop.pose.Rotation() * Vec3(4.8f, 0, 1.5f);
      Build_Bus_Shelter(kit, &root, {p.x, Height(p.x, p.z), p.z}, stop.pose.yaw - 90);
      Night_Lights(stop.pose, n++);
    }
    Station_People(s.first_station.at(u), r.stops[0].pose, level * 8);
    Station_People(s.second_station.at(u), r.stops[1].pose, level * 8 + 4);
  }

  void Build() {
    Collect_Tracks();
    Track_Distances();
    Terrain_Field();
    Track_Surfaces();
    Vegetation();
    Lake();
    for (int level = 0; level < kLevelCount; ++level) Dress_Level(level);
  }
};

}  // namespace

void Build_Offroad_World(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content) {
  Offroad_Builder offroad{kit, skeleton, content};
  offroad.Build();
  Dress_Buses(kit, skeleton);
  const engine::Terrain* terrain = offroad.terrain;
  const Ground_Height ground = [terrain](float x, float z) { return terrain->HeightAtWorld(x, z); };
  Dress_Cutscenes(kit, skeleton, content, ground);
  Dress_Skies(kit, skeleton);
  Build_Traffic(kit, skeleton, content, ground);
  Build_Ambient(kit, skeleton, content, ground);
}

}  // namespace content
