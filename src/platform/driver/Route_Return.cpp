#include "platform/driver/Route_Return.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/driver/Drive_Route.h"
#include "platform/minimap/Ground_Path.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::driver {

namespace {

// How high above the ground the bus is set: its origin rides this much over the road at rest.
constexpr float kRideHeight = 0.25f;
// From how far above the route point the ground is looked for.
constexpr float kProbe = 60;
// The stretch of lane the bus needs clear of traffic, either side of where it is set (a 12 m bus and a
// margin), and how far on the place moves while a car stands there.
constexpr float kClearHalfLength = 8;
constexpr float kClearHalfWidth = 1.3f;
constexpr float kClearStep = 4;
constexpr int kClearTries = 10;

// Whether a car (anything tagged "Car" that has a body: traffic, not a red light's stop line) stands on
// the lane within the bus's length of `along`: three rays at a car's height along the lane's chord there.
bool CarOnLane(engine::Physics& physics, const platform::Ground_Path& path, float along, float from, float to,
               float height, const engine::GameObject& bus) {
  const engine::Vec2 a = path.PointAt(std::max(from, along - kClearHalfLength));
  const engine::Vec2 b = path.PointAt(std::min(to, along + kClearHalfLength));
  const engine::Vec2 d = b - a;
  const float length = glm::length(d);
  if (length < 0.1f) return false;
  const engine::Vec2 side = engine::Vec2(-d.y, d.x) / length;
  for (const float across : {-kClearHalfWidth, 0.0f, kClearHalfWidth}) {
    const engine::Vec2 start = a + side * across;
    engine::Vec3 origin(start.x, height, start.y);
    const engine::Vec3 dir = glm::normalize(engine::Vec3(d.x, 0, d.y));
    float left = length;
    // The bus itself may stand on the lane there: the ray goes on past it.
    for (int hits = 0; hits < 4 && left > 0; ++hits) {
      const auto hit = physics.Raycast(origin, dir, left);
      if (!hit || !hit->rigidbody) break;
      const engine::GameObject& owner = hit->rigidbody->Object();
      if (owner.CompareTag("Car")) return true;
      if (&owner != &bus) break;
      origin = hit->point + dir * 0.05f;
      left -= hit->distance + 0.05f;
    }
  }
  return false;
}

}  // namespace

bool Route_Return::Can_Return() const {
  if (returning_ || !IsActiveAndEnabled()) return false;
  if (!VehicleController::Active(GetWorld()) || !Drive_Route::Active(GetWorld())) return false;
  return !allowed || allowed();
}

bool Route_Return::Target(engine::Vec3& position, float& yawDegrees) const {
  engine::World& world = GetWorld();
  VehicleController* bus = VehicleController::Active(world);
  Drive_Route* route = Drive_Route::Active(world);
  if (!bus || !route) return false;
  const Ground_Path path(route->path);
  // The part of the route of the leg being driven: a leg that runs back past its own start never puts
  // the bus on the other leg's lane, facing the wrong way.
  float from = 0, to = path.Length();
  const int l = leg ? leg() : -1;
  if (l == 0 && !route->stops.empty()) to = route->stops[0];
  if (l == 1 && !route->stops.empty()) from = route->stops[0];
  if (l == 1 && route->stops.size() > 1) to = route->stops[1];
  const engine::Vec3 at = bus->Object().Position();
  const Ground_Path::Place place = path.Locate({at.x, at.z}, from, to);
  engine::Physics& physics = engine::Physics::Of(world);
  const bool triggers = physics.queriesHitTriggers;
  physics.queriesHitTriggers = false;
  // Never onto a car: the place moves on along the lane until the bus's length there is clear.
  float along = place.along;
  for (int i = 0;
       i < kClearTries && along < to && CarOnLane(physics, path, along, from, to, at.y + 1, bus->Object());
       ++i)
    along = std::min(along + kClearStep, to);
  const engine::Vec2 point = path.PointAt(along);
  const engine::Vec2 ahead = path.DirectionAt(std::min(along + 0.5f, to));
  yawDegrees = engine::YawOf(ahead);
  position = {point.x, at.y, point.y};
  // The ground under the point: the highest solid surface below a probe from well above it.
  const engine::Vec3 top(point.x, at.y + kProbe, point.y);
  std::optional<engine::RaycastHit> hit = physics.Raycast(top, {0, -1, 0}, kProbe * 2);
  // The bus itself may stand over its route point: look past it.
  while (hit && hit->object && (hit->object == &bus->Object() || hit->object->IsDescendantOf(bus->Object())))
    hit = physics.Raycast(hit->point + engine::Vec3(0, -0.05f, 0), {0, -1, 0}, kProbe * 2);
  physics.queriesHitTriggers = triggers;
  if (hit) position.y = hit->point.y + kRideHeight;
  return true;
}

bool Route_Return::Return() {
  if (!Can_Return()) return false;
  StartSequence(Run());
  return true;
}

void Route_Return::SetFade(float alpha) {
  engine::GameObject* cover = fade.TryGet();
  if (!cover) return;
  if (alpha <= 0) {
    cover->SetActive(false);
    return;
  }
  cover->SetActive(true);
  if (auto* image = cover->GetComponent<engine::ui::Image>()) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

engine::Task Route_Return::Ramp(double length, bool in) {
  double t = 0;
  while (t < length) {
    co_await engine::NextFrame();
    t += GetWorld().time().unscaledDeltaTime;
    const float k = static_cast<float>(std::min(1.0, t / length));
    SetFade(in ? k : 1 - k);
  }
}

engine::Task Route_Return::Run() {
  returning_ = true;
  SetFade(0.01f);
  co_await Ramp(fadeIn, true);
  engine::Vec3 position;
  float yaw = 0;
  if (VehicleController* bus = VehicleController::Active(GetWorld()); bus && Target(position, yaw)) {
    const engine::Quat rotation = engine::QuatFromEulerDegrees({0, yaw, 0});
    if (auto* body = bus->Object().GetComponent<engine::Rigidbody>())
      body->SetPose(position, rotation);
    else
      bus->Object().SetPose(position, rotation);
    bus->SetGear(Gear::Drive);
    engine::Log::Infof("back on the road: the bus is set at ({:.1f}, {:.1f}, {:.1f}) facing {:.0f}°",
                       position.x, position.y, position.z, yaw);
  }
  co_await Ramp(fadeOut, false);
  SetFade(0);
  returning_ = false;
}

void Route_Return::Update() {
  if (engine::Input::Of(GetWorld()).GetKeyDown(key)) Return();
  if (engine::ui::Button* b = button.TryGet()) b->interactable = Can_Return();
}

void Route_Return::OnDisable() {
  // The sequence stops with the component: nothing may stay half faded.
  returning_ = false;
  SetFade(0);
}

}  // namespace platform::driver
