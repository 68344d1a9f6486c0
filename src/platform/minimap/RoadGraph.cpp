/*
 * Stores waypoints with their outgoing links and answers two questions about them: where a point
 * lies beside the roads, and which waypoints lead from one to another. Indices are positions in
 * the waypoint list, and nothing here removes a waypoint, so they stay valid as the graph grows.
 * Waypoints must exist before they are linked, which AddChain takes care of itself.
 */
#include "platform/minimap/RoadGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "engine/Log.h"

namespace platform {

int RoadGraph::AddWaypoint(const engine::Vec3& position) {
  waypoints_.push_back(position);
  // Both lists grow together, so an index valid in one is valid in the other.
  links_.emplace_back();
  return static_cast<int>(waypoints_.size()) - 1;
}

void RoadGraph::Link(int a, int b, bool oneWay) {
  const int n = static_cast<int>(waypoints_.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) {
    engine::Log::Errorf("{}: road link {} -> {} is not between two of the {} waypoints; ignored", Describe(),
                        a, b, n);
    return;
  }
  const float len =
      glm::distance(waypoints_[static_cast<std::size_t>(a)], waypoints_[static_cast<std::size_t>(b)]);
  links_[static_cast<std::size_t>(a)].push_back({b, len});
  if (!oneWay) links_[static_cast<std::size_t>(b)].push_back({a, len});
}

void RoadGraph::AddChain(const std::vector<engine::Vec3>& points, bool closed) {
  if (points.empty()) return;
  const int first = static_cast<int>(waypoints_.size());
  for (const engine::Vec3& p : points) AddWaypoint(p);
  const int last = static_cast<int>(waypoints_.size()) - 1;
  for (int i = first; i < last; ++i) Link(i, i + 1);
  // Two points are already joined by their one link, so closing takes at least three.
  if (closed && last - first >= 2) Link(last, first);
}

int RoadGraph::Nearest(const engine::Vec3& point) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < waypoints_.size(); ++i) {
    const engine::Vec2 d(waypoints_[i].x - point.x, waypoints_[i].z - point.z);
    // Squared distances order the same way as distances, so no root is needed.
    const float dd = glm::dot(d, d);
    if (dd < bestD) {
      bestD = dd;
      best = static_cast<int>(i);
    }
  }
  return best;
}

RoadGraph::Spot RoadGraph::NearestSpot(const engine::Vec3& point) const {
  Spot best;
  // The nearest waypoint is the starting answer, with a = b. A link replaces it only by being
  // nearer, so a point beyond the end of a road keeps the lone waypoint.
  best.a = best.b = Nearest(point);
  if (best.a < 0) return best;
  best.point = Waypoint(best.a);
  float bestD = glm::length(engine::Vec2(point.x - best.point.x, point.z - best.point.z));
  const engine::Vec2 p(point.x, point.z);
  for (std::size_t i = 0; i < waypoints_.size(); ++i) {
    for (const Edge& e : links_[i]) {
      const engine::Vec3& a = waypoints_[i];
      const engine::Vec3& b = waypoints_[static_cast<std::size_t>(e.to)];
      const engine::Vec2 fa(a.x, a.z), ab(b.x - a.x, b.z - a.z);
      const float len2 = glm::dot(ab, ab);
      // A link with no extent on the ground, such as a vertical one, would divide by zero below.
      if (len2 < 1e-8f) continue;
      const float t = std::clamp(glm::dot(p - fa, ab) / len2, 0.0f, 1.0f);
      const float d = glm::length(p - (fa + ab * t));
      // A two-way link is met once from each end; the margin keeps the first direction found
      // despite rounding.
      if (d < bestD - 1e-4f) {
        bestD = d;
        best = {static_cast<int>(i), e.to, glm::mix(a, b, t)};
      }
    }
  }
  return best;
}

std::vector<int> RoadGraph::FindPath(int from, int to) const {
  const int n = static_cast<int>(waypoints_.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  if (from == to) return {from};
  // A* with the straight-line distance as the (admissible) estimate.
  const auto at = [this](int i) { return waypoints_[static_cast<std::size_t>(i)]; };
  std::vector<float> cost(static_cast<std::size_t>(n), std::numeric_limits<float>::infinity());
  std::vector<int> prev(static_cast<std::size_t>(n), -1);
  using Item = std::pair<float, int>;
  // `std::greater` puts the lowest estimated total on top; the default order would give the
  // highest.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[static_cast<std::size_t>(from)] = 0;
  open.push({glm::distance(at(from), at(to)), from});
  while (!open.empty()) {
    const auto [f, cur] = open.top();
    open.pop();
    if (cur == to) break;
    const float g = cost[static_cast<std::size_t>(cur)];
    // The queue cannot lower an entry, so a better cost is pushed as a second one. If a waypoint
    // was queued at cost 50 and later at 40, the old entry fails here, since 50 is above 40.001.
    if (f - glm::distance(at(cur), at(to)) > g + 1e-3f) continue;  // a stale entry
    for (const Edge& l : links_[static_cast<std::size_t>(cur)]) {
      const float ng = g + l.length;
      if (ng < cost[static_cast<std::size_t>(l.to)]) {
        cost[static_cast<std::size_t>(l.to)] = ng;
        prev[static_cast<std::size_t>(l.to)] = cur;
        open.push({ng + glm::distance(at(l.to), at(to)), l.to});
      }
    }
  }
  // Equal ends returned earlier, so a goal with no predecessor was never reached.
  if (prev[static_cast<std::size_t>(to)] < 0) return {};
  std::vector<int> path;
  // The walk runs from the goal back to the start, whose predecessor stays -1, and is then
  // reversed.
  for (int i = to; i >= 0; i = prev[static_cast<std::size_t>(i)]) path.push_back(i);
  return {path.rbegin(), path.rend()};
}

}  // namespace platform
