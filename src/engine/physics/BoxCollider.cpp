/*
 * Turns a full edge size and a scale into half extents, for a Bullet box and for a point test.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center, bool trigger) : size_(size) {
  SetCenter(center);
  SetTrigger(trigger);
}

void BoxCollider::SetSize(const Vec3& size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const Vec3& scale) const {
  // The absolute value copes with mirroring scales, and the minimum keeps a flat box from having
  // zero thickness.
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(0.001f));
  ColliderShape s;
  s.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  return s;
}

bool BoxCollider::ContainsLocalPoint(const Vec3& p, const Vec3& scale) const {
  const Vec3 half = glm::abs(size_ * scale) * 0.5f;
  // The comparisons are strict, so a point on a face counts as outside.
  return std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z;
}

}  // namespace engine
