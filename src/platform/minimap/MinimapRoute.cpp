/*
 * Keeps a polyline from the bus to the destination and measures distance and bearing along it.
 * Refresh rebuilds the line in order: the bus's position, then a middle part from Along_Lane or,
 * when that declines, from Over_Graph, then the destination. Between refreshes the line stands
 * still while the bus moves, so RemainingDistance and BearingAhead first project the bus's present
 * position onto it with Along_Line. The place on the lane is carried from one refresh to the next,
 * and is only valid for the destination it was found for.
 */
#include "platform/minimap/MinimapRoute.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

// World z becomes the y of the 2D vector, so every `.y` of a flattened point below is a world z.
engine::Vec2 Flat(const engine::Vec3& v) {
  return {v.x, v.z};
}

// The bus keeps to one part of its lane between two refreshes: it is looked for this far behind and
// ahead of its last place first.
constexpr float kLaneBehind = 20, kLaneAhead = 120;

}  // namespace

void MinimapRoute::SetDestination(engine::GameObject* destination) {
  destination_.Set(destination);
  Refresh();
}

RoadGraph* MinimapRoute::Graph() {
  if (RoadGraph* g = graph.TryGet()) return g;
  // A graph found here is stored, so later calls return at the first line; while there is none,
  // each call searches again.
  std::vector<RoadGraph*> all = GetWorld().FindComponents<RoadGraph>(true);
  if (all.empty()) return nullptr;
  graph.Set(all.front());
  return all.front();
}

engine::GameObject* MinimapRoute::Vehicle() const {
  if (engine::GameObject* v = vehicle.TryGet()) return v;
  if (VehicleController* bus = VehicleController::Active(GetWorld())) return &bus->Object();
  return nullptr;
}

const MinimapRoute::Lane* MinimapRoute::LaneOf(const engine::GameObject* destination) const {
  // A lane with an empty path is passed over, which leaves its destination to the road graph.
  for (const Lane& lane : lanes)
    if (destination && lane.destination.TryGet() == destination && !lane.path.Empty()) return &lane;
  return nullptr;
}

void MinimapRoute::Refresh() {
  // Resetting here rather than in Update gives a full interval after a refresh from any caller.
  sinceRefresh_ = 0;
  polyline_.clear();
  engine::GameObject* dest = destination_.TryGet();
  engine::GameObject* bus = Vehicle();
  if (!dest) return;
  const engine::Vec3 to = dest->Position();
  if (!bus) {
    // A single point has no length or direction: the distance comes out as 0 and so does the
    // bearing.
    polyline_.push_back(to);
    return;
  }
  const engine::Vec3 from = bus->Position();
  polyline_.push_back(from);
  const Lane* lane = LaneOf(dest);
  // Along_Lane adds points only when it returns true, so on false Over_Graph still finds just the
  // bus's position in the line.
  if (!lane || !Along_Lane(*lane, Flat(from))) Over_Graph(from, to);
  polyline_.push_back(to);
}

bool MinimapRoute::Along_Lane(const Lane& lane, engine::Vec2 bus) {
  // Metres along another destination's lane mean nothing on this one; -1 forces a search of the
  // whole lane.
  if (laneOf_ != lane.destination.TryGet()) laneAlong_ = -1;
  laneOf_ = lane.destination.TryGet();
  Ground_Path::Place place;
  // With the last place at 200 m, only 180 to 320 m is searched, which keeps the bus on its own
  // part where the lane passes near itself.
  if (laneAlong_ >= 0) place = lane.path.Locate(bus, laneAlong_ - kLaneBehind, laneAlong_ + kLaneAhead);
  // Nothing within reach in the window, for example after a teleport: the whole lane gets a try
  // before giving up.
  if (place.offset > laneReach) place = lane.path.Locate(bus);
  if (place.offset > laneReach) {
    laneAlong_ = -1;
    return false;
  }
  laneAlong_ = place.along;
  // Lane points carry no height, so they take the bus's. This needs the bus's position to be in
  // the line already, as Refresh ensures.
  const float y = polyline_.front().y;
  for (const engine::Vec2& p : lane.path.From(place.along)) polyline_.emplace_back(p.x, y, p.y);
  return true;
}

