#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SlotPool.h"

namespace engine {

namespace {

// Broadphase groups. Pairs are made only where something can happen: a dynamic body with anything, a
// trigger on a body with anything, a static trigger with bodies. Static geometry never pairs with
// itself, and a kinematic body's solid shapes pair with neither static geometry nor other kinematic
// bodies (nothing would push either side and neither is a trigger).
constexpr int kGroupStatic = 1;
constexpr int kGroupBody = 2;
constexpr int kGroupStaticTrigger = 4;
constexpr int kGroupBodyTrigger = 8;
constexpr int kGroupKinematic = 16;
constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
constexpr int kMaskBody =
    kGroupStatic | kGroupBody | kGroupStaticTrigger | kGroupBodyTrigger | kGroupKinematic;
constexpr int kMaskKinematic = kGroupBody | kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskStaticTrigger = kGroupBody | kGroupBodyTrigger | kGroupKinematic;
constexpr int kMaskBodyTrigger = kMaskBody;

// What a Bullet object's user index says it is.
constexpr int kKindCollider = 1;  // a collider's own object (static, or a trigger)
constexpr int kKindBody = 2;      // a rigid body (its non-trigger colliders joined)

btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform PoseToBt(const Vec3& p, const Quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Which layers never meet which: bit b of ignore[a] set means layers a and b do not pair.
using LayerMatrix = std::array<std::uint32_t, 32>;

bool LayersMeet(const LayerMatrix& ignore, int a, int b) {
  if (a < 0 || a >= 32) return true;
  return (ignore[static_cast<std::size_t>(a)] & LayerBit(b)) == 0;
}

// Skips pairs of colliders that move with the same body (a bus's own trigger against its chassis), and
// pairs of layers the layer matrix keeps apart. Every Bullet object carries its layer in user index 3.
struct OwnerFilter : btOverlapFilterCallback {
  const LayerMatrix* ignore = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (ignore && !LayersMeet(*ignore, o0->getUserIndex3(), o1->getUserIndex3())) return false;
    const int owner0 = o0->getUserIndex2();
    return owner0 < 0 || owner0 != o1->getUserIndex2();
  }
};

// Drops the pairs the filter no longer allows (after a change of the layer matrix).
struct ForbiddenPairs : btOverlapCallback {
  const OwnerFilter* filter = nullptr;
  bool processOverlap(btBroadphasePair& pair) override {
    return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Entries.

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint32_t serial = 0;
  int ownerSlot = -1;       // body slot this collider moves with, -1 static
  bool inCompound = false;  // joined into the owner's body shape
  int childIndex = -1;      // index in the owner's compound
  bool dirty = true;        // shape or placement to rebuild
  ColliderShape shape;
  Vec3 builtScale{1, 1, 1};
  std::unique_ptr<btCollisionObject> object;  // own object (static colliders and triggers)
  btTransform lastPose = btTransform::getIdentity();
  bool trigger = false;
  bool removed = false;  // unregistered; kept only while the other sides hear their exits
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::uint32_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<int> members;  // collider slots, in compound child order
  bool dirty = true;
  bool inWorld = false;
  bool kinematicApplied = false;
  float massApplied = 0;
  btVector3 inertia{0, 0, 0};
  Vec3 lastPosition{0, 0, 0};
  Quat lastRotation = IdentityQuat();
  // A kinematic body glides to its object's pose over as many steps as the object took to get there.
  double poseTime = 0;  // the physics clock when the body last took its object's pose
  btTransform glideFrom = btTransform::getIdentity();
  btTransform glideTo = btTransform::getIdentity();
  int glideSteps = 0;
  int glideDone = 0;
  btTransform lastWritten = btTransform::getIdentity();  // the pose last written back to the object
  bool written = false;
  std::vector<btActionInterface*> actions;
  bool actionsInWorld = false;
};

struct PairState {
  std::uint32_t a = 0, b = 0;  // serials, a < b
  bool heardA = false, heardB = false;
};

struct TriggerEvent {
  bool enter = true;
  std::uint32_t a = 0, b = 0;
  bool done = false;
};

struct Physics::Impl {
  explicit Impl(World& w) : world(w) {
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // A moved object's new pairs are found once per step for all moved objects together, not by two
    // tree walks at each move: a street of kinematic traffic moves every object every step.
    broadphase->m_deferedcollide = true;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<RayWorld>(dispatcher.get(), broadphase.get(), solver.get(), &config);
    dynamics->setForceUpdateAllAabbs(false);
    filter.ignore = &ignoreLayers;
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dynamics->setGravity(btVector3(0, -9.81f, 0));
  }
  ~Impl() {
    // Scene objects are gone by now (the World clears them first): only Bullet's side is torn down.
    for (auto& b : bodies)
      if (b) {
        for (btActionInterface* a : b->actions)
          if (b->actionsInWorld) dynamics->removeAction(a);
        if (b->inWorld) dynamics->removeRigidBody(b->body.get());
      }
    for (auto& c : colliders)
      if (c && c->object) dynamics->removeCollisionObject(c->object.get());
  }

  World& world;
  btDefaultCollisionConfiguration config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  OwnerFilter filter;
  LayerMatrix ignoreLayers{};

