#pragma once
// A static height-field collider over a terrain's samples. The grid's corner sits at the object's origin
// (x = ix × cellSize, z = iz × cellSize, as HeightField says). The samples are shared with the Terrain
// (or given here) and kept alive as long as the Bullet shape exists; Bullet reads them in place.
// The object's scale is not applied (a terrain is sized by its cell size and heights).

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/HeightField.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  // Takes the field of the Terrain component on the same object when it becomes enabled.
  TerrainCollider() = default;
  explicit TerrainCollider(std::shared_ptr<const HeightField> field) : field_(std::move(field)) {}

  const HeightField* Field() const { return field_.get(); }
  void SetField(std::shared_ptr<const HeightField> field);

  void OnEnable() override;

  ColliderShape BuildShape(const Vec3& scale) const override;
  bool ContainsLocalPoint(const Vec3&, const Vec3&) const override { return false; }
  bool IsStaticOnly() const override { return true; }

 private:
  std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
