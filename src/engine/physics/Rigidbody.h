#pragma once
// A body moved by physics. Its colliders are the non-trigger colliders on its object and on descendants
// that have no rigid body of their own (their shapes are joined into one Bullet body, each at its place
// relative to the body when the body was built); trigger colliders below it follow its pose and report
// contacts as this body's.
//
// The public fields are read at every fixed step, so a change takes effect at the next step:
//   drag         linear drag: each step the velocity is scaled by 1 / (1 + drag × step)
//                (100 holds a bus within a few steps, 0.05 barely slows it)
//   angularDrag  the same for the angular velocity
//   mass         kilograms (> 0)
//   isKinematic  the body is moved only by its object's pose (set by code each frame or by SetPose);
//                forces, gravity and contacts do not move it. Clearing the flag lets it move again, at
//                rest.
//   useGravity   gravity acts on it
// Moving the object's transform by hand teleports the body at the next step (velocity kept); SetPose
// does the same at once and also clears the velocity, as a stop pose wants.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics;

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;

  // World-space linear velocity (m/s) and angular velocity (rad/s).
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // Forward speed along the object's +Z axis (negative when backing up).
  float ForwardSpeed() const;

  // Teleports the object and its body to this pose and stops it (velocity and spin cleared).
  void SetPose(const Vec3& position, const Quat& rotation);
  // Teleports the position only (rotation kept), velocity kept.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // A force in newtons (world space) applied during the next step.
  void AddForce(const Vec3& force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int slot_ = -1;  // index of this body in the physics module, -1 when not registered
  Vec3 pendingVelocity_{0, 0, 0};
  Vec3 pendingAngular_{0, 0, 0};
  Vec3 pendingForce_{0, 0, 0};
};

}  // namespace engine
