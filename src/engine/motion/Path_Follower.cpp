/*
 * Turns elapsed game time into a fraction and places the object at that fraction of a Catmull-Rom
 * curve, facing the matching point of the target curve. OnEnable rewinds and poses at once; Update
 * advances until duration is reached and then leaves the object alone.
 */
#include "engine/motion/Path_Follower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Vec3 Curve_Point(const std::vector<Vec3>& points, float t) {
  if (points.empty()) return {0, 0, 0};
  if (points.size() == 1) return points.front();
  const float span = static_cast<float>(points.size() - 1);
  const float x = std::clamp(t, 0.0f, 1.0f) * span;
  const int last = static_cast<int>(points.size()) - 1;
  // With four points, t = 1 gives x = 3; capping i at 2 makes u = 1, the end of the last segment,
  // instead of starting one past it.
  const int i = std::min(static_cast<int>(std::floor(x)), last - 1);
  const float u = x - static_cast<float>(i);
  const auto at = [&](int k) { return points.at(static_cast<std::size_t>(std::clamp(k, 0, last))); };
  const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

Vec3 Path_Follower::PositionAt(float t) const {
  return Curve_Point(points, t);
}

Vec3 Path_Follower::TargetAt(float t) const {
  if (!targets.empty()) return Curve_Point(targets, t);
  // No targets: look along the path.
  return PositionAt(t) + (PositionAt(std::min(t + 0.02f, 1.0f)) - PositionAt(std::max(t - 0.02f, 0.0f)));
}

void Path_Follower::OnEnable() {
  elapsed_ = 0;
  Apply();
}

void Path_Follower::Update() {
  if (elapsed_ >= duration) return;
  elapsed_ = std::min(duration, elapsed_ + GetWorld().time().deltaTime);
  Apply();
}

void Path_Follower::Apply() {
  // A duration of 0 puts the object straight at the last point.
  const float t = duration > 0 ? static_cast<float>(elapsed_ / duration) : 1.0f;
  const Vec3 position = PositionAt(t);
  const Vec3 look = TargetAt(t) - position;
  Quat rotation = Object().Rotation();
  // A near-zero direction cannot be normalized, so the previous rotation is kept.
  if (glm::length(look) > 1e-3f) rotation = glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0));
  Object().SetPosition(position);
  Object().SetRotation(rotation);
}

}  // namespace engine
