#include "platform/driver/Built_In_Driver.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/driver/Drive_Route.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::driver {

namespace {

constexpr float kLookOutDistance = 35.0f;  // metres of road ahead watched for traffic
constexpr float kTeleportJump = 15.0f;     // a move this long in one step is a teleport (stop pose)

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
  lastPosition_ = Object().Position();
  follower_->Relocate(lastPosition_);
  engine::Log::Infof("built-in driver: {} from {:.0f} m of {:.0f} m toward {}", Object().Name(),
                     follower_->Progress(), follower_->Length(), target_.empty() ? "the next stop" : target_);
}

void Built_In_Driver::Cancel() {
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

float Built_In_Driver::ObstacleAhead(const engine::Vec3& forward) const {
  engine::Physics* physics = engine::Physics::Find(GetWorld());
  if (!physics) return std::numeric_limits<float>::infinity();
  const engine::Vec3 origin = Object().Position() + forward * 6.6f + engine::Vec3(0, 1.0f, 0);
  const auto hit = physics->Raycast(origin, forward, kLookOutDistance);
  if (!hit || !hit->object) return std::numeric_limits<float>::infinity();
  // Only traffic counts: buildings at a corner ahead are the road turning, not something in the way.
  const engine::GameObject* owner = hit->rigidbody ? &hit->rigidbody->Object() : hit->object;
  const bool car = hit->object->CompareTag("Car") || owner->CompareTag("Car");
  return car ? hit->distance : std::numeric_limits<float>::infinity();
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
  const engine::Vec3 level(state.forward.x, 0, state.forward.z);
  if (glm::length(level) > 1e-3f) state.obstacleDistance = ObstacleAhead(glm::normalize(level));
  const Drive_Command cmd = follower_->Step(state, world.time().fixedDeltaTime);
  VehicleInput input;
  input.throttle = cmd.throttle;
  input.steer = cmd.steer;
  input.brake = cmd.brake;
  vehicle->SetInput(VehicleInputSource::Override, input);
}

}  // namespace platform::driver
