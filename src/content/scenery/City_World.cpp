// The City: asphalt streets with lane markings along every edge of the road graph, intersections at
// its nodes, pavements either side, blocks of buildings (and a few parks) between the streets, street
// lamps that light at night, traffic-light poles at alternate crossings, a pond in the central park,
// the stops of every level, and each level's pedestrians and parked traffic.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Level_World.h"
#include "content/scenery/Prop_Colliders.h"
#include "content/scenery/World_Random.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "world/Figure_Walker.h"
#include "world/UVScroller.h"

namespace content {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

// Measured from a street's middle line, the roadway reaches 6, the pavement runs from 6 to 9 and
// the blocks start at 9. Offsets written as plain numbers, such as the pedestrians' 4.6 and 10.6,
// don't follow a change made here.
constexpr float kRoadWidth = 12;
constexpr float kWalkWidth = 3;
constexpr float kHalfRoad = kRoadWidth / 2;
constexpr float kKerb = kHalfRoad + kWalkWidth;  // where the blocks begin

// The facade colours of the buildings, picked by look.
constexpr engine::Color kFacades[] = {
    {0.78f, 0.72f, 0.62f, 1}, {0.62f, 0.66f, 0.72f, 1}, {0.72f, 0.5f, 0.4f, 1},   {0.85f, 0.82f, 0.75f, 1},
    {0.5f, 0.56f, 0.6f, 1},   {0.66f, 0.58f, 0.48f, 1}, {0.55f, 0.62f, 0.55f, 1}, {0.8f, 0.68f, 0.55f, 1}};

// Drops the height: the result's y is the world's z, which is how p.y has to be read in
// On_Sidewalk.
Vec2 Flat(const Vec3& v) {
  return {v.x, v.z};
}

// Builds the static city in one pass, driven by Build(), which sets the parents and fills the grid
// lines before the other methods use them. The references are borrowed and must outlive the
// builder.
struct City_Builder {
  Scene_Kit& kit;
  const Level_Skeleton& s;
  const Level_Content& routes;
  // A fixed seed repeats the same city. All draws come from one sequence, so adding, removing or
  // reordering one changes whatever is drawn after it: blocks first, then puddles, then the outer
  // buildings.
  World_Random random{20240611u};
  GameObject* env = nullptr;
  GameObject* dry = nullptr;
  GameObject* wet = nullptr;
  GameObject* night = nullptr;
  GameObject* streets = nullptr;
  std::vector<float> xs, zs;  // the grid lines of the road graph

  // The box is 2 high and centred at -1, so its top lies at height 0. Drawn surfaces stack closely
  // over that: intersections end at 0.008, roads at 0.01 and crossing paint at 0.025. Keep such
  // gaps when changing a height, or the surfaces will flicker through each other.
  void Ground() {
    // One collider under the whole city; the streets are drawn just above it.
    GameObject& ground = kit.Group(env, "City_Ground", {0, -1, 0});
    ground.AddComponent<engine::BoxCollider>(Vec3(1400, 2, 1400));
    kit.Shape(env, "Outskirts", ShapeKind::Plane, {0, -0.02f, 0}, {1400, 0, 1400},
              kit.Mat("City_Outskirts_Grass", {0.36f, 0.52f, 0.26f, 1}, engine::SurfacePattern::Grass, false,
                      0.5f));
  }

  void Grid_Lines() {
    std::set<float> x, z;
    for (const Vec3& n : routes.roads.nodes) {
      x.insert(std::round(n.x));
      z.insert(std::round(n.z));
    }
    xs.assign(x.begin(), x.end());
    zs.assign(z.begin(), z.end());
  }

