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

void Turn(engine::Ref<engine::GameObject>& limb, float pitch, float roll = 0) {
  if (engine::GameObject* o = limb.TryGet())
    o->SetLocalRotation(engine::QuatFromEulerDegrees({pitch, 0, roll}));
}

constexpr float kCadence = 4.2f;  // radians of the stride cycle per metre walked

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
    const engine::Vec3 ahead = waypoints.size() > 1 ? waypoints[1] - waypoints[0] : engine::Vec3(0);
    PlaceAt(waypoints.front(), ahead);
  }
  Stand();
}

engine::Vec3 Figure_Walker::Where() const {
  return localWaypoints ? Object().LocalPosition() : Object().Position();
}

void Figure_Walker::Update() {
  if (restart_) Begin();
  const double dt = GetWorld().time().deltaTime;
  clock_ += dt;
  if (arrived_) {
    if (beckon && !hidden_) {
      // Every four seconds the right arm comes up and waves twice toward the body.
      const double t = std::fmod(clock_, 4.0);
      const float wave = t < 1.6 ? static_cast<float>(std::sin(t / 1.6 * 3.14159)) : 0.0f;
      Turn(rightArm, -70 * wave, -25 * wave);
      Turn(rightElbow, -(20 + 45 * wave * static_cast<float>(0.5 + 0.5 * std::sin(t * 9.0))));
    }
    return;
  }
  if (clock_ < delay) return;
  float step = speed * static_cast<float>(dt);
  engine::Vec3 position = Where();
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
    PlaceAt(waypoints.back(), engine::Vec3(0));
    Stand();
    if (hideAtEnd) {
      Show(Object(), false);
      hidden_ = true;
    }
    return;
  }
  Swing(stride_ * kCadence, 1);
}

void Figure_Walker::PlaceAt(const engine::Vec3& position, const engine::Vec3& heading) {
  const bool turns = std::abs(heading.x) + std::abs(heading.z) > 1e-4f;
  const engine::Quat facing = engine::QuatFromEulerDegrees({0, engine::YawOf({heading.x, heading.z}), 0});
  if (localWaypoints) {
    Object().SetLocalPosition(position);
    if (turns) Object().SetLocalRotation(facing);
  } else {
    Object().SetPosition(position);
    if (turns) Object().SetRotation(facing);
  }
}

// One moment of the stride: a leg swings back while the other comes forward, the knee of the leg that
// comes forward bends, each arm swings against its leg.
void Figure_Walker::Swing(float phase, float amount) {
  const float s = std::sin(phase), c = std::cos(phase);
  const float hip = 28.0f * amount * s;
  Turn(leftLeg, hip);
  Turn(rightLeg, -hip);
  Turn(leftKnee, amount * (5 + 45 * std::max(0.0f, -c)));
  Turn(rightKnee, amount * (5 + 45 * std::max(0.0f, c)));
  Turn(leftArm, -hip * 0.8f);
  Turn(rightArm, hip * 0.8f);
  Turn(leftElbow, -(12 + 14 * std::max(0.0f, s)) * amount);
  Turn(rightElbow, -(12 + 14 * std::max(0.0f, -s)) * amount);
}

void Figure_Walker::Stand() {
  Swing(0, 0);
  Turn(leftElbow, -8);
  Turn(rightElbow, -8);
}
