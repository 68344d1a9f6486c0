#pragma once
// A box collider: `size` is the full edge length along each local axis.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0), bool trigger = false);

  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

  ColliderShape BuildShape(const Vec3& scale) const override;
  bool ContainsLocalPoint(const Vec3& point, const Vec3& scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