  // Roadway and kerbs stop half a road width short of both nodes, where Intersection lays its
  // square, so nodes 100 apart leave a run of 88. An edge under 12.5 long would leave less than
  // 0.5 of roadway and is skipped.
  void Street(const Vec3& a, const Vec3& b, int index) {
    const Vec2 d = Flat(b) - Flat(a);
    const float length = glm::length(d);
    if (length < kRoadWidth + 0.5f) return;
    const float yaw = YawOf(d);
    const Vec3 mid = (a + b) * 0.5f;
    const Vec3 side = engine::QuatFromEulerDegrees({0, yaw, 0}) * Vec3(1, 0, 0);
    const float run = length - kRoadWidth;
    kit.Shape(dry, "Road", ShapeKind::Box, {mid.x, -0.01f, mid.z}, {kRoadWidth, 0.04f, run},
              kit.Mat("Road_Asphalt", {0.3f, 0.31f, 0.33f, 1}, engine::SurfacePattern::Road), {0, yaw, 0});
    kit.Shape(wet, "Road_Wet", ShapeKind::Box, {mid.x, -0.01f, mid.z}, {kRoadWidth, 0.04f, run},
              kit.Mat("Road_Asphalt_Wet", {0.17f, 0.18f, 0.2f, 1}, engine::SurfacePattern::Road),
              {0, yaw, 0});
    for (float sgn : {-1.0f, 1.0f}) {
      // The slab's middle is 6 + 1.5 = 7.5 from the street's middle. Its top comes to 0.07 + 0.08
      // = 0.15, the height at which lamps, trees, shelters and people are placed, so these have to
      // change together.
      const Vec3 p = mid + side * (sgn * (kHalfRoad + kWalkWidth / 2));
      kit.Shape(streets, "Sidewalk", ShapeKind::Box, {p.x, 0.07f, p.z},
                {kWalkWidth, 0.16f, length + kWalkWidth * 2},
                kit.Mat("Sidewalk_Pavement", {0.68f, 0.67f, 0.64f, 1}, engine::SurfacePattern::Concrete),
                {0, yaw, 0});
      const Vec3 kerb = mid + side * (sgn * (kHalfRoad + 0.1f));
      kit.Shape(streets, "Kerb", ShapeKind::Box, {kerb.x, 0.08f, kerb.z}, {0.2f, 0.18f, run},
                kit.Mat("Kerb_Stone", {0.8f, 0.79f, 0.76f, 1}, engine::SurfacePattern::Concrete),
                {0, yaw, 0});
    }
    // Lamps along one pavement, trees along the other, staggered.
    for (float t = -run / 2 + 8; t < run / 2 - 4; t += 24) {
      // With a run of 88, t takes -36, -12, 12 and 36, giving four lamps. Trees stand 12 further
      // on, at -24, 0 and 24; the fourth would be at 48, past the limit of 40, and is dropped.
      const Vec3 lamp =
          mid + side * (kHalfRoad + 0.7f) + engine::QuatFromEulerDegrees({0, yaw, 0}) * Vec3(0, 0, t);
      Build_Street_Lamp(kit, streets, night, {lamp.x, 0.15f, lamp.z}, yaw - 90, true);
      const Vec3 tree =
          mid - side * (kHalfRoad + 1.6f) + engine::QuatFromEulerDegrees({0, yaw, 0}) * Vec3(0, 0, t + 12);
      if (t + 12 < run / 2 - 4)
        Build_Tree(kit, streets, {tree.x, 0.15f, tree.z}, index + static_cast<int>(t), 0.8f);
    }
  }

