#pragma once
// The physics module of a World, on Bullet. It is installed on the World the first time anything asks
// for it (Physics::Of), which every Rigidbody and Collider does when enabled. The World steps it at the
// fixed step (0.02 s) after FixedUpdate and then has it deliver the trigger contacts it found.
//
// One step: pending colliders and bodies are (re)built; drag is applied; the poses of objects that
// moved since the last step (the World lists them) are pushed into Bullet (kinematic bodies follow
// their objects; moved dynamic bodies are teleported; own collider objects follow theirs), and nothing
// is read for objects that did not move; Bullet steps once (no sub-steps); the dynamic bodies Bullet
// moved write their poses back to their objects; trigger overlaps are compared with the previous
// step's and the enter / exit events queued. The same inputs give the same poses: Bullet runs
// single-threaded in a fixed order.
//
// Ray queries see the poses of the last step (plus colliders added since, which a query builds first).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/PhysicsBackend.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;
class btActionInterface;
class btBroadphaseProxy;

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

  // A sphere of `radius` swept from origin along direction (need not be normalised) up to maxDistance:
  // the first solid collider it touches, on a layer in layerMask (never kLayerIgnoreRaycast). Trigger
  // colliders never stop it, nor any collider of `ignore` (a body: the bus a camera follows). The hit's
  // distance is how far the sphere's centre travelled before the touch; point and normal are the
  // contact's. A sphere that starts touching something reports it at distance 0.
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       const Rigidbody* ignore = nullptr);

  // A broadphase pre-query for a burst of short rays cast near one place (a fan of sensor rays): the
  // colliders whose bounds overlap the box [boundsMin, boundsMax] and that a ray with this mask could hit
  // are gathered once. Raycast(candidates, ...) then tests a ray that lies inside the box against those
  // alone: a ray that crosses none of their bounds costs no narrowphase work, and the hit is the one the
  // plain Raycast gives (a ray reaching outside the box falls back to the plain query). The candidates
  // hold Bullet's objects as they are now: use them before the next physics step or collider change.
  struct RayCandidates {
    struct Entry {
      const btBroadphaseProxy* proxy = nullptr;
      Vec3 min{0, 0, 0}, max{0, 0, 0};  // the broadphase's own bounds of the object
    };
    std::vector<Entry> entries;
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    std::uint32_t layerMask = kDefaultRaycastLayers;
    bool hitTriggers = true;
  };
  void GatherRayCandidates(const Vec3& boundsMin, const Vec3& boundsMax, std::uint32_t layerMask,
                           RayCandidates& out);
  std::optional<RaycastHit> Raycast(const RayCandidates& candidates, const Vec3& origin,
                                    const Vec3& direction, float maxDistance);

  // Layer pairs whose colliders never meet: no contact and no trigger event between them (a project's
  // layer matrix). Every pair meets by default. Ray queries do not read it: a collider on a layer that
  // meets nothing is still hit by rays (a line that rays see and bodies pass through). A change also
  // drops the pairs already made that it forbids. A body's layer is its own object's layer.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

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
