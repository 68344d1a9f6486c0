#include "platform/driver/Built_In_Driver.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input_Journal.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/driver/Drive_Route.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::driver {

namespace {

constexpr float kLookOutDistance = 35.0f;  // metres of lane ahead watched for traffic
constexpr float kRayStep = 5.0f;           // the lane is followed by rays this long
constexpr float kRayHeight = 1.0f;         // above the bus's pivot: a car's body, a stop line
constexpr float kFrontOffset = 6.6f;       // the bus's front, ahead of its pivot
constexpr float kTeleportJump = 15.0f;     // a move this long in one step is a teleport (stop pose)
constexpr float kStandingSpeed = 0.3f;     // m/s: below this the bus stands
constexpr float kStandingGap = 14.0f;      // metres: an obstacle this near holds a standing bus
constexpr float kBackOffDistance = 5.0f;   // metres backed off a stall
constexpr double kBackOffSeconds = 5.0;    // at most this long
constexpr double kGiveWaySeconds = 6.0;    // then it stands back this long: a car's check and revive
constexpr float kBackOffThrottle = 0.35f;
constexpr float kPassBeyond = 14.0f;  // passing ends this far beyond where the obstacle stood
constexpr float kCloseReach = 8.0f;   // metres before the bus's front watched straight ahead
constexpr float kCloseSpread = 1.0f;  // the straight rays run this far either side of the middle
constexpr float kCornerTurn = 25.0f;  // degrees the corner rays turn outward
constexpr float kOncoming = 0.8f;     // cosine: a car heading within about 37 degrees of the bus's reverse

Follower_Params ParamsFor(const VehicleController& vehicle) {
  Follower_Params params;
  if (!vehicle.wheels.empty()) {
    float front = -1e9f, rear = 1e9f;
    for (const WheelDef& w : vehicle.wheels) {
      front = std::max(front, w.position.z);
      rear = std::min(rear, w.position.z);
    }
    if (front - rear > 1.0f) params.wheelbase = front - rear;
  }
  // Stay well under the top speed, where the wheels still turn enough for the city's corners.
  params.cruiseSpeed = std::min(params.cruiseSpeed, vehicle.topSpeedKmh / 3.6f * 0.7f);
  return params;
}

}  // namespace

Built_In_Driver* Built_In_Driver::For_Active_Bus(engine::World& world) {
  VehicleController* vehicle = VehicleController::Active(world);
  if (!vehicle) return nullptr;
  engine::GameObject& bus = vehicle->Object();
  if (auto* driver = bus.GetComponent<Built_In_Driver>()) return driver;
  return &bus.AddComponent<Built_In_Driver>();
}

void Built_In_Driver::Begin(std::string targetTag) {
  const engine::Input_Journal::Action noted(*this, "drive-begin", targetTag);
  target_ = std::move(targetTag);
  reason_.clear();
  arrivedAt_.clear();
  startedAt_ = GetWorld().time().unscaledTime;
  status_ = Drive_Status::Driving;

  auto* vehicle = Object().GetComponent<VehicleController>();
  Drive_Route* route = Drive_Route::Active(GetWorld());
  if (!vehicle) return Finish(Drive_Status::Failed, Object().Name() + " has no vehicle controller");
  if (!route) return Finish(Drive_Status::Failed, "the level has no active route to drive");
  follower_ = std::make_unique<Route_Follower>(route->path, route->stops, ParamsFor(*vehicle));
  move_ = Traffic_Move::Follow;
  standing_ = 0;
  stalledBehind_ = nullptr;
  backedOff_ = false;
  lastPosition_ = Object().Position();
  follower_->Relocate(lastPosition_);
  engine::Log::Infof("built-in driver: {} from {:.0f} m of {:.0f} m toward {}", Object().Name(),
                     follower_->Progress(), follower_->Length(), target_.empty() ? "the next stop" : target_);
}

void Built_In_Driver::Cancel() {
  const engine::Input_Journal::Action noted(*this, "drive-cancel");
  if (status_ == Drive_Status::Driving) status_ = Drive_Status::Idle;
  if (auto* vehicle = Object().GetComponent<VehicleController>())
    vehicle->ReleaseInput(VehicleInputSource::Override);
}

