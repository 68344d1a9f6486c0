#include "engine/motion/Knock_Over.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Knock_Over::OnTriggerEnter(Collider& other) {
  if (falling_) return;
  Rigidbody* body = other.AttachedRigidbody();
  if (!body || body->isKinematic) return;
  const Vec3 v = body->velocity();
  if (glm::length(Vec3(v.x, 0, v.z)) < minSpeed) return;
  // Away from the body, and along its way: a bus driving past pushes the post ahead of it and out.
  const Vec3 from = body->Object().Position() - glm::normalize(Vec3(v.x, 0, v.z)) * 2.0f;
  Knock_Away_From(from);
}

void Knock_Over::Knock_Away_From(const Vec3& point) {
  if (falling_) return;
  foot_ = Object().Position();
  Vec3 away = foot_ - point;
  away.y = 0;
  if (glm::length(away) < 1e-3f) away = Vec3(1, 0, 0);
  away = glm::normalize(away);
  // Tipping over toward `away`: a turn about the ground axis at right angles to it.
  axis_ = glm::normalize(glm::cross(Vec3(0, 1, 0), away));
  starts_.clear();
  starts_.push_back({Ref<GameObject>(&Object()), Object().Position(), Object().Rotation()});
  for (const Ref<GameObject>& part : alsoFalls)
    if (GameObject* o = part.TryGet()) starts_.push_back({part, o->Position(), o->Rotation()});
  falling_ = true;
  elapsed_ = 0;
}

void Knock_Over::Pose(float angle) {
  const Quat turn = glm::angleAxis(glm::radians(angle), axis_);
  for (const Start& s : starts_) {
    GameObject* o = s.object.TryGet();
    if (!o) continue;
    o->SetPose(foot_ + turn * (s.position - foot_), turn * s.rotation);
  }
}

void Knock_Over::Update() {
  if (!falling_ || elapsed_ >= fallTime) return;
  elapsed_ = std::min<double>(fallTime, elapsed_ + GetWorld().time().deltaTime);
  // It falls faster as it goes, as a post does.
  const float t = fallTime > 0 ? static_cast<float>(elapsed_ / fallTime) : 1.0f;
  Pose(fallDegrees * t * t);
}

}  // namespace engine