  SlotPool<ColliderEntry> colliders;
  SlotPool<BodyEntry> bodies;
  std::unordered_map<std::uint32_t, int> colliderBySerial;
  // What follows each watched object: its body and the colliders with an object of their own on it.
  // Only the objects the World lists as moved are looked up at a step; nothing else is read.
  struct Followers {
    int body = -1;
    std::vector<int> colliders;
  };
  SlotPool<Followers> followers;  // by the object's watch record
  std::vector<GameObject*> moved;
  std::uint32_t nextSerial = 1;
  bool structureDirty = false;
  // A body came or went: every collider's owner is looked up again. Otherwise only the colliders in
  // pendingColliders (new or changed) are.
  bool ownersDirty = false;
  std::vector<int> pendingColliders;

  std::map<std::uint64_t, PairState> pairs;
  std::vector<TriggerEvent> events;
  bool reportedStaticOnBody = false;

  // --- lookup -------------------------------------------------------------------------------------
  ColliderEntry* BySerial(std::uint32_t serial) {
    auto it = colliderBySerial.find(serial);
    return it == colliderBySerial.end() ? nullptr : colliders.At(it->second);
  }
  BodyEntry* BodyAt(int slot) const { return bodies.At(slot); }
  ColliderEntry* ColliderAt(int slot) const { return colliders.At(slot); }
  ColliderEntry* EntryFor(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() == kKindBody) {
      auto* b = static_cast<BodyEntry*>(o->getUserPointer());
      if (b->members.empty()) return nullptr;
      if (childIndex < 0 || childIndex >= static_cast<int>(b->members.size())) childIndex = 0;
      return ColliderAt(b->members[static_cast<std::size_t>(childIndex)]);
    }
    return nullptr;
  }

  // --- poses --------------------------------------------------------------------------------------
  static btTransform ColliderWorldPose(const ColliderEntry& e) {
    const GameObject& o = e.collider->Object();
    const Vec3 scale = o.LossyScale();
    const Quat rot = o.Rotation();
    return PoseToBt(o.Position() + rot * (e.collider->Center() * scale + e.shape.offset), rot);
  }

  int FindOwner(const Collider& c) const {
    for (const GameObject* o = &c.Object(); o; o = o->Parent())
      if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->slot_ >= 0) return rb->slot_;
    return -1;
  }

  // --- following objects ----------------------------------------------------------------------------
  Followers& Follow(GameObject& o) {
    o.WatchPose();
    if (o.watchRecord_ < 0) o.watchRecord_ = followers.Add(std::make_unique<Followers>());
    return *followers.At(o.watchRecord_);
  }
  template <class Fn>
  void Unfollow(GameObject& o, Fn&& drop) {
    o.UnwatchPose();
    Followers* f = followers.At(o.watchRecord_);
    if (!f) return;
    drop(*f);
    if (f->body >= 0 || !f->colliders.empty()) return;
    followers.Free(o.watchRecord_);
    o.watchRecord_ = -1;
  }

  // A body's object moved: a kinematic body follows it; a dynamic one is teleported there.
  void FollowObject(BodyEntry& b) {
    if (!b.body) return;  // built at the object's pose at the next flush
    const GameObject& o = b.rb->Object();
    btRigidBody& body = *b.body;
    body.setUserIndex3(o.Layer());
    const Vec3 pos = o.Position();
    const Quat rot = o.Rotation();
    if (pos == b.lastPosition && rot == b.lastRotation) return;
    if (b.rb->isKinematic) {
      // Code that moves the object once a frame moves it a whole frame's way, many steps long when
      // frames are slow. Set there in one step, the body would land deep inside what it meets and be
      // pushed out at once, a shove that grows with the frame's length; it glides there instead, over
      // the steps the move took: no more than a frame's, so an object moved once after standing still
      // for long gets there within the next frame.
      const double since = std::min(clock - b.poseTime, world.time().maximumDeltaTime);
      b.glideFrom = body.getWorldTransform();
      b.glideTo = PoseToBt(pos, rot);
      b.glideSteps = stepSeconds > 0 ? std::max(1, static_cast<int>(std::lround(since / stepSeconds))) : 1;
      b.glideDone = 0;
      b.poseTime = clock;
      b.lastPosition = pos;
      b.lastRotation = rot;
      return;
    }
    body.setWorldTransform(PoseToBt(pos, rot));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.lastPosition = pos;
    b.lastRotation = rot;
  }

  // One step of a kinematic body's glide; Bullet takes its velocity from the step's move.
  void Glide(BodyEntry& b) {
    if (!b.body || b.glideDone >= b.glideSteps) return;
    ++b.glideDone;
    const btScalar k = static_cast<btScalar>(b.glideDone) / static_cast<btScalar>(b.glideSteps);
    btTransform t;
    t.setOrigin(b.glideFrom.getOrigin().lerp(b.glideTo.getOrigin(), k));
    t.setRotation(b.glideFrom.getRotation().slerp(b.glideTo.getRotation(), k));
    if (b.glideDone == b.glideSteps) t = b.glideTo;
    b.body->setWorldTransform(t);
    if (b.inWorld) dynamics->updateSingleAabb(b.body.get());
  }

  // A collider's object moved (or changed layer): its own Bullet object follows.
  void FollowObject(ColliderEntry& e) {
    if (!e.object) return;  // joined into a body, or not built yet
    e.object->setUserIndex3(e.collider->Object().Layer());
    const btTransform t = ColliderWorldPose(e);
    if (t.getOrigin() == e.lastPose.getOrigin() && t.getRotation() == e.lastPose.getRotation()) return;
    e.object->setWorldTransform(t);
    e.lastPose = t;
    if (e.ownerSlot < 0) dynamics->updateSingleAabb(e.object.get());
  }

