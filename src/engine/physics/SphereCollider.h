#pragma once
// A sphere collider; the radius is scaled by the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0), bool trigger = false);

  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape BuildShape(const Vec3& scale) const override;
  bool ContainsLocalPoint(const Vec3& point, const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
