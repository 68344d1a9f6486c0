/*
 * Scales a capsule's radius and height into the radius and straight half length that both the
 * Bullet shape and the point test use, so the two agree on its extent.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Scaled {
  float radius;
  float halfSegment;  // half the length of the straight part
};
Scaled ScaleCapsule(float radius, float height, int axis, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const float along = s[axis];
  // The cross-section has to stay round, so the larger side scale wins: scale (2, 1, 3) along axis
  // 1 triples the radius.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(0.001f, radius * across);
  // The height includes the caps: height 2 and radius 0.5 leave a half segment of 0.5, and a
  // height below the diameter leaves 0, a sphere.
  return {r, std::max(0.0f, height * along * 0.5f - r)};
}
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center, bool trigger)
    : radius_(radius), height_(height), direction_(std::clamp(direction, 0, 2)) {
  SetCenter(center);
  SetTrigger(trigger);
}

void CapsuleCollider::SetDimensions(float radius, float height, int direction) {
  radius_ = radius;
  height_ = height;
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::BuildShape(const Vec3& scale) const {
  const Scaled c = ScaleCapsule(radius_, height_, direction_, scale);
  ColliderShape s;
  // Bullet's capsule height is the straight part only, hence twice the half segment.
  if (direction_ == 0)
    s.shape = std::make_unique<btCapsuleShapeX>(c.radius, 2 * c.halfSegment);
  else if (direction_ == 2)
    s.shape = std::make_unique<btCapsuleShapeZ>(c.radius, 2 * c.halfSegment);
  else
    s.shape = std::make_unique<btCapsuleShape>(c.radius, 2 * c.halfSegment);
  return s;
}

bool CapsuleCollider::ContainsLocalPoint(const Vec3& p, const Vec3& scale) const {
  const Scaled c = ScaleCapsule(radius_, height_, direction_, scale);
  Vec3 nearest(0);
  // The closest point on the middle segment; a point is inside when it lies within the radius of
  // it.
  nearest[direction_] = std::clamp(p[direction_], -c.halfSegment, c.halfSegment);
  const Vec3 d = p - nearest;
  return glm::dot(d, d) < c.radius * c.radius;
}

}  // namespace engine