  // --- structure ----------------------------------------------------------------------------------
  void RemoveOwnObject(ColliderEntry& e) {
    if (!e.object) return;
    dynamics->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  void RemoveFromCompound(ColliderEntry& e) {
    if (!e.inCompound) return;
    if (BodyEntry* b = BodyAt(e.ownerSlot); b && b->compound && e.shape.shape) {
      b->compound->removeChildShape(e.shape.shape.get());
      b->dirty = true;
      structureDirty = true;
    }
    e.inCompound = false;
    e.childIndex = -1;
  }

  void PlaceOwnObject(ColliderEntry& e) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.shape.get());
    obj->setWorldTransform(ColliderWorldPose(e));
    e.lastPose = obj->getWorldTransform();
    int flags = 0;
    if (e.ownerSlot >= 0)
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setActivationState(e.ownerSlot >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setUserPointer(&e);
    obj->setUserIndex(kKindCollider);
    obj->setUserIndex3(e.collider->Object().Layer());
    obj->setUserIndex2(e.ownerSlot >= 0 ? static_cast<int>(BodyAt(e.ownerSlot)->serial) : -1);
    int group, mask;
    if (e.trigger) {
      group = e.ownerSlot >= 0 ? kGroupBodyTrigger : kGroupStaticTrigger;
      mask = e.ownerSlot >= 0 ? kMaskBodyTrigger : kMaskStaticTrigger;
    } else if (e.ownerSlot >= 0) {
      group = kGroupBody;  // a static-only shape under a body: moves with it as a kinematic part
      mask = kMaskBody;
    } else {
      group = kGroupStatic;
      mask = kMaskStatic;
    }
    dynamics->addCollisionObject(obj.get(), group, mask);
    e.object = std::move(obj);
  }

  void RebuildCollider(ColliderEntry& e, int owner) {
    RemoveOwnObject(e);
    RemoveFromCompound(e);
    e.ownerSlot = owner;
    e.trigger = e.collider->IsTrigger();
    const Vec3 scale = e.collider->Object().LossyScale();
    if (e.dirty || !e.shape.shape || scale != e.builtScale) {
      e.shape = e.collider->BuildShape(scale);
      e.builtScale = scale;
    }
    e.dirty = false;
    if (!e.shape.shape) {
      Log::Errorf("{}: collider has no usable shape", e.collider->Describe());
      return;
    }
    const bool joins = owner >= 0 && !e.trigger && !e.collider->IsStaticOnly();
    if (owner >= 0 && !e.trigger && e.collider->IsStaticOnly() && !reportedStaticOnBody) {
      reportedStaticOnBody = true;
      Log::Errorf("{}: a terrain or mesh collider cannot be part of a rigid body; it follows the body's pose",
                  e.collider->Describe());
    }
    if (joins) {
      BodyAt(owner)->dirty = true;  // joined when the body rebuilds its shape
    } else {
      PlaceOwnObject(e);
    }
  }

  void ApplyBodyMode(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.inWorld) dynamics->removeRigidBody(&body);
    const float mass = std::max(rb.mass, 1e-4f);
    if (rb.isKinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
      if (inertia.isZero()) inertia = btVector3(1, 1, 1) * mass * 0.1f;
      body.setCollisionFlags(body.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
      body.setMassProps(mass, inertia);
      body.updateInertiaTensor();
      if (b.kinematicApplied) {
        // Released from a kinematic hold: it starts at rest.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
      }
    }
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setActivationState(DISABLE_DEACTIVATION);
    if (rb.isKinematic)
      dynamics->addRigidBody(&body, kGroupKinematic, kMaskKinematic);
    else
      dynamics->addRigidBody(&body, kGroupBody, kMaskBody);
    body.setGravity(rb.useGravity && !rb.isKinematic ? ToBt(gravityCache) : btVector3(0, 0, 0));
    b.inWorld = true;
    b.kinematicApplied = rb.isKinematic;
    b.massApplied = rb.mass;
    SyncActions(b);
  }

  void SyncActions(BodyEntry& b) {
    const bool want = b.inWorld && !b.rb->isKinematic;
    if (want == b.actionsInWorld) return;
    for (btActionInterface* a : b.actions) {
      if (want)
        dynamics->addAction(a);
      else
        dynamics->removeAction(a);
    }
    b.actionsInWorld = want;
  }

  void RebuildBody(BodyEntry& b, int slot) {
    GameObject& owner = b.rb->Object();
    const Vec3 pos = owner.Position();
    const Quat rot = owner.Rotation();
    const btTransform inv = PoseToBt(pos, rot).inverse();
    auto compound = std::make_unique<btCompoundShape>();
    b.members.clear();
    for (std::size_t i = 0; i < colliders.Slots(); ++i) {
      ColliderEntry* e = colliders.At(static_cast<int>(i));
      if (!e || e->removed || e->ownerSlot != slot || e->trigger || e->collider->IsStaticOnly() ||
          !e->shape.shape)
        continue;
      e->inCompound = true;
      e->childIndex = static_cast<int>(b.members.size());
      compound->addChildShape(inv * ColliderWorldPose(*e), e->shape.shape.get());
      b.members.push_back(static_cast<int>(i));
    }
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo info(std::max(b.rb->mass, 1e-4f), nullptr, compound.get());
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setUserPointer(&b);
      b.body->setUserIndex(kKindBody);
      b.body->setUserIndex2(static_cast<int>(b.serial));
      b.body->setUserIndex3(owner.Layer());
      b.body->setDamping(0, 0);
      b.body->setWorldTransform(PoseToBt(pos, rot));
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      b.body->setLinearVelocity(ToBt(b.rb->pendingVelocity_));
      b.body->setAngularVelocity(ToBt(b.rb->pendingAngular_));
      b.lastPosition = pos;
      b.lastRotation = rot;
      b.poseTime = clock;
    } else {
      b.body->setCollisionShape(compound.get());
    }
    // The old compound may still be referenced by the broadphase until the body is re-added below.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    b.compound = std::move(compound);
    ApplyBodyMode(b);
    b.dirty = false;
  }

