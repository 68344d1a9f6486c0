#include "engine/physics/RayWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The slab test of the segment p0..p1 against the box of these half extents, both in the box's frame.
// Fills the fraction and the face's outward axis; false for a miss, and for a start inside the box
// (Bullet's cast decides what that reports, so the caller hands such rays to it).
bool SlabHit(const btVector3& p0, const btVector3& p1, const btVector3& half, btScalar& fraction,
             btVector3& normal, bool& inside) {
  inside = std::abs(p0.x()) <= half.x() && std::abs(p0.y()) <= half.y() && std::abs(p0.z()) <= half.z();
  if (inside) return false;
  const btVector3 d = p1 - p0;
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == btScalar(0)) {
      if (std::abs(p0[axis]) > half[axis]) return false;  // runs beside the slab
      continue;
    }
    const btScalar inv = btScalar(1) / d[axis];
    btScalar near = (-half[axis] - p0[axis]) * inv;
    btScalar far = (half[axis] - p0[axis]) * inv;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  // From outside, the segment enters through the face of the last slab it enters, in front of it and
  // within its length.
  if (enterAxis < 0 || enter > exit || enter < btScalar(0) || enter > btScalar(1)) return false;
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[enterAxis] = d[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
  return true;
}

// The walk over the broadphase, set up as Bullet's own ray walk sets it up.
struct RayWalk : btBroadphaseRayCallback {
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : result(result) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing comes nearer than a hit at the start.
    if (result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (result.needsCollision(object->getBroadphaseHandle())) RayTestObject(fromPose, toPose, object, result);
    return true;
  }

  btTransform fromPose, toPose;
  btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void RayTestObject(const btTransform& from, const btTransform& to, const btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& result) {
  const btCollisionShape* shape = object->getCollisionShape();
  const btTransform& pose = object->getWorldTransform();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto* box = static_cast<const btBoxShape*>(shape);
    btScalar fraction = 0;
    btVector3 normal;
    bool inside = false;
    if (SlabHit(pose.invXform(from.getOrigin()), pose.invXform(to.getOrigin()),
                box->getHalfExtentsWithMargin(), fraction, normal, inside)) {
      if (fraction < result.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult hit(object, nullptr, pose.getBasis() * normal, fraction);
        result.addSingleResult(hit, true);
      }
      return;
    }
    if (!inside) return;
  }
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object), shape, pose, result);
}

void RayWorld::rayTest(const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result) const {
  RayWalk walk(from, to, result);
  m_broadphasePairCache->rayTest(from, to, walk);
}

}  // namespace engine
