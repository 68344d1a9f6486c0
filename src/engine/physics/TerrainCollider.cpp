#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Terrain.h"

namespace engine {

void TerrainCollider::SetField(std::shared_ptr<const HeightField> field) {
  field_ = std::move(field);
  ShapeChanged();
}

void TerrainCollider::OnEnable() {
  if (!field_)
    if (auto* terrain = Object().GetComponent<Terrain>()) field_ = terrain->SharedField();
  if (!field_)
    Log::Errorf("{}: no height field (no Terrain on the object); it collides with nothing", Describe());
  Collider::OnEnable();
}

ColliderShape TerrainCollider::BuildShape(const Vec3& /*scale*/) const {
  ColliderShape s;
  if (!field_) return s;
  const HeightField& f = *field_;
  // Bullet reads the samples in place for as long as the shape lives: keep our own copy with it.
  auto samples = std::make_shared<std::vector<float>>(f.Heights().begin(), f.Heights().end());
  float lo = f.MinHeight();
  float hi = f.MaxHeight();
  if (hi - lo < 0.01f) hi = lo + 0.01f;
  auto shape =
      std::make_unique<btHeightfieldTerrainShape>(f.Width(), f.Depth(), samples->data(), lo, hi, 1, false);
  shape->setLocalScaling(btVector3(f.CellSize(), 1, f.CellSize()));
  // Bullet centres the field on its bounding box; our grid's corner sits at the object's origin.
  s.offset = Vec3(f.SizeX() * 0.5f, (lo + hi) * 0.5f, f.SizeZ() * 0.5f);
  s.shape = std::move(shape);
  s.data = std::move(samples);
  return s;
}

}  // namespace engine
