#pragma once
// A capsule collider: `height` is the full length including both caps, along the local axis `direction`
// (0 = X, 1 = Y, 2 = Z). The radius scales with the largest of the other two axes.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vec3(0),
                  bool trigger = false);

  float Radius() const { return radius_; }
  float Height() const { return height_; }
  int Direction() const { return direction_; }
  void SetDimensions(float radius, float height, int direction = 1);

  ColliderShape BuildShape(const Vec3& scale) const override;
  bool ContainsLocalPoint(const Vec3& point, const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
