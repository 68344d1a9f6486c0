#pragma once
// A route's line on the ground plane (x, z): where a point lies along it, and the point and heading at a
// distance along it. The minimap follows a level's lanes with it, and the level puts a stray bus back on
// its route with it.

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/Math.h"

namespace platform {

class Ground_Path {
 public:
  Ground_Path() = default;
  explicit Ground_Path(std::vector<engine::Vec2> points);

  struct Place {
    float along = 0;                                   // metres from the path's start
    engine::Vec2 point{0, 0};                          // the nearest point of the path
    float offset = std::numeric_limits<float>::max();  // metres from the point asked about to `point`
  };

  bool Empty() const { return points_.size() < 2; }
  float Length() const { return along_.empty() ? 0.0f : along_.back(); }
  const std::vector<engine::Vec2>& Points() const { return points_; }

  // The nearest place on the part of the path between `from` and `to` metres along it (the whole path
  // by default). An empty path gives a place with the largest offset.
  Place Locate(engine::Vec2 p, float from = 0, float to = std::numeric_limits<float>::max()) const;
  // The point `s` metres along (clamped to the path), and the unit direction of the path there.
  engine::Vec2 PointAt(float s) const;
  engine::Vec2 DirectionAt(float s) const;
  // The path's points from `s` metres on to its end, starting with the point at `s`.
  std::vector<engine::Vec2> From(float s) const;

 private:
  std::size_t SegmentAt(float s) const;

  std::vector<engine::Vec2> points_;
  std::vector<float> along_;  // distance of each point from the start
};

}  // namespace platform
