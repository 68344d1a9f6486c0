/*
 * Measures places on a polyline by distance from its start. The constructor drops repeated
 * neighbours and stores each remaining point's distance, and the lookups search that ascending
 * table to find the segment they need. Locate goes the other way, from a free point to the nearest
 * distance along the path.
 */
#include "platform/minimap/Ground_Path.h"

#include <algorithm>

namespace platform {

Ground_Path::Ground_Path(std::vector<engine::Vec2> points) : points_(std::move(points)) {
  // Repeated points carry no direction: they are dropped.
  points_.erase(std::unique(points_.begin(), points_.end(),
                            [](engine::Vec2 a, engine::Vec2 b) { return glm::length(b - a) < 1e-4f; }),
                points_.end());
  along_.reserve(points_.size());
  float s = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) s += glm::length(points_[i] - points_[i - 1]);
    along_.push_back(s);
  }
}

Ground_Path::Place Ground_Path::Locate(engine::Vec2 p, float from, float to) const {
  // Starts with the largest offset, so it comes back unchanged when no segment touches the window.
  Place best;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (along_[i] < from || along_[i - 1] > to) continue;
    const engine::Vec2 a = points_[i - 1], ab = points_[i] - a;
    const float len = along_[i] - along_[i - 1];
    // len cannot be zero, because the constructor removed points that coincide with their
    // neighbour.
    float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    // Keep to the window asked for, also inside a segment it cuts.
    t = std::clamp(t, std::clamp((from - along_[i - 1]) / len, 0.0f, 1.0f),
                   std::clamp((to - along_[i - 1]) / len, 0.0f, 1.0f));
    const engine::Vec2 q = a + ab * t;
    const float d = glm::length(p - q);
    // The strict comparison keeps the earlier segment when two are equally near.
    if (d < best.offset) best = {along_[i - 1] + len * t, q, d};
  }
  return best;
}

std::size_t Ground_Path::SegmentAt(float s) const {
  // The segment [i-1, i] that holds s, for 1 <= i < size.
  const auto it = std::upper_bound(along_.begin(), along_.end(), s);
  const auto i = static_cast<std::size_t>(it - along_.begin());
  // At the path's end upper_bound runs past the last point, and the clamp brings it back to the
  // final segment. This needs at least two points, which the callers check.
  return std::clamp<std::size_t>(i, 1, points_.size() - 1);
}

engine::Vec2 Ground_Path::PointAt(float s) const {
  if (points_.empty()) return {0, 0};
  if (points_.size() == 1) return points_.front();
  // Distances outside the path stop at its ends rather than running on in a straight line.
  s = std::clamp(s, 0.0f, Length());
  const std::size_t i = SegmentAt(s);
  const float len = along_[i] - along_[i - 1];
  return glm::mix(points_[i - 1], points_[i], len > 0 ? (s - along_[i - 1]) / len : 0.0f);
}

engine::Vec2 Ground_Path::DirectionAt(float s) const {
  if (points_.size() < 2) return {0, 1};
  const std::size_t i = SegmentAt(std::clamp(s, 0.0f, Length()));
  return glm::normalize(points_[i] - points_[i - 1]);
}

std::vector<engine::Vec2> Ground_Path::From(float s) const {
  std::vector<engine::Vec2> out;
  if (points_.empty()) return out;
  out.push_back(PointAt(s));
  // The millimetre of slack keeps a vertex lying at s from being added again after the starting
  // point.
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (along_[i] > s + 1e-3f) out.push_back(points_[i]);
  return out;
}

}  // namespace platform