void Built_In_Driver::Finish(Drive_Status status, std::string why) {
  status_ = status;
  reason_ = std::move(why);
  if (status == Drive_Status::Failed) engine::Log::Errorf("built-in driver: {}", reason_);
  if (auto* vehicle = Object().GetComponent<VehicleController>())
    vehicle->ReleaseInput(VehicleInputSource::Override);
}

bool Built_In_Driver::Targets(const std::string& tag) const {
  if (target_.empty()) return tag == "Mid" || tag == "Finish";
  return tag == target_;
}

void Built_In_Driver::OnTriggerEnter(engine::Collider& other) {
  if (status_ != Drive_Status::Driving) return;
  const std::string& tag = other.Object().Tag();
  if (!Targets(tag)) return;
  arrivedAt_ = tag;
  Finish(Drive_Status::Arrived, {});
}

void Built_In_Driver::OnDisable() {
  if (status_ == Drive_Status::Driving) Finish(Drive_Status::Failed, "the bus was switched off");
}

float Built_In_Driver::MaxSteerDegrees(float speed) const {
  const auto* vehicle = Object().GetComponent<VehicleController>();
  if (!vehicle) return 0;
  // The controller narrows the wheel angle as speed rises, from its low-speed to its high-speed angle.
  const float top = std::max(vehicle->topSpeedKmh / 3.6f, 1.0f);
  const float u = std::clamp(std::abs(speed) / top, 0.0f, 1.0f);
  return vehicle->steerAngleLowSpeed + (vehicle->steerAngleHighSpeed - vehicle->steerAngleLowSpeed) * u;
}

Built_In_Driver::Obstacle Built_In_Driver::LookAlongRoute(float offset) const {
  engine::Physics* physics = engine::Physics::Find(GetWorld());
  if (!physics || !follower_) return {};
  const engine::Vec3 position = Object().Position();
  engine::Vec3 forward = Object().Forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) return {};
  forward = glm::normalize(forward);
  const float height = position.y + kRayHeight;
  // From the bus's front, ray by ray along the lane: a bend ahead is followed, not cut. The lane's
  // points come first, so that the few colliders near them are gathered once for all the rays.
  engine::Vec3 from = position + forward * kFrontOffset;
  from.y = height;
  std::vector<engine::Vec3>& points = lanePoints_;
  points.assign(1, from);
  float walked = 0;
  for (float s = follower_->Progress() + kFrontOffset + kRayStep; walked < kLookOutDistance; s += kRayStep) {
    const engine::Vec2 p = follower_->BesideAt(s, offset);
    const engine::Vec3 to(p.x, height, p.y);
    const float length = glm::length(to - points.back());
    if (length < 1e-3f) continue;
    walked += length;
    points.push_back(to);
  }
  GatherNear(*physics, points, forward, height);
  walked = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vec3 d = points[i] - points[i - 1];
    const float length = glm::length(d);
    if (const auto hit = physics->Raycast(candidates_, points[i - 1], d, length); hit && hit->object) {
      // Only traffic counts: a lamp post or a wall at the roadside is not in the way.
      const engine::GameObject* owner = hit->rigidbody ? &hit->rigidbody->Object() : hit->object;
      const Obstacle close = CloseAhead(forward, height);
      if (hit->object->CompareTag("Car")) return Nearer({walked + hit->distance, hit->object}, close);
      if (owner->CompareTag("Car")) return Nearer({walked + hit->distance, owner}, close);
    }
    walked += length;
  }
  return CloseAhead(forward, height);
}

