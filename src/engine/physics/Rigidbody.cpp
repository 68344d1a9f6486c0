/*
 * Passes a body's velocity and pose to the physics module of its World when one is found, and
 * otherwise keeps velocities in the pending fields. The module is looked up again on each call.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
Physics* PhysicsOf(const Rigidbody& rb) {
  return Physics::Find(rb.GetWorld());
}
}  // namespace

void Rigidbody::OnEnable() {
  Physics::Of(GetWorld()).Register(*this);
}

void Rigidbody::OnDisable() {
  if (Physics* p = PhysicsOf(*this)) p->Unregister(*this);
}

Vec3 Rigidbody::velocity() const {
  const Physics* p = PhysicsOf(*this);
  return p ? p->VelocityOf(*this) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (Physics* p = PhysicsOf(*this))
    p->SetVelocityOf(*this, v);
  else
    pendingVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  const Physics* p = PhysicsOf(*this);
  return p ? p->AngularVelocityOf(*this) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (Physics* p = PhysicsOf(*this))
    p->SetAngularVelocityOf(*this, w);
  else
    pendingAngular_ = w;
}

float Rigidbody::ForwardSpeed() const {
  // The projection ignores sideways motion: velocity (3, 0, 4) with forward (0, 0, 1) gives 4.
  return glm::dot(velocity(), Object().Forward());
}

void Rigidbody::SetPose(const Vec3& position, const Quat& rotation) {
  Object().SetPose(position, rotation);
  // The object is moved first because the teleport reads its pose back. The last argument, true
  // here and false in the Move methods, asks for the velocity to be cleared.
  if (Physics* p = PhysicsOf(*this))
    p->Teleport(*this, Object().Position(), Object().Rotation(), true);
  else
    pendingVelocity_ = pendingAngular_ = Vec3(0);
}

void Rigidbody::MovePosition(const Vec3& position) {
  Object().SetPosition(position);
  if (Physics* p = PhysicsOf(*this)) p->Teleport(*this, Object().Position(), Object().Rotation(), false);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  Object().SetRotation(rotation);
  if (Physics* p = PhysicsOf(*this)) p->Teleport(*this, Object().Position(), Object().Rotation(), false);
}

void Rigidbody::AddForce(const Vec3& force) {
  // Forces add up, with or without a physics module: 10 N and then 5 N along one axis leave 15 N
  // pending.
  pendingForce_ += force;
}

}  // namespace engine
