#include "world/Figure_Walker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

namespace {

void Show(engine::GameObject& root, bool shown) {
  // Hiding by renderer keeps the object itself active, so the cut-scene's own switches stay in charge.
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* r : renderers) r->SetEnabled(shown);
}

}  // namespace

void Figure_Walker::OnEnable() {
  // Waypoints may be set after the component is added: the walk is laid out at the first update.
  restart_ = true;
}

void Figure_Walker::Begin() {
  restart_ = false;
  clock_ = 0;
  next_ = 1;
  stride_ = 0;
  arrived_ = waypoints.size() < 2;
  if (hidden_) Show(Object(), true);
  hidden_ = false;
  if (!waypoints.empty()) {
    const engine::Vec3 ahead = waypoints.size() > 1 ? waypoints[1] - waypoints[0] : Object().Forward();
    PlaceAt(waypoints.front(), ahead);
  }
  Swing(0);
}

void Figure_Walker::Update() {
  if (restart_) Begin();
  if (arrived_) return;
  const double dt = GetWorld().time().deltaTime;
  clock_ += dt;
  if (clock_ < delay) return;
  float step = speed * static_cast<float>(dt);
  engine::Vec3 position = Object().Position();
  while (step > 0 && next_ < waypoints.size()) {
    const engine::Vec3 to = waypoints[next_] - position;
    const float left = glm::length(to);
    if (left <= step) {
      position = waypoints[next_];
      step -= left;
      ++next_;
      continue;
    }
    position += to * (step / left);
    PlaceAt(position, to);
    step = 0;
  }
  stride_ += speed * static_cast<float>(dt);
  if (next_ >= waypoints.size()) {
    arrived_ = true;
    Object().SetPosition(waypoints.back());
    Swing(0);
    if (hideAtEnd) {
      Show(Object(), false);
      hidden_ = true;
    }
    return;
  }
  Swing(28.0f * std::sin(stride_ * 4.2f));
}

void Figure_Walker::PlaceAt(const engine::Vec3& position, const engine::Vec3& heading) {
  Object().SetPosition(position);
  if (std::abs(heading.x) + std::abs(heading.z) > 1e-4f)
    Object().SetRotation(engine::QuatFromEulerDegrees({0, engine::YawOf({heading.x, heading.z}), 0}));
}

void Figure_Walker::Swing(float angleDegrees) {
  const auto turn = [](engine::Ref<engine::GameObject>& limb, float degrees) {
    if (engine::GameObject* o = limb.TryGet())
      o->SetLocalRotation(engine::QuatFromEulerDegrees({degrees, 0, 0}));
  };
  turn(leftLeg, angleDegrees);
  turn(rightLeg, -angleDegrees);
  turn(leftArm, -angleDegrees * 0.8f);
  turn(rightArm, angleDegrees * 0.8f);
}