  void Intersection(const Vec3& n, int index) {
    kit.Shape(dry, "Intersection", ShapeKind::Box, {n.x, -0.012f, n.z}, {kRoadWidth, 0.04f, kRoadWidth},
              kit.Mat("Intersection_Asphalt", {0.29f, 0.3f, 0.32f, 1}, engine::SurfacePattern::Asphalt));
    kit.Shape(wet, "Intersection_Wet", ShapeKind::Box, {n.x, -0.012f, n.z}, {kRoadWidth, 0.04f, kRoadWidth},
              kit.Mat("Intersection_Asphalt_Wet", {0.16f, 0.17f, 0.19f, 1}, engine::SurfacePattern::Asphalt));
    // Nodes on the outer lines get no crossings. The comparison with the last line alone presumes
    // a grid centred on the origin, and the margin of 1 absorbs the rounding in Grid_Lines, which
    // must have run first.
    const bool inner = std::abs(n.x) < xs.back() - 1 && std::abs(n.z) < zs.back() - 1;
    if (!inner || index % 2 != 0) return;
    for (int k = 0; k < 4; ++k) Zebra(n, k);
  }

  void Zebra(const Vec3& n, int side) {
    const float yaw = 90.0f * static_cast<float>(side);
    const engine::Quat q = engine::QuatFromEulerDegrees({0, yaw, 0});
    // The stripes start at -5 and step by 1.4 up to 4.8, eight in all. They reach from 6.3 to 8.9
    // from the node, just outside the intersection square and in line with the cross street's
    // pavements.
    for (float x = -kHalfRoad + 1; x < kHalfRoad - 0.5f; x += 1.4f) {
      const Vec3 p = n + q * Vec3(x, 0, kHalfRoad + 1.6f);
      kit.Shape(env, "Crossing_Paint", ShapeKind::Box, {p.x, 0.015f, p.z}, {0.6f, 0.02f, 2.6f},
                kit.Mat("Crossing_Paint", {0.92f, 0.92f, 0.9f, 1}, engine::SurfacePattern::Paint),
                {0, yaw, 0});
    }
  }