  void PlaceCollider(ColliderEntry& e) {
    const int owner = FindOwner(*e.collider);
    if (!e.dirty && owner == e.ownerSlot && (e.object || e.inCompound)) return;
    if (e.inCompound || owner >= 0)
      if (BodyEntry* old = BodyAt(e.ownerSlot)) old->dirty = true;
    RebuildCollider(e, owner);
  }

  void Flush() {
    if (!structureDirty) return;
    if (ownersDirty) {
      for (auto& e : colliders)
        if (e && !e->removed) PlaceCollider(*e);
    } else {
      // Slots in the list may have been freed or reused since: placing is idempotent.
      for (int slot : pendingColliders)
        if (ColliderEntry* e = ColliderAt(slot); e && !e->removed) PlaceCollider(*e);
    }
    ownersDirty = false;
    pendingColliders.clear();
    for (std::size_t i = 0; i < bodies.Slots(); ++i)
      if (BodyEntry* b = bodies.At(static_cast<int>(i)); b && (b->dirty || !b->body))
        RebuildBody(*b, static_cast<int>(i));
    structureDirty = false;
  }

  Vec3 gravityCache{0, -9.81f, 0};
  double clock = 0;        // game time of the steps taken so far
  double stepSeconds = 0;  // the step being taken

  // --- events -------------------------------------------------------------------------------------
  // Tells one side (the collider's object, and its body's object when that is another) about `other`.
  void Tell(ColliderEntry& side, Collider& other, bool enter) {
    GameObject& o = side.collider->Object();
    GameObject* bodyObject = nullptr;
    if (BodyEntry* b = BodyAt(side.ownerSlot); b && &b->rb->Object() != &o) bodyObject = &b->rb->Object();
    const std::weak_ptr<int> life = o.Life();
    auto send = [&](GameObject& target) {
      if (!target.ActiveInHierarchy() || target.IsDestroyPending()) return;
      if (enter)
        target.SendTriggerEnter(other);
      else
        target.SendTriggerExit(other);
    };
    send(o);
    if (bodyObject && !life.expired()) send(*bodyObject);
  }

  // Ends every contact of the collider with this serial: queued events are settled, and each other side
  // that heard the enter hears the exit now.
  void EndContactsOf(std::uint32_t serial) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> exits;  // (other serial, leaving serial)
    for (TriggerEvent& ev : events) {
      if (ev.done || (ev.a != serial && ev.b != serial)) continue;
      ev.done = true;
      if (ev.enter) continue;  // its pair is below; nobody heard this enter yet
      // A contact that already ended: the other side still hears its exit, now.
      auto heard = exitHeard.find({ev.a, ev.b});
      const bool otherHeard =
          heard == exitHeard.end() || (ev.a == serial ? heard->second.second : heard->second.first);
      if (otherHeard) exits.emplace_back(ev.a == serial ? ev.b : ev.a, serial);
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
      PairState& p = it->second;
      if (p.a != serial && p.b != serial) {
        ++it;
        continue;
      }
      const bool leavingIsA = p.a == serial;
      const bool otherHeard = leavingIsA ? p.heardB : p.heardA;
      if (otherHeard) exits.emplace_back(leavingIsA ? p.b : p.a, serial);
      it = pairs.erase(it);
    }
    for (auto [otherSerial, leavingSerial] : exits) {
      ColliderEntry* other = BySerial(otherSerial);
      ColliderEntry* leaving = BySerial(leavingSerial);
      if (other && leaving) Tell(*other, *leaving->collider, false);
    }
  }

  bool IsTriggerObject(const btCollisionObject* o) const {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  }

  void DetectTriggers() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> now;
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() >= 0) continue;
        ColliderEntry* a = EntryFor(o0, pt.m_index0);
        ColliderEntry* b = EntryFor(o1, pt.m_index1);
        if (!a || !b || a == b) continue;
        // Needs a body on at least one side (a static trigger never pairs with static geometry anyway).
        if (a->ownerSlot < 0 && b->ownerSlot < 0) continue;
        if (a->ownerSlot >= 0 && a->ownerSlot == b->ownerSlot) continue;
        now.emplace_back(std::min(a->serial, b->serial), std::max(a->serial, b->serial));
      }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    // Ended contacts: exit for those that were told of the enter.
    std::vector<std::uint64_t> ended;
    std::size_t j = 0;
    for (auto& [key, p] : pairs) {
      while (j < now.size() && PairKey(now[j].first, now[j].second) < key) ++j;
      if (j < now.size() && PairKey(now[j].first, now[j].second) == key) continue;
      ended.push_back(key);
    }
    for (std::uint64_t key : ended) {
      PairState p = pairs.at(key);
      pairs.erase(key);
      if (p.heardA || p.heardB) events.push_back({false, p.a, p.b, false});
      // Remember who heard the enter, for the exit delivery.
      exitHeard[{p.a, p.b}] = {p.heardA, p.heardB};
    }
    for (auto [a, b] : now) {
      const std::uint64_t key = PairKey(a, b);
      if (pairs.count(key)) continue;
      pairs.emplace(key, PairState{a, b, false, false});
      events.push_back({true, a, b, false});
    }
  }
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<bool, bool>> exitHeard;

  void Deliver() {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].done) continue;
      events[i].done = true;
      const TriggerEvent ev = events[i];
      if (ev.enter) {
        auto it = pairs.find(PairKey(ev.a, ev.b));
        if (it == pairs.end()) continue;
        // A side is marked as told before its hooks run, so a hook that ends the contact sends it the exit.
        for (int side = 0; side < 2; ++side) {
          auto pit = pairs.find(PairKey(ev.a, ev.b));
          if (pit == pairs.end()) break;
          ColliderEntry* self = BySerial(side == 0 ? ev.a : ev.b);
          ColliderEntry* other = BySerial(side == 0 ? ev.b : ev.a);
          if (!self || !other) break;
          (side == 0 ? pit->second.heardA : pit->second.heardB) = true;
          Tell(*self, *other->collider, true);
        }
      } else {
        auto heard = exitHeard.find({ev.a, ev.b});
        std::pair<bool, bool> told{true, true};
        if (heard != exitHeard.end()) {
          told = heard->second;
          exitHeard.erase(heard);
        }
        for (int side = 0; side < 2; ++side) {
          if (!(side == 0 ? told.first : told.second)) continue;
          ColliderEntry* self = BySerial(side == 0 ? ev.a : ev.b);
          ColliderEntry* other = BySerial(side == 0 ? ev.b : ev.a);
          if (!self || !other) break;
          Tell(*self, *other->collider, false);
        }
      }
    }
    events.clear();
    exitHeard.clear();
  }
};

