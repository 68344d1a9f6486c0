#pragma once
// Moves its object (a cut-scene camera) along a smooth path through a few control points over the
// sequence's length, turned each frame to look at a target that moves along its own points. It starts
// over whenever the object is switched on, so every showing of a cut-scene plays from its first shot;
// at the end it holds the last shot.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Path_Follower : public Component {
 public:
  std::vector<Vec3> points;   // where the object passes (world space), at least one
  std::vector<Vec3> targets;  // what it looks at along the way (world space); empty: ahead
  double duration = 10;       // seconds of scaled game time from the first point to the last

  void OnEnable() override;
  void Update() override;

  // The pose at a fraction of the path (0..1), for the first frame and for tests.
  Vec3 PositionAt(float t) const;
  Vec3 TargetAt(float t) const;
  double Elapsed() const { return elapsed_; }

 private:
  void Apply();
  double elapsed_ = 0;
};

// A point on the Catmull-Rom curve through the points at fraction t (0..1); clamped ends.
Vec3 Curve_Point(const std::vector<Vec3>& points, float t);

}  // namespace engine
