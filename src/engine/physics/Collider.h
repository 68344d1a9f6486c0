#pragma once
// The collider base type. A collider gives its object a collision shape, placed at `center` in the
// object's local frame and scaled by the object's scale at the time the shape is built. A trigger
// collider does not push anything: it reports contacts instead.
//
// Trigger contacts (OnTriggerEnter / OnTriggerExit):
//  - A pair reports when at least one side is a trigger and at least one side belongs to a rigid body
//    (a kinematic one counts). Overlap is exact (shapes penetrate), not bounding boxes.
//  - Enter when the overlap starts, exit when it ends, once each, per pair of colliders. Contacts are
//    found during the fixed step and delivered right after it, in a fixed order.
//  - Each side's hook receives the OTHER side's collider. A side is told on the collider's own object
//    and, when the collider sits below its rigid body's object, on the rigid body's object too.
//  - A collider that stops taking part (its object deactivated or destroyed, the collider disabled)
//    ends its contacts at once: the other side hears OnTriggerExit immediately, while the leaving
//    collider still exists; the leaving side hears nothing. If it comes back while still overlapping,
//    the next step reports a fresh enter.
//  - A teleport into or out of a volume is seen at the next step like any other move.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class btCollisionShape;

namespace engine {

class Physics;
class Rigidbody;

// A built Bullet shape with whatever data it reads in place (height samples, triangle arrays), kept
// alive together with it by the physics module.
struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<void> data;
  Vec3 offset{0, 0,
              0};  // where the shape's own origin sits in the collider's frame (a height field's middle)
  ColliderShape();
  ColliderShape(ColliderShape&&) noexcept;
  ColliderShape& operator=(ColliderShape&&) noexcept;
  ~ColliderShape();
};

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The rigid body this collider moves with (on its object or the nearest ancestor), or nullptr.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // For the physics module: builds the Bullet shape (sizes already scaled), and tells whether a point in
  // the collider's local frame (relative to `center`, unscaled units × scale) lies inside the shape.
  virtual ColliderShape BuildShape(const Vec3& scale) const = 0;
  virtual bool ContainsLocalPoint(const Vec3& point, const Vec3& scale) const = 0;
  // Static-only shapes (terrain, triangle mesh) cannot move with a dynamic body.
  virtual bool IsStaticOnly() const { return false; }

 protected:
  // Rebuilds the shape at the next step (call after changing a size).
  void ShapeChanged();

 private:
  friend class Physics;
  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  int slot_ = -1;  // index in the physics module, -1 when not registered
};

}  // namespace engine