// ---------------------------------------------------------------------------------------------------

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}
Physics::~Physics() = default;

Physics& Physics::Of(World& world) {
  if (Physics* p = Find(world)) return *p;
  auto physics = std::make_unique<Physics>(world);
  Physics& ref = *physics;
  world.SetPhysics(std::move(physics));
  return ref;
}

Physics* Physics::Find(World& world) {
  return dynamic_cast<Physics*>(world.physics());
}

btDiscreteDynamicsWorld& Physics::BulletWorld() {
  return *impl_->dynamics;
}

void Physics::Flush() {
  impl_->Flush();
}

btRigidBody* Physics::BulletBody(Rigidbody& body) {
  if (body.slot_ < 0) return nullptr;
  impl_->Flush();
  BodyEntry* b = impl_->BodyAt(body.slot_);
  return b ? b->body.get() : nullptr;
}

Collider* Physics::ColliderOf(const btCollisionObject* object, int childIndex) const {
  ColliderEntry* e = impl_->EntryFor(object, childIndex);
  return e ? e->collider : nullptr;
}

bool Physics::IsTriggerObject(const btCollisionObject* object) const {
  return impl_->IsTriggerObject(object);
}

void Physics::AttachAction(Rigidbody& body, btActionInterface* action) {
  BodyEntry* b = impl_->BodyAt(body.slot_);
  assert(b && "AttachAction needs a registered body");
  if (!b) return;
  if (std::find(b->actions.begin(), b->actions.end(), action) != b->actions.end()) return;
  b->actions.push_back(action);
  if (b->actionsInWorld) impl_->dynamics->addAction(action);
  impl_->SyncActions(*b);
}

bool Physics::IsAttached(const Rigidbody& body, const btActionInterface* action) const {
  const BodyEntry* b = impl_->BodyAt(body.slot_);
  return b && std::find(b->actions.begin(), b->actions.end(), action) != b->actions.end();
}

void Physics::DetachAction(btActionInterface* action) {
  for (auto& b : impl_->bodies) {
    if (!b) continue;
    auto it = std::find(b->actions.begin(), b->actions.end(), action);
    if (it == b->actions.end()) continue;
    if (b->actionsInWorld) impl_->dynamics->removeAction(action);
    b->actions.erase(it);
  }
}

// --- registration -----------------------------------------------------------------------------------

void Physics::Register(Collider& c) {
  if (c.slot_ >= 0) return;
  Impl& m = *impl_;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->serial = m.nextSerial++;
  const std::uint32_t serial = e->serial;
  const int slot = m.colliders.Add(std::move(e));
  c.slot_ = slot;
  m.colliderBySerial[serial] = slot;
  m.pendingColliders.push_back(slot);
  m.structureDirty = true;
  m.Follow(c.Object()).colliders.push_back(slot);
}

void Physics::Unregister(Collider& c) {
  if (c.slot_ < 0) return;
  Impl& m = *impl_;
  const int slot = c.slot_;
  ColliderEntry& e = *m.colliders.At(slot);
  const std::uint32_t serial = e.serial;
  // Take it out of Bullet first, so nothing a hook does can meet its shape half-gone; the slot stays
  // reserved (and the entry readable by serial) until the other sides have heard their exits.
  m.RemoveOwnObject(e);
  m.RemoveFromCompound(e);
  e.removed = true;
  c.slot_ = -1;
  m.structureDirty = true;
  m.EndContactsOf(serial);
  m.colliderBySerial.erase(serial);
  m.colliders.Free(slot);
  m.Unfollow(c.Object(), [slot](Impl::Followers& f) { std::erase(f.colliders, slot); });
}

