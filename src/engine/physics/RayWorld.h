#pragma once
// Bullet's dynamics world with one change: a ray meets a box by the slab test instead of Bullet's
// general convex cast. Bullet casts a point against every convex shape with an iterative simplex
// search, which needs some 24 rounds (12,000 instructions) against a long box such as a road slab or
// the ground; the wheels of every vehicle cast four rays a step, and the ray queries of the game and
// the traffic more. The slab test gives the exact face and fraction. Everything else (compound bodies,
// meshes, height fields, spheres, capsules, and a ray that starts inside a box) goes to Bullet as
// before. Private to the physics module.

#include <btBulletDynamicsCommon.h>

namespace engine {

// One object against the ray from..to (the poses' origins), reported to the callback as Bullet's own
// ray test would report it (fraction, world normal, no shape part for a lone box).
void RayTestObject(const btTransform& from, const btTransform& to, const btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& result);

class RayWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void rayTest(const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& result) const override;
};

}  // namespace engine