void MinimapRoute::Over_Graph(const engine::Vec3& from, const engine::Vec3& to) {
  RoadGraph* g = Graph();
  if (!g || g->WaypointCount() == 0) return;
  const RoadGraph::Spot start = g->NearestSpot(from);
  const RoadGraph::Spot goal = g->NearestSpot(to);
  polyline_.push_back(start.point);
  // On one road the two spots are joined directly: from 40 m to 60 m along a road is 20 m, with no
  // trip to a waypoint at its end and back.
  if (!(start.SameRoad(goal))) {
    // Of the ways from either end of the bus's road to either end of the destination's, the shortest.
    std::vector<int> best;
    float bestCost = std::numeric_limits<float>::infinity();
    for (int a : {start.a, start.b}) {
      for (int b : {goal.a, goal.b}) {
        const std::vector<int> path = g->FindPath(a, b);
        if (path.empty()) continue;
        // The partial stretches at both ends count too. Without them a route leaving by the far
        // end of the bus's road could win on its waypoint path alone.
        float cost = glm::distance(start.point, g->Waypoint(a)) + glm::distance(g->Waypoint(b), goal.point);
        for (std::size_t i = 1; i < path.size(); ++i)
          cost += glm::distance(g->Waypoint(path[i - 1]), g->Waypoint(path[i]));
        if (cost < bestCost) {
          bestCost = cost;
          best = path;
        }
      }
    }
    // When no pair of ends is connected, `best` is empty and the line runs straight from the start
    // spot to the goal spot.
    for (int i : best) polyline_.push_back(g->Waypoint(i));
  }
  polyline_.push_back(goal.point);
}

// Projects the bus onto each segment near the start and keeps the nearest place; `s` is the length
// of the segments before the current one. For a segment from (0, 0) to (0, 50) and a bus at (3,
// 20), t is 0.4, the offset 3 and the result 20. A line of fewer than two points gives 0.
float MinimapRoute::Along_Line(engine::Vec2 bus) const {
  // The line's first point is where the bus was at the last refresh: find where it is now.
  float best = std::numeric_limits<float>::infinity(), along = 0, s = 0;
  for (std::size_t i = 1; i < polyline_.size(); ++i) {
    const engine::Vec2 a = Flat(polyline_[i - 1]), b = Flat(polyline_[i]);
    const float len = glm::length(b - a);
    // Neighbouring points can coincide, as when the bus stands exactly on its road; t = 0 then
    // avoids a division by zero.
    const float t = len > 1e-4f ? std::clamp(glm::dot(bus - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(bus - (a + (b - a) * t));
    if (d < best - 1e-4f) {
      best = d;
      along = s + len * t;
    }
    s += len;
    // The bus is near the start of the line: what lies far beyond is a later part of the route.
    if (s > 60) break;
  }
  return along;
}

float MinimapRoute::RemainingDistance() const {
  float d = 0;
  for (std::size_t i = 1; i < polyline_.size(); ++i)
    d += glm::distance(Flat(polyline_[i - 1]), Flat(polyline_[i]));
  // The part already driven is taken off: a 500 m line with the bus 12 m along it leaves 488 m.
  if (const engine::GameObject* bus = Vehicle(); bus && polyline_.size() > 1)
    d -= Along_Line(Flat(bus->Position()));
  return std::max(0.0f, d);
}

float MinimapRoute::BearingAhead(float lookAhead) const {
  const engine::GameObject* bus = Vehicle();
  if (!bus || polyline_.size() < 2) return 0;
  const engine::Vec2 at = Flat(bus->Position());
  float s = Along_Line(at) + lookAhead;
  // The last point stays the target when the look-ahead reaches past the end of the line.
  engine::Vec2 target = Flat(polyline_.back());
  for (std::size_t i = 1; i < polyline_.size(); ++i) {
    const engine::Vec2 a = Flat(polyline_[i - 1]), b = Flat(polyline_[i]);
    const float len = glm::length(b - a);
    // `s` counts down over the segments: with lengths 10 and 40 and s = 25, the second segment is
    // entered with 15 left and the target lies 15/40 along it.
    if (s <= len) {
      target = len > 1e-4f ? a + (b - a) * (s / len) : b;
      break;
    }
    s -= len;
  }
  const engine::Vec2 to = target - at;
  const engine::Vec3 f = bus->Forward();
  if (glm::length(to) < 1e-3f || (f.x == 0 && f.z == 0)) return 0;
  const float heading = std::atan2(f.x, f.z);
  // Both angles are measured from +z toward +x, so their difference can leave the half-turn range:
  // a target at -170 and a heading of 170 give -340, which wraps to 20.
  float bearing = glm::degrees(std::atan2(to.x, to.y) - heading);
  while (bearing > 180) bearing -= 360;
  while (bearing < -180) bearing += 360;
  return bearing;
}

void MinimapRoute::OnEnable() {
  Refresh();
}

void MinimapRoute::Update() {
  sinceRefresh_ += GetWorld().time().deltaTime;
  // The small allowance lets frame times that add up to a hair under the interval still count as a
  // full one.
  if (sinceRefresh_ + 1e-9 >= refreshInterval) Refresh();
}

}  // namespace platform