void Physics::Register(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  Impl& m = *impl_;
  auto b = std::make_unique<BodyEntry>();
  b->rb = &rb;
  b->serial = m.nextSerial++;
  const int slot = m.bodies.Add(std::move(b));
  rb.slot_ = slot;
  m.ownersDirty = true;
  m.structureDirty = true;
  m.Follow(rb.Object()).body = slot;
}

void Physics::Unregister(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  Impl& m = *impl_;
  const int slot = rb.slot_;
  BodyEntry& b = *m.bodies.At(slot);
  // Its colliders stop moving with it: they end their contacts and are placed again at the next flush.
  std::vector<std::uint32_t> members;
  for (auto& e : m.colliders) {
    if (!e || e->ownerSlot != slot) continue;
    m.RemoveOwnObject(*e);
    e->inCompound = false;
    e->childIndex = -1;
    e->ownerSlot = -1;
    members.push_back(e->serial);
  }
  for (btActionInterface* a : b.actions)
    if (b.actionsInWorld) m.dynamics->removeAction(a);
  b.actions.clear();
  b.actionsInWorld = false;
  if (b.inWorld) m.dynamics->removeRigidBody(b.body.get());
  b.inWorld = false;
  if (b.body) {
    rb.pendingVelocity_ = FromBt(b.body->getLinearVelocity());
    rb.pendingAngular_ = FromBt(b.body->getAngularVelocity());
  }
  m.bodies.Free(slot);
  rb.slot_ = -1;
  m.ownersDirty = true;
  m.structureDirty = true;
  m.Unfollow(rb.Object(), [](Impl::Followers& f) { f.body = -1; });
  for (std::uint32_t s : members) m.EndContactsOf(s);
}

void Physics::MarkDirty(Collider& c) {
  if (ColliderEntry* e = impl_->ColliderAt(c.slot_)) {
    e->dirty = true;
    impl_->pendingColliders.push_back(c.slot_);
    impl_->structureDirty = true;
  }
}

void Physics::Teleport(Rigidbody& rb, const Vec3& position, const Quat& rotation, bool stop) {
  BodyEntry* b = impl_->BodyAt(rb.slot_);
  if (stop) {
    rb.pendingVelocity_ = Vec3(0);
    rb.pendingAngular_ = Vec3(0);
  }
  if (!b || !b->body) return;  // built at the object's pose later
  const btTransform t = PoseToBt(position, rotation);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  b->glideDone = b->glideSteps;  // set at once: no glide from where it was
  if (stop) {
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b->body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  if (b->inWorld) impl_->dynamics->updateSingleAabb(b->body.get());
  b->lastPosition = rb.Object().Position();
  b->lastRotation = rb.Object().Rotation();
}

Vec3 Physics::VelocityOf(const Rigidbody& rb) const {
  BodyEntry* b = impl_->BodyAt(rb.slot_);
  return b && b->body ? FromBt(b->body->getLinearVelocity()) : rb.pendingVelocity_;
}
void Physics::SetVelocityOf(Rigidbody& rb, const Vec3& v) {
  rb.pendingVelocity_ = v;
  BodyEntry* b = impl_->BodyAt(rb.slot_);
  if (b && b->body && !rb.isKinematic) b->body->setLinearVelocity(ToBt(v));
}
Vec3 Physics::AngularVelocityOf(const Rigidbody& rb) const {
  BodyEntry* b = impl_->BodyAt(rb.slot_);
  return b && b->body ? FromBt(b->body->getAngularVelocity()) : rb.pendingAngular_;
}
void Physics::SetAngularVelocityOf(Rigidbody& rb, const Vec3& w) {
  rb.pendingAngular_ = w;
  BodyEntry* b = impl_->BodyAt(rb.slot_);
  if (b && b->body && !rb.isKinematic) b->body->setAngularVelocity(ToBt(w));
}

std::size_t Physics::BodyCount() const {
  return impl_->bodies.Live();
}
std::size_t Physics::ColliderCount() const {
  return impl_->colliders.Live();
}
std::size_t Physics::TriggerContactCount() const {
  return impl_->pairs.size();
}

// --- the step -----------------------------------------------------------------------------------------

void Physics::Step(double dtSeconds) {
  Impl& m = *impl_;
  const btScalar dt = static_cast<btScalar>(dtSeconds);
  m.gravityCache = gravity;
  m.stepSeconds = dtSeconds;
  m.dynamics->setGravity(ToBt(gravity));
  m.Flush();

  // Modes, gravity, forces and drag: every body, every step (there are a handful).
  for (const auto& bp : m.bodies) {
    if (!bp || !bp->body) continue;
    BodyEntry& b = *bp;
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematicApplied || rb.mass != b.massApplied) m.ApplyBodyMode(b);
    if (rb.isKinematic) continue;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    if (rb.pendingForce_ != Vec3(0)) {
      body.applyCentralForce(ToBt(rb.pendingForce_));
      rb.pendingForce_ = Vec3(0);
    }
    // Drag as game engines define it: v ← v / (1 + drag × dt), each step.
    const btScalar lin = 1.0f / (1.0f + std::max(0.0f, rb.drag) * dt);
    const btScalar ang = 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt);
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
  }

  // Poses in, for the objects that moved since the last step only: kinematic bodies follow their
  // objects, dynamic bodies moved by code are teleported, own collider objects (static geometry and
  // triggers) follow theirs. Static geometry that nobody moves costs nothing here.
  m.world.TakeMovedObjects(m.moved);
  for (const GameObject* o : m.moved) {
    const Impl::Followers* f = m.followers.At(o->watchRecord_);
    if (!f) continue;
    if (BodyEntry* b = m.BodyAt(f->body)) m.FollowObject(*b);
    for (int slot : f->colliders)
      if (ColliderEntry* e = m.ColliderAt(slot)) m.FollowObject(*e);
  }

  for (const auto& bp : m.bodies)
    if (bp && bp->body && bp->rb->isKinematic) m.Glide(*bp);
  m.dynamics->stepSimulation(dt, 0, dt);
  m.clock += dtSeconds;

  // Poses out: the dynamic bodies Bullet moved write their pose back to their objects.
  for (const auto& bp : m.bodies) {
    if (!bp || !bp->body || bp->rb->isKinematic) continue;
    BodyEntry& b = *bp;
    const btTransform& t = b.body->getWorldTransform();
    if (b.written && t == b.lastWritten) continue;
    b.lastWritten = t;
    b.written = true;
    GameObject& o = b.rb->Object();
    o.SetPose(FromBt(t.getOrigin()), glm::normalize(FromBt(t.getRotation())));
    b.lastPosition = o.Position();
    b.lastRotation = o.Rotation();
  }
  m.DetectTriggers();
}

