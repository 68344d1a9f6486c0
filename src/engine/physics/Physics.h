#pragma once
// The physics module of a World, on Bullet. It is installed on the World the first time anything asks
// for it (Physics::Of), which every Rigidbody and Collider does when enabled. The World steps it at the
// fixed step (0.02 s) after FixedUpdate and then has it deliver the trigger contacts it found.
//
// One step: pending colliders and bodies are (re)built; object poses moved by code are pushed into
// Bullet (kinematic bodies follow their objects; moved dynamic bodies are teleported); drag is applied;
// Bullet steps once (no sub-steps); dynamic bodies write their poses back to their objects; trigger
// overlaps are compared with the previous step's and the enter / exit events queued. The same inputs
// give the same poses: Bullet runs single-threaded in a fixed order.
//
// Ray queries see the poses of the last step (plus colliders added since, which a query builds first).

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/PhysicsBackend.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;
class btActionInterface;

namespace engine {

class Collider;
class Rigidbody;
class World;

class Physics final : public PhysicsBackend {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The physics of this World, installed on first use.
  static Physics& Of(World& world);
  // nullptr when the World has no physics yet.
  static Physics* Find(World& world);

  // The nearest collider along the ray from origin in direction (need not be normalised), within
  // maxDistance, on a layer in layerMask (never kLayerIgnoreRaycast). Colliders that contain the origin
  // are not hit. Trigger colliders count as queriesHitTriggers says.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = kDefaultRaycastLayers);

  Vec3 gravity{0, -9.81f, 0};
  // Whether ray queries hit trigger colliders (this World's; a new World's do).
  bool queriesHitTriggers = true;

  // PhysicsBackend.
  void Step(double dt) override;
  void DeliverEvents() override;

  // Builds what is pending (new or changed colliders and bodies) now rather than at the next step.
  void Flush();

  // For the vehicle controller and benchmarks: the Bullet world, and a body's Bullet body (built now
  // if needed; nullptr when the body is not enabled).
  btDiscreteDynamicsWorld& BulletWorld();
  btRigidBody* BulletBody(Rigidbody& body);
  // The collider a Bullet object (and, for a joined body, child shape index) stands for.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool IsTriggerObject(const btCollisionObject* object) const;
  // A Bullet action (e.g. a raycast vehicle) stepped with this body while the body is dynamic and
  // enabled; removed automatically when the body goes away or turns kinematic.
  void AttachAction(Rigidbody& body, btActionInterface* action);
  void DetachAction(btActionInterface* action);
  // Whether the action is attached to this body (it is dropped when the body goes away).
  bool IsAttached(const Rigidbody& body, const btActionInterface* action) const;

  // Counters for tests and diagnostics.
  std::size_t BodyCount() const;
  std::size_t ColliderCount() const;
  std::size_t TriggerContactCount() const;

  struct Impl;  // Bullet's side, private to Physics.cpp

 private:
  // Registration and body state belong to the components themselves: game code enables, moves and
  // pushes a body through Rigidbody and Collider, which keep their own state in step with Bullet's.
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void MarkDirty(Collider& c);
  void Teleport(Rigidbody& b, const Vec3& position, const Quat& rotation, bool stop);
  Vec3 VelocityOf(const Rigidbody& b) const;
  void SetVelocityOf(Rigidbody& b, const Vec3& v);
  Vec3 AngularVelocityOf(const Rigidbody& b) const;
  void SetAngularVelocityOf(Rigidbody& b, const Vec3& w);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
