#pragma once
// A level's road graph for the minimap and the built-in driver: waypoints (world positions) and links
// between them, given as content. Links are two-way unless added one-way. Path finding is A* over link
// lengths.

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace platform {

class RoadGraph : public engine::Component {
 public:
  struct Edge {
    int to;
    float length;
  };

  // Adds a waypoint and returns its index.
  int AddWaypoint(const engine::Vec3& position);
  // Links a to b (and b to a unless oneWay). Bad indices are logged and ignored.
  void Link(int a, int b, bool oneWay = false);
  // Adds the waypoints in order, each linked to the next (and the last to the first when closed).
  void AddChain(const std::vector<engine::Vec3>& points, bool closed = false);

  std::size_t WaypointCount() const { return waypoints_.size(); }
  const engine::Vec3& Waypoint(int index) const { return waypoints_.at(static_cast<std::size_t>(index)); }
  const std::vector<Edge>& LinksOf(int index) const { return links_.at(static_cast<std::size_t>(index)); }

  // The waypoint nearest to a point (ignoring height), or -1 for an empty graph.
  int Nearest(const engine::Vec3& point) const;
  // Where a point stands beside the roads: the nearest point of the nearest link (a = b: a lone waypoint).
  struct Spot {
    int a = -1, b = -1;
    engine::Vec3 point{0, 0, 0};
    bool SameRoad(const Spot& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
  };
  Spot NearestSpot(const engine::Vec3& point) const;
  // The shortest path of waypoint indices from `from` to `to` (both included); empty when unreachable.
  std::vector<int> FindPath(int from, int to) const;

 private:
  std::vector<engine::Vec3> waypoints_;
  std::vector<std::vector<Edge>> links_;
};

}  // namespace platform