void Physics::DeliverEvents() {
  impl_->Deliver();
}

// --- ray queries --------------------------------------------------------------------------------------

namespace {

struct QueryCallback : btCollisionWorld::ClosestRayResultCallback {
  QueryCallback(const btVector3& from, const btVector3& to, Physics::Impl* m, std::uint32_t mask,
                bool triggers)
      : ClosestRayResultCallback(from, to),
        impl(m),
        layerMask(mask & ~LayerBit(kLayerIgnoreRaycast)),
        hitTriggers(triggers) {}

  // Decided from the Bullet object alone (its flags and the layer cached on it), so the query touches
  // no scene memory for the objects it skips.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kKindCollider) return true;  // a body: its parts are checked on a hit
    if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return (layerMask & LayerBit(o->getUserIndex3())) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = impl->EntryFor(r.m_collisionObject, child);
    if (!e) return m_closestHitFraction;
    if (r.m_collisionObject->getUserIndex() == kKindBody &&
        !(layerMask & LayerBit(e->collider->Object().Layer())))
      return m_closestHitFraction;
    if (ContainsOrigin(*e, r.m_collisionObject)) return m_closestHitFraction;
    hit = e;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  bool ContainsOrigin(const ColliderEntry& e, const btCollisionObject* o) const {
    if (e.collider->IsStaticOnly()) return false;
    btTransform shapePose = o->getWorldTransform();
    if (e.inCompound) {
      const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
      shapePose = shapePose * b->compound->getChildTransform(e.childIndex);
    }
    const btVector3 local = shapePose.invXform(m_rayFromWorld);
    return e.collider->ContainsLocalPoint(FromBt(local), e.builtScale);
  }

  // Whether every collider of the object holds the ray's origin, so that nothing it has can be hit.
  bool AllContainOrigin(const btCollisionObject* o) const {
    if (o->getUserIndex() == kKindCollider)
      return ContainsOrigin(*static_cast<const ColliderEntry*>(o->getUserPointer()), o);
    if (o->getUserIndex() != kKindBody) return false;
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (b->members.empty()) return false;
    for (std::size_t i = 0; i < b->members.size(); ++i) {
      const ColliderEntry* e = impl->EntryFor(o, static_cast<int>(i));
      if (!e || !ContainsOrigin(*e, o)) return false;
    }
    return true;
  }

  Physics::Impl* impl;
  std::uint32_t layerMask;
  bool hitTriggers;
  ColliderEntry* hit = nullptr;
};

std::optional<RaycastHit> HitOf(const QueryCallback& cb, Physics::Impl& m, float maxDistance) {
  if (!cb.hasHit() || !cb.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.hit->collider;
  hit.object = &cb.hit->collider->Object();
  if (BodyEntry* b = m.BodyAt(cb.hit->ownerSlot)) hit.rigidbody = b->rb;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0)) return std::nullopt;
  impl_->Flush();
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * maxDistance);
  QueryCallback cb(from, to, impl_.get(), layerMask, queriesHitTriggers);
  impl_->dynamics->rayTest(from, to, cb);
  return HitOf(cb, *impl_, maxDistance);
}

