/*
 * Builds a Bullet sphere and tests points against it, both through ScaledRadius so that they agree
 * on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ScaledRadius(float radius, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from giving an empty
  // sphere.
  return std::max(0.001f, radius * std::max({s.x, s.y, s.z}));
}
}  // namespace

SphereCollider::SphereCollider(float radius, const Vec3& center, bool trigger) : radius_(radius) {
  SetCenter(center);
  SetTrigger(trigger);
}

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const Vec3& scale) const {
  ColliderShape s;
  s.shape = std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
  return s;
}

bool SphereCollider::ContainsLocalPoint(const Vec3& p, const Vec3& scale) const {
  const float r = ScaledRadius(radius_, scale);
  // A point exactly on the surface counts as outside.
  return glm::dot(p, p) < r * r;
}

}  // namespace engine
