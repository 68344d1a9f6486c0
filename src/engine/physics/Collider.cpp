/*
 * Ties a collider to its World's physics module: enabling registers it, disabling unregisters it,
 * and a changed trigger flag or center queues a rebuild for the next flush.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&& other) noexcept {
  // The old shape goes before the data it reads.
  shape = std::move(other.shape);
  data = std::move(other.data);
  offset = other.offset;
  return *this;
}
ColliderShape::~ColliderShape() {
  // Members are otherwise destroyed in reverse order of declaration, which would release data
  // before the shape that reads it.
  shape.reset();
  data.reset();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The search starts at the collider's own object and passes over inactive bodies to ones higher
  // up.
  for (const GameObject* o = &Object(); o; o = o->Parent())
    if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  Physics::Of(GetWorld()).Register(*this);
}

void Collider::OnDisable() {
  // Find, unlike Of, never creates a module just to leave it.
  if (Physics* p = Physics::Find(GetWorld())) p->Unregister(*this);
}

void Collider::ShapeChanged() {
  // Unregistered colliders need no mark: Register makes a fresh entry that starts dirty.
  if (slot_ < 0) return;
  if (Physics* p = Physics::Find(GetWorld())) p->MarkDirty(*this);
}

}  // namespace engine