namespace {

// Collects what a ray query with this filter would test, as the broadphase finds it.
struct CandidateGatherer : btBroadphaseAabbCallback {
  const QueryCallback* filter = nullptr;
  Physics::RayCandidates* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    if (!filter->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    // The leaf bounds the broadphase's own ray test reads (they contain the object's exact bounds).
    const auto* dbvt = static_cast<const btDbvtProxy*>(proxy);
    const btDbvtAabbMm& v = dbvt->leaf->volume;
    out->entries.push_back({proxy, FromBt(v.Mins()), FromBt(v.Maxs())});
    return true;
  }
};

bool Inside(const Vec3& p, const Vec3& min, const Vec3& max) {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

// Whether the segment from..to touches the box (slab test), a hair generous so that nothing the
// broadphase's own ray walk would test is left out.
bool SegmentTouchesBox(const Vec3& from, const Vec3& to, Vec3 min, Vec3 max) {
  constexpr float kSlack = 1e-3f;
  min -= Vec3(kSlack);
  max += Vec3(kSlack);
  float t0 = 0, t1 = 1;
  const Vec3 d = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (from[axis] < min[axis] || from[axis] > max[axis]) return false;
      continue;
    }
    const float inv = 1.0f / d[axis];
    float a = (min[axis] - from[axis]) * inv;
    float b = (max[axis] - from[axis]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void Physics::GatherRayCandidates(const Vec3& boundsMin, const Vec3& boundsMax, std::uint32_t layerMask,
                                  RayCandidates& out) {
  impl_->Flush();
  out.entries.clear();
  out.boundsMin = glm::min(boundsMin, boundsMax);
  out.boundsMax = glm::max(boundsMin, boundsMax);
  out.layerMask = layerMask;
  out.hitTriggers = queriesHitTriggers;
  const QueryCallback filter(btVector3(0, 0, 0), btVector3(0, 0, 0), impl_.get(), layerMask, out.hitTriggers);
  CandidateGatherer gather;
  gather.filter = &filter;
  gather.out = &out;
  impl_->broadphase->aabbTest(ToBt(out.boundsMin), ToBt(out.boundsMax), gather);
}

std::optional<RaycastHit> Physics::Raycast(const RayCandidates& candidates, const Vec3& origin,
                                           const Vec3& direction, float maxDistance) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0)) return std::nullopt;
  const Vec3 dir = direction / len;
  const Vec3 end = origin + dir * maxDistance;
  // A ray reaching outside the gathered box could meet what was not gathered.
  if (!Inside(origin, candidates.boundsMin, candidates.boundsMax) ||
      !Inside(end, candidates.boundsMin, candidates.boundsMax))
    return Raycast(origin, direction, maxDistance, candidates.layerMask);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(end);
  QueryCallback cb(from, to, impl_.get(), candidates.layerMask, candidates.hitTriggers);
  const btTransform fromPose(btQuaternion::getIdentity(), from);
  const btTransform toPose(btQuaternion::getIdentity(), to);
  // The same tests, in the same order, as the world's own ray walk makes for the objects it reaches.
  for (const RayCandidates::Entry& e : candidates.entries) {
    if (cb.m_closestHitFraction <= 0) break;
    if (!SegmentTouchesBox(origin, end, e.min, e.max)) continue;
    auto* object = static_cast<btCollisionObject*>(e.proxy->m_clientObject);
    // A hit on a collider that holds the origin is never taken: a car's own body costs no ray test.
    if (cb.AllContainOrigin(object)) continue;
    RayTestObject(fromPose, toPose, object, cb);
  }
  return HitOf(cb, *impl_, maxDistance);
}

// --- sphere casts -------------------------------------------------------------------------------------

namespace {

// The nearest solid touch of a swept sphere: triggers and the ignored body's object never count.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, Physics::Impl* m, std::uint32_t mask,
                const btCollisionObject* skip)
      : ClosestConvexResultCallback(from, to),
        impl(m),
        layerMask(mask & ~LayerBit(kLayerIgnoreRaycast)),
        skip(skip) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    if (o->getUserIndex() != kKindCollider) return o->getUserIndex() == kKindBody;
    return (layerMask & LayerBit(o->getUserIndex3())) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = impl->EntryFor(r.m_hitCollisionObject, child);
    if (!e) return m_closestHitFraction;
    if (r.m_hitCollisionObject->getUserIndex() == kKindBody &&
        !(layerMask & LayerBit(e->collider->Object().Layer())))
      return m_closestHitFraction;
    hit = e;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  Physics::Impl* impl;
  std::uint32_t layerMask;
  const btCollisionObject* skip;
  ColliderEntry* hit = nullptr;
};

}  // namespace

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, std::uint32_t layerMask,
                                              const Rigidbody* ignore) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  impl_->Flush();
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * maxDistance);
  const btCollisionObject* skip = nullptr;
  if (ignore) {
    if (auto* r = const_cast<Rigidbody*>(ignore); r->IsActiveAndEnabled()) skip = BulletBody(*r);
  }
  SweepCallback cb(from, to, impl_.get(), layerMask, skip);
  const btSphereShape sphere(radius);
  impl_->dynamics->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit() || !cb.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.hit->collider;
  hit.object = &cb.hit->collider->Object();
  if (BodyEntry* b = impl_->BodyAt(cb.hit->ownerSlot)) hit.rigidbody = b->rb;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

// --- the layer matrix ---------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0 to 31");
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  LayerMatrix& m = impl_->ignoreLayers;
  auto set = [&](int x, int y) {
    if (ignore)
      m[static_cast<std::size_t>(x)] |= LayerBit(y);
    else
      m[static_cast<std::size_t>(x)] &= ~LayerBit(y);
  };
  set(a, b);
  set(b, a);
  if (!ignore) return;  // pairs now allowed are made as bounds next overlap
  ForbiddenPairs drop;
  drop.filter = &impl_->filter;
  impl_->dynamics->getPairCache()->processAllOverlappingPairs(&drop, impl_->dispatcher.get());
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  return !LayersMeet(impl_->ignoreLayers, a, b);
}

}  // namespace engine