  void Block(float x0, float x1, float z0, float z1, int index) {
    const float bx0 = x0 + kKerb, bx1 = x1 - kKerb, bz0 = z0 + kKerb, bz1 = z1 - kKerb;
    const Vec3 centre{(bx0 + bx1) / 2, 0, (bz0 + bz1) / 2};
    const Vec3 size{bx1 - bx0, 0, bz1 - bz0};
    if (size.x < 10 || size.z < 10) return;
    GameObject& block = kit.Group(env, fmt::format("Block_{}", index));
    const bool central = std::abs(centre.x) < 50 && std::abs(centre.z) < 50 && centre.x > 0 && centre.z > 0;
    // A central block becomes a park without a draw, because the left test ends the condition
    // early. Changing which blocks are central therefore shifts the later random choices too.
    if (central || random.Unit() < 0.14f) {
      Park(block, centre, size, central);
      return;
    }
    kit.Shape(&block, "Block_Pavement", ShapeKind::Box, {centre.x, 0.05f, centre.z}, {size.x, 0.1f, size.z},
              kit.Mat("Block_Concrete", {0.6f, 0.6f, 0.58f, 1}, engine::SurfacePattern::Concrete));
    // Three lots a side round the edge; the middle lot is a yard with a tree.
    const float lx = size.x / 3, lz = size.z / 3;
    // This is 1 at the origin and falls evenly to 0 at a distance of 330, where it is held; a
    // block 165 out gets 0.5. Building uses it to raise the towers near the middle.
    const float towards = std::max(0.0f, 1.0f - glm::length(Vec2(centre.x, centre.z)) / 330.0f);
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) {
        const Vec3 lot{bx0 + lx * (static_cast<float>(i) + 0.5f), 0,
                       bz0 + lz * (static_cast<float>(k) + 0.5f)};
        if (i == 1 && k == 1) {
          Build_Tree(kit, &block, {lot.x, 0.1f, lot.z}, index, 1.1f);
          continue;
        }
        Building(block, lot, {lx, 0, lz}, towards, i, k);
      }
    }
  }

  void Building(GameObject& block, Vec3 lot, Vec3 lotSize, float towards, int i, int k) {
    const int look = random.Pick(8);
    const float w = lotSize.x * random.Range(0.72f, 0.92f);
    const float d = lotSize.z * random.Range(0.72f, 0.92f);
    // Heights run from 17 to 58 at the centre, from 13 to 38 at 165 out, and from 9 to 18 beyond
    // 330.
    const float h = random.Range(9, 18) + towards * random.Range(8, 40);
    // Push the building to the street side of its lot.
    const float ox = (static_cast<float>(i) - 1) * (lotSize.x - w) / 2;
    // Moves the building by half of the free depth: with a lot 27 deep and a building 21 deep, k =
    // 0 shifts by -3 and k = 2 by +3, flush with the lot's outer edge, while k = 1 stays centred.
    const float oz = (static_cast<float>(k) - 1) * (lotSize.z - d) / 2;
    const Vec3 p{lot.x + ox, 0, lot.z + oz};
    const auto facade =
        kit.Mat(fmt::format("Building_Facade_{}", look), kFacades[look], engine::SurfacePattern::Facade);
    kit.SolidBox(&block, "Building", {p.x, h / 2, p.z}, {w, h, d}, facade);
    kit.Shape(&block, "Roof", ShapeKind::Box, {p.x, h + 0.2f, p.z}, {w + 0.4f, 0.4f, d + 0.4f},
              kit.Mat("Roof_Concrete", {0.42f, 0.42f, 0.44f, 1}, engine::SurfacePattern::Concrete));
    if (h > 20 && random.Unit() < 0.5f)
      kit.Shape(&block, "Roof_Unit", ShapeKind::Box, {p.x, h + 1.4f, p.z}, {w * 0.35f, 2.0f, d * 0.35f},
                kit.Mat("Roof_Concrete", {0.42f, 0.42f, 0.44f, 1}, engine::SurfacePattern::Concrete));
  }

  // The world's edge: a row of buildings facing the outer streets from beyond their pavements, so no
  // street looks out onto open grass (the skyline beyond them is the sky's). They are solid: a bus that
  // leaves the streets meets walls, not an end.
  void Outskirts() {
    // One line on an axis gives no spacing to measure. The width of a front comes from the first
    // two x lines and serves all four sides, so fronts line up with the streets only on an evenly
    // spaced grid.
    if (xs.size() < 2 || zs.size() < 2) return;
    GameObject& edge = kit.Group(env, "City_Outskirts");
    const float west = xs.front() - kKerb, east = xs.back() + kKerb;
    const float south = zs.front() - kKerb, north = zs.back() + kKerb;
    constexpr float kDepth = 22, kGap = 0.6f;
    // Three fronts to a block's side, one of them square across each street's end.
    const float lot = (xs[1] - xs[0]) / 3;
    if (lot < 4) return;
    // Along one side from `start` to `end` (on x or on z), fronts centred on the grid's lines and cut to
    // the side's ends, at `across` (the other coordinate, the fronts' middle).
    const auto row = [&](bool alongX, float start, float end, float across) {
      const float grid = alongX ? xs.front() : zs.front();
      for (float m = std::floor((start - grid) / lot); grid + m * lot - lot / 2 < end; ++m) {
        const float c = grid + m * lot;
        const float lo = std::max(c - lot / 2, start), hi = std::min(c + lot / 2, end);
        if (hi - lo < 2 * kGap + 1) continue;
        const float mid = (lo + hi) / 2, width = hi - lo - kGap;
        const Vec3 at = alongX ? Vec3(mid, 0, across) : Vec3(across, 0, mid);
        const Vec3 size = alongX ? Vec3(width, 0, kDepth) : Vec3(kDepth, 0, width);
        const int look = random.Pick(8);
        const float h = random.Range(10, 24);
        kit.SolidBox(
            &edge, "Building", {at.x, h / 2, at.z}, {size.x, h, size.z},
            kit.Mat(fmt::format("Building_Facade_{}", look), kFacades[look], engine::SurfacePattern::Facade));
        kit.Shape(&edge, "Roof", ShapeKind::Box, {at.x, h + 0.2f, at.z}, {size.x + 0.4f, 0.4f, size.z + 0.4f},
                  kit.Mat("Roof_Concrete", {0.42f, 0.42f, 0.44f, 1}, engine::SurfacePattern::Concrete));
      }
    };
    // Half the depth plus 1 is 12, so each front's face stands 1 behind the pavement. The rows
    // along x run on by 23 at both ends to fill the corners, and the rows along z stop at their
    // faces, so the two don't overlap.
    const float off = kDepth / 2 + 1;  // from the pavement's outer edge to a front's middle
    row(true, west - kDepth - 1, east + kDepth + 1, south - off);
    row(true, west - kDepth - 1, east + kDepth + 1, north + off);
    row(false, south - 1, north + 1, west - off);
    row(false, south - 1, north + 1, east + off);
  }

  void Park(GameObject& block, const Vec3& centre, const Vec3& size, bool pond) {
    kit.Shape(&block, "Park_Lawn", ShapeKind::Box, {centre.x, 0.05f, centre.z}, {size.x, 0.1f, size.z},
              kit.Mat("Park_Lawn_Grass", {0.34f, 0.56f, 0.25f, 1}, engine::SurfacePattern::Grass));
    kit.Shape(&block, "Park_Path", ShapeKind::Box, {centre.x, 0.11f, centre.z}, {3, 0.02f, size.z},
              kit.Mat("Park_Path_Gravel", {0.7f, 0.64f, 0.52f, 1}, engine::SurfacePattern::Dirt));
    kit.Shape(&block, "Park_Path", ShapeKind::Box, {centre.x, 0.11f, centre.z}, {size.x, 0.02f, 3},
              kit.Mat("Park_Path_Gravel", {0.7f, 0.64f, 0.52f, 1}, engine::SurfacePattern::Dirt));
    for (int t = 0; t < 10; ++t) {
      const float x = centre.x + random.Range(-0.45f, 0.45f) * size.x;
      const float z = centre.z + random.Range(-0.45f, 0.45f) * size.z;
      if (std::abs(x - centre.x) < 3 || std::abs(z - centre.z) < 3) continue;
      if (pond && glm::length(Vec2(x - centre.x, z - centre.z)) < 14) continue;
      Build_Tree(kit, &block, {x, 0.1f, z}, t, random.Range(0.8f, 1.3f));
    }
    if (!pond) return;
    // The pond: its day water and its night water are the weather's two water objects.
    const Vec3 p{centre.x + 7, 0, centre.z + 7};
    // The rim is a full disc with its top at 0.3, so the water has to lie higher: its top is at
    // 0.345, and its smaller width leaves a ring 1 wide showing.
    kit.Shape(&block, "Pond_Rim", ShapeKind::Cylinder, {p.x, 0.15f, p.z}, {18, 0.3f, 18},
              kit.Mat("Pond_Rim_Stone", {0.62f, 0.6f, 0.56f, 1}, engine::SurfacePattern::Water));
    GameObject* day = s.day_water;
    GameObject* dark = s.night_water;
    if (day)
      // The fountain keeps the pond's water drifting.
      kit.Shape(day, "Pond_Water", ShapeKind::Cylinder, {p.x, 0.32f, p.z}, {16, 0.05f, 16},
                kit.Mat("Pond_Water", {0.25f, 0.45f, 0.55f, 1}, engine::SurfacePattern::Water))
          .AddComponent<UVScroller>()
          .speedY = 0.04f;
    if (dark) {
      kit.Shape(dark, "Pond_Water_Night", ShapeKind::Cylinder, {p.x, 0.32f, p.z}, {16, 0.05f, 16},
                kit.Mat("Pond_Water_Night", {0.05f, 0.08f, 0.16f, 1}, engine::SurfacePattern::Water));
      kit.Shape(dark, "Fountain_Lamp_Glow", ShapeKind::Cylinder, {p.x, 0.6f, p.z}, {1.2f, 0.6f, 1.2f},
                kit.Mat("Fountain_Lamp_Glow", {0.4f, 0.7f, 1.0f, 1}, engine::SurfacePattern::Lamp, true));
    }
  }

  // Pedestrians on the pavements of the level's route, the people waiting at its first stop and its
  // stops' shelters.
  void Dress_Level(int level) {
    // The level's root must not be null, and its route needs at least one stop whenever it has a
    // waiting group, because stops[0] is read unchecked.
    const auto u = static_cast<std::size_t>(level);
    const Level_Route& r = routes.levels.at(u);
    GameObject& root = *s.levels.at(u);
    for (const Route_Stop& stop : r.stops) {
      const Vec3 p = stop.pose.position + stop.pose.Rotation() * Vec3(4.6f, 0, 1.5f);
      Build_Bus_Shelter(kit, &root, {p.x, 0.15f, p.z}, stop.pose.yaw - 90);
    }
    if (GameObject* waiting = s.level_people.at(u)) {
      const Level_Pose& stop = r.stops[0].pose;
      for (int j = 0; j < 4; ++j) {
        const Vec3 p = stop.position + stop.Rotation() * Vec3(5.2f, 0, 0.2f + 1.1f * static_cast<float>(j));
        Build_Person(kit, waiting, "Waiting_Passenger", {p.x, 0.15f, p.z}, stop.yaw - 90, level * 4 + j);
      }
    }
    const std::vector<Vec2> path = r.JoinedPath();
    Pedestrians(level, path);
  }

  void Pedestrians(int level, const std::vector<Vec2>& path) {
    GameObject* group = s.lw_people.at(static_cast<std::size_t>(level));
    if (!group) return;
    float along = 0;
    int n = 0;
    for (std::size_t i = 1; i < path.size() && n < 24; ++i) {
      const Vec2 d = path[i] - path[i - 1];
      const float len = glm::length(d);
      if (len < 1e-3f) continue;
      const Vec2 dir = d / len;
      const Vec2 right{dir.y, -dir.x};
      for (float t = std::fmod(30 - along, 30.0f); t < len; t += 30, ++n) {
        const Vec2 p = path[i - 1] + dir * t;
        const float side = n % 3 == 2 ? -1.0f : 1.0f;  // most walk on the kerb side
        // The unequal offsets suit a path that keeps to one side: if it runs 3 to the right of the
        // street's middle, both figures end up 7.6 from the middle, within the pavement.
        const Vec2 at = p + right * (side > 0 ? 4.6f : -10.6f);
        if (!On_Sidewalk(at)) continue;
        // Even places hold walkers and odd ones standing figures. Walkers 0, 4 and 8 head along
        // the path, 2, 6 and 10 against it. If the far end misses the pavement the place stays
        // empty, though n still counts on.
        if (n % 2 == 0) {
          const Vec2 to = at + dir * (n % 4 == 0 ? 18.0f : -18.0f);
          if (On_Sidewalk(to))
            Build_Walker(kit, group, "Pedestrian", {{at.x, 0.15f, at.y}, {to.x, 0.15f, to.y}}, level * 11 + n,
                         0.5 * (n % 5), false);
        } else {
          Build_Person(kit, group, "Pedestrian", {at.x, 0.15f, at.y}, YawOf(-right * side), level * 11 + n);
        }
      }
      along += len;
    }
  }

  // Tests against the grid lines, not the street edges. For a line at 100, 107.6 passes, while 104
  // is roadway and 109 is already block. One axis in its band is enough; `inside` then keeps the
  // point within 9 of the outermost lines and rejects empty lists before they are read.
  bool On_Sidewalk(Vec2 p) const {
    // Pavement: between the kerb and the block edge of some street.
    const auto band = [](float v, const std::vector<float>& lines) {
      for (float l : lines)
        if (std::abs(v - l) > kHalfRoad && std::abs(v - l) < kKerb) return true;
      return false;
    };
    const auto inside = [](float v, const std::vector<float>& lines) {
      return !lines.empty() && v >= lines.front() - kKerb && v <= lines.back() + kKerb;
    };
    return inside(p.x, xs) && inside(p.y, zs) && (band(p.x, xs) || band(p.y, zs));
  }

  // Grid_Lines has to come before the intersections, blocks, pedestrians and Outskirts, which read
  // xs and zs, and the parents have to be set before anything is drawn. A bad node index in an
  // edge throws from at().
  void Build() {
    env = s.environment;
    dry = s.day_road;
    wet = s.rain_road;
    night = s.night_only;
    // The two fallbacks let the drawing methods use `dry` and `wet` without a null check, but
    // `night` can stay null and is passed on that way.
    if (!dry) dry = env;
    if (!wet) wet = &kit.Group(env, "Rain_Env_Road_Dressing");
    streets = &kit.Group(env, "Streets");
    Ground();
    Grid_Lines();
    const auto& nodes = routes.roads.nodes;
    for (std::size_t e = 0; e < routes.roads.edges.size(); ++e) {
      const auto& edge = routes.roads.edges[e];
      Street(nodes.at(static_cast<std::size_t>(edge[0])), nodes.at(static_cast<std::size_t>(edge[1])),
             static_cast<int>(e));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) Intersection(nodes[i], static_cast<int>(i));
    // The pavements the wheels climb: raised, with bevelled kerbs, under the drawn ones.
    Build_Pavement_Collision(kit, *streets, routes.roads, kHalfRoad, kWalkWidth);
    int index = 0;
    for (std::size_t i = 1; i < xs.size(); ++i)
      for (std::size_t k = 1; k < zs.size(); ++k) Block(xs[i - 1], xs[i], zs[k - 1], zs[k], index++);
    for (int level = 0; level < kLevelCount; ++level) Dress_Level(level);
    // A few puddles on the wet streets.
    for (int p = 0; p < 40; ++p) {
      // The road graph needs at least one edge, or at() throws here.
      const auto& edge = routes.roads.edges.at(
          static_cast<std::size_t>(random.Pick(static_cast<int>(routes.roads.edges.size()))));
      const Vec3 a = nodes.at(static_cast<std::size_t>(edge[0])),
                 b = nodes.at(static_cast<std::size_t>(edge[1]));
      const Vec3 at = glm::mix(a, b, random.Range(0.25f, 0.75f));
      // At most 4.5 from the middle plus half of the widest puddle, 1.5, makes 6, so no puddle
      // reaches past the roadway's edge.
      const float offset = random.Range(-4.5f, 4.5f);
      const Vec3 q = at + glm::normalize(Vec3(b.z - a.z, 0, a.x - b.x)) * offset;
      kit.Shape(wet, "Puddle", ShapeKind::Cylinder, {q.x, 0.012f, q.z},
                {random.Range(1.2f, 3.0f), 0.01f, 1.5f},
                kit.Mat("Puddle_Water", {0.2f, 0.24f, 0.3f, 1}, engine::SurfacePattern::Water));
    }
    Outskirts();
  }
};

}  // namespace

void Build_City_World(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content) {
  City_Builder city{kit, skeleton, content};
  city.Build();
  Dress_Buses(kit, skeleton);
  // The city is flat, so the height functions ignore position: 0.15 is the pavement's top, and the
  // 0 for Build_Ambient below is the ground collider's.
  Dress_Cutscenes(kit, skeleton, content, [](float, float) { return 0.15f; });
  Dress_Skies(kit, skeleton);
  Build_Traffic(kit, skeleton, content, nullptr);
  Build_Ambient(kit, skeleton, content, [](float, float) { return 0.0f; });
}

}  // namespace content