namespace {

struct Close_Ray {
  float across;  // start, metres right of the middle
  float turn;    // degrees right of straight ahead
};
// Three straight ahead across the width, and one out of each front corner (a car coming in from the
// side).
constexpr Close_Ray kCloseRays[] = {{-kCloseSpread, 0},
                                    {0, 0},
                                    {kCloseSpread, 0},
                                    {-kCloseSpread, -kCornerTurn},
                                    {kCloseSpread, kCornerTurn}};

struct Ray_Span {
  engine::Vec3 from, dir;
  float reach;
};

Ray_Span CloseRay(const Close_Ray& r, const engine::Vec3& centre, const engine::Vec3& forward, float height) {
  const engine::Vec3 right(forward.z, 0, -forward.x);
  engine::Vec3 from = centre + right * r.across;
  from.y = height;
  const engine::Vec3 dir = glm::angleAxis(glm::radians(r.turn), engine::Vec3(0, 1, 0)) * forward;
  return {from, dir, (kFrontOffset + kCloseReach) / std::cos(glm::radians(r.turn))};
}

}  // namespace

void Built_In_Driver::GatherNear(engine::Physics& physics, const std::vector<engine::Vec3>& lane,
                                 const engine::Vec3& forward, float height) const {
  // Every ray of this look lies at one height: a thin box around the lane and the close rays holds them
  // all, and the road and kerbs below are left out of it.
  engine::Vec3 lo = lane.front(), hi = lane.front();
  for (const engine::Vec3& p : lane) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  for (const Close_Ray& r : kCloseRays) {
    const Ray_Span ray = CloseRay(r, Object().Position(), forward, height);
    for (const engine::Vec3& p : {ray.from, ray.from + ray.dir * ray.reach}) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  const engine::Vec3 margin(0.05f);
  physics.GatherRayCandidates(lo - margin, hi + margin, engine::kDefaultRaycastLayers, candidates_);
}

Built_In_Driver::Obstacle Built_In_Driver::CloseAhead(const engine::Vec3& forward, float height) const {
  // Right in front of the bus, whatever the lane does: a car that has pulled across its nose. The rays
  // start inside the bus's own body (which they do not hit), across its width; only moving traffic
  // counts here (a car's body), not a stop line that lies beside the lane.
  engine::Physics* physics = engine::Physics::Find(GetWorld());
  const engine::Vec3 centre = Object().Position();
  Obstacle nearest;
  for (const Close_Ray& r : kCloseRays) {
    const Ray_Span ray = CloseRay(r, centre, forward, height);
    const auto hit = physics->Raycast(candidates_, ray.from, ray.dir, ray.reach);
    if (!hit || !hit->rigidbody || !hit->rigidbody->Object().CompareTag("Car")) continue;
    // A corner ray that meets a car coming the other way has met it in the next lane: it passes
    // alongside. One in the bus's own lane is seen by the straight rays.
    engine::Vec3 heading = hit->rigidbody->Object().Forward();
    heading.y = 0;
    if (r.turn != 0 && glm::dot(heading, forward) < -kOncoming * glm::length(heading)) continue;
    // How far ahead of the bus's front the car stands.
    const float ahead = glm::dot(hit->point - centre, forward) - kFrontOffset;
    const float distance = std::max(0.0f, ahead);
    if (distance < nearest.distance) nearest = {distance, &hit->rigidbody->Object()};
  }
  return nearest;
}

Built_In_Driver::Obstacle Built_In_Driver::Nearer(const Obstacle& a, const Obstacle& b) {
  return b.distance < a.distance ? b : a;
}

Built_In_Driver::Traffic_Move Built_In_Driver::Traffic(const Obstacle& ahead, float speed, double dt) {
  if (move_ == Traffic_Move::Back_Off) {
    backingFor_ += dt;
    if (glm::length(Object().Position() - backFrom_) < kBackOffDistance && backingFor_ < kBackOffSeconds)
      return move_;
    move_ = Traffic_Move::Give_Way;
    givingWayFor_ = 0;
  }
  if (move_ == Traffic_Move::Give_Way) {
    // The bus stands back a while: a car that waits for it to move sees it moved and has the time it
    // takes to drive on before the bus comes up again.
    givingWayFor_ += dt;
    if (givingWayFor_ < kGiveWaySeconds) return move_;
    move_ = Traffic_Move::Follow;
  }
  if (move_ == Traffic_Move::Pass) {
    if (follower_->Progress() < passUntil_) return move_;
    engine::Log::Infof("built-in driver: passed {}", stalledName_);
    move_ = Traffic_Move::Follow;
    standing_ = 0;
    stalledBehind_ = nullptr;
  }
  const bool near = ahead.object && ahead.distance < kStandingGap;
  // Backed off from it, and not yet past where it stood: the same wait goes on while the bus creeps
  // back up, whether it sees the obstacle meanwhile or not, so a car that stays put is passed in the
  // end instead of being waited for afresh after every back-off.
  const bool sameAfterBackOff =
      backedOff_ && follower_->Progress() < stalledAt_ && (!ahead.object || ahead.object == stalledBehind_);
  if (!sameAfterBackOff && (!near || ahead.object != stalledBehind_)) {
    // The way is clear, or something else is ahead now: a fresh wait.
    standing_ = 0;
    backedOff_ = false;
    stalledBehind_ = near ? ahead.object : nullptr;
    stalledName_ = near ? ahead.object->Name() : std::string();
    return move_;
  }
  if (!near) return move_;
  // Only standing counts: following a car that drives is no stall, and creeping up after backing off
  // does not start the wait again.
  if (std::abs(speed) < kStandingSpeed) {
    if (standing_ == 0)
      engine::Log::Infof("built-in driver: waiting behind {} at {:.0f} m", ahead.object->Path(),
                         follower_->Progress());
    standing_ += dt;
  }
  const float at = follower_->Progress();
  if (standing_ >= kStallSeconds && !backedOff_) {
    engine::Log::Infof("built-in driver: stalled {:.0f} s behind {} at {:.0f} m of {:.0f} m; backing off",
                       standing_, stalledName_, at, follower_->Length());
    backedOff_ = true;
    stalledAt_ = at + 1.0f;
    backingFor_ = 0;
    backFrom_ = Object().Position();
    move_ = Traffic_Move::Back_Off;
  } else if (standing_ >= kPassSeconds) {
    engine::Log::Infof("built-in driver: stalled {:.0f} s behind {} at {:.0f} m of {:.0f} m; passing it",
                       standing_, stalledName_, at, follower_->Length());
    passUntil_ = at + kFrontOffset + ahead.distance + kPassBeyond;
    move_ = Traffic_Move::Pass;
  }
  return move_;
}

void Built_In_Driver::FixedUpdate() {
  if (status_ != Drive_Status::Driving || !follower_) return;
  engine::World& world = GetWorld();
  if (world.time().unscaledTime - startedAt_ > kTimeLimit)
    return Finish(Drive_Status::Failed,
                  fmt::format("no target volume reached within {:.0f} s (at {:.0f} m of {:.0f} m)",
                              kTimeLimit, follower_->Progress(), follower_->Length()));
  auto* vehicle = Object().GetComponent<VehicleController>();
  if (!vehicle) return Finish(Drive_Status::Failed, Object().Name() + " lost its vehicle controller");

  const engine::Vec3 position = Object().Position();
  if (glm::length(position - lastPosition_) > kTeleportJump) follower_->Relocate(position);
  lastPosition_ = position;

  Drive_State state;
  state.position = position;
  state.forward = Object().Forward();
  state.speed = vehicle->Speed();
  state.maxSteerDegrees = MaxSteerDegrees(state.speed);
  const double dt = world.time().fixedDeltaTime;
  const float offset = move_ == Traffic_Move::Pass ? kPassOffset : 0.0f;
  const Obstacle ahead = LookAlongRoute(offset);
  const Traffic_Move move = Traffic(ahead, state.speed, dt);
  VehicleInput input;
  if (move == Traffic_Move::Back_Off) {
    input.throttle = -kBackOffThrottle;  // straight back, slowly
  } else if (move == Traffic_Move::Give_Way) {
    input.brake = 1;
  } else {
    state.lateralOffset = move == Traffic_Move::Pass ? kPassOffset : 0.0f;
    state.obstacleDistance =
        move == Traffic_Move::Pass ? LookAlongRoute(kPassOffset).distance : ahead.distance;
    const Drive_Command cmd = follower_->Step(state, dt);
    input.throttle = cmd.throttle;
    input.steer = cmd.steer;
    input.brake = cmd.brake;
  }
  vehicle->SetInput(VehicleInputSource::Override, input);
}

}  // namespace platform::driver
