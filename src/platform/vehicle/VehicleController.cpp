#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Input_Journal.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/OnScreenControls.h"

namespace platform {

namespace {

// Below this speed (m/s) a throttle of the other sign shifts instead of braking.
constexpr float kShiftSpeed = 0.6f;

float Clamp(float v, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

// Wheels cast against solid geometry only: trigger volumes (stop pads, checkpoints) and the bus itself
// must not take a wheel's contact.
class SolidGroundRaycaster : public btVehicleRaycaster {
 public:
  SolidGroundRaycaster(btDynamicsWorld& world, const btRigidBody& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self)
          : ClosestRayResultCallback(a, b), self(self) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse();
      }
      const btCollisionObject* self;
    } cb(from, to, &chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    // The vehicle treats what it returns as a rigid body: static geometry stands in as Bullet's fixed body.
    if (const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject))
      return const_cast<btRigidBody*>(body);
    return &btTypedConstraint::getFixedBody();
  }

 private:
  btDynamicsWorld& world_;
  const btRigidBody& chassis_;
};

std::vector<WheelDef> DefaultBusWheels() {
  // A 12 m bus: front axle 3.6 m ahead of the origin, rear axle 2.9 m behind, track 2.1 m.
  std::vector<WheelDef> w(4);
  const float y = 0.95f;
  w[0].position = {-1.05f, y, 3.6f};
  w[1].position = {1.05f, y, 3.6f};
  w[2].position = {-1.05f, y, -2.9f};
  w[3].position = {1.05f, y, -2.9f};
  w[0].steered = w[1].steered = true;
  w[2].driven = w[3].driven = true;
  return w;
}

}  // namespace

struct VehicleController::Bullet {
  engine::Physics* physics = nullptr;
  btRigidBody* chassis = nullptr;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<SolidGroundRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

// --- input ------------------------------------------------------------------------------------------

void VehicleController::SetInput(VehicleInputSource source, const VehicleInput& input) {
  const engine::Input_Journal::Action noted(
      *this, "vehicle-input", {},
      {static_cast<double>(source), input.throttle, input.steer, input.brake, input.handbrake ? 1.0 : 0.0});
  const auto i = static_cast<std::size_t>(source);
  inputs_.at(i) = {Clamp(input.throttle, -1, 1), Clamp(input.steer, -1, 1), Clamp(input.brake, 0, 1),
                   input.handbrake};
  inputSet_.at(i) = true;
}

void VehicleController::ReleaseInput(VehicleInputSource source) {
  const engine::Input_Journal::Action noted(*this, "vehicle-release", {}, {static_cast<double>(source)});
  const auto i = static_cast<std::size_t>(source);
  inputs_.at(i) = {};
  inputSet_.at(i) = false;
}

void VehicleController::ReleaseAllInput() {
  const engine::Input_Journal::Action noted(*this, "vehicle-release-all");
  inputs_ = {};
  inputSet_ = {};
}

VehicleInput VehicleController::MergedInput() const {
  if (inputSet_[static_cast<std::size_t>(VehicleInputSource::Override)])
    return inputs_[static_cast<std::size_t>(VehicleInputSource::Override)];
  VehicleInput merged;
  for (std::size_t i = 1; i < inputs_.size(); ++i) {
    if (!inputSet_[i]) continue;
    const VehicleInput& in = inputs_[i];
    if (std::abs(in.throttle) > std::abs(merged.throttle)) merged.throttle = in.throttle;
    if (std::abs(in.steer) > std::abs(merged.steer)) merged.steer = in.steer;
    merged.brake = std::max(merged.brake, in.brake);
    merged.handbrake = merged.handbrake || in.handbrake;
  }
  return merged;
}

void VehicleController::ReadKeyboard() {
  // The keys drive while the on-screen controls are up: a level hides them until the engine is
  // started, during its cut-scenes and while paused, and the bus must not creep away then.
  if (const engine::GameObject* set = controls.TryGet(); set && !set->ActiveInHierarchy()) {
    ReleaseInput(VehicleInputSource::Keyboard);
    return;
  }
  engine::Input& key = engine::Input::Of(GetWorld());
  VehicleInput in;
  const float forward = (key.GetKey("up") || key.GetKey("w")) ? 1.0f : 0.0f;
  const float back = (key.GetKey("down") || key.GetKey("s")) ? 1.0f : 0.0f;
  const float left = (key.GetKey("left") || key.GetKey("a")) ? 1.0f : 0.0f;
  const float right = (key.GetKey("right") || key.GetKey("d")) ? 1.0f : 0.0f;
  in.throttle = forward - back;
  in.steer = right - left;
  // A gamepad: "Vertical" / "Horizontal" sticks, or separate "Throttle" / "Brake" triggers.
  const float vertical = key.GetAxis("Vertical");
  const float horizontal = key.GetAxis("Horizontal");
  const float trigger = key.GetAxis("Throttle");
  if (std::abs(vertical) > std::abs(in.throttle)) in.throttle = vertical;
  if (std::abs(trigger) > std::abs(in.throttle)) in.throttle = trigger;
  if (std::abs(horizontal) > std::abs(in.steer)) in.steer = horizontal;
  in.brake = key.GetAxis("Brake");
  in.handbrake = key.GetKey("space");
  if (in.throttle == 0 && in.steer == 0 && in.brake == 0 && !in.handbrake)
    ReleaseInput(VehicleInputSource::Keyboard);
  else
    SetInput(VehicleInputSource::Keyboard, in);
}

void VehicleController::SetGear(Gear gear) {
  gear_ = gear;
}

// --- readings -----------------------------------------------------------------------------------------

float VehicleController::Speed() const {
  if (auto* rb = Object().GetComponent<engine::Rigidbody>()) return rb->ForwardSpeed();
  return 0;
}

int VehicleController::WheelCount() const {
  return bullet_ && bullet_->vehicle ? bullet_->vehicle->getNumWheels() : 0;
}

bool VehicleController::WheelInContact(int index) const {
  if (index < 0 || index >= WheelCount()) return false;
  return bullet_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

int VehicleController::WheelsInContact() const {
  int n = 0;
  for (int i = 0; i < WheelCount(); ++i) n += WheelInContact(i) ? 1 : 0;
  return n;
}

namespace {
// The enabled controllers of a World, in the order they were enabled (cameras, the minimap and the
// on-screen controls ask for the active bus every frame; a scan of every component would cost).
struct EnabledVehicles {
  std::vector<VehicleController*> list;
};
}  // namespace

VehicleController* VehicleController::Active(engine::World& world) {
  auto* enabled = world.FindService<EnabledVehicles>();
  if (!enabled) return nullptr;
  for (VehicleController* c : enabled->list)
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

// --- control type -----------------------------------------------------------------------------------

namespace {
// The World's on-screen control type: kept across scene loads, fresh with every World.
struct Vehicle_Control_Type {
  ControlType type = ControlType::TouchButtons;
};
}  // namespace

void VehicleController::SetControlType(engine::World& world, ControlType type) {
  world.GetOrCreateService<Vehicle_Control_Type>().type = type;
  for (VehicleController* c : world.FindComponents<VehicleController>(true)) c->ApplyControlType();
}

ControlType VehicleController::GetControlType(engine::World& world) {
  return world.GetOrCreateService<Vehicle_Control_Type>().type;
}

void VehicleController::SetControlType(ControlType type) {
  SetControlType(engine::World::Running(), type);
}

ControlType VehicleController::GetControlType() {
  return GetControlType(engine::World::Running());
}

void VehicleController::ApplyControlType() {
  engine::GameObject* root = controls.TryGet();
  if (!root) return;  // a bus without on-screen controls (tests, a bus driven by keys alone)
  const std::span<const char* const> names = ControlSetNames();
  const auto live = static_cast<std::size_t>(GetControlType(GetWorld()));
  for (engine::GameObject* child : root->Children())
    for (std::size_t i = 0; i < names.size(); ++i)
      if (child->Name() == names[i]) child->SetActive(i == live);
}

// --- lifecycle ----------------------------------------------------------------------------------------

void VehicleController::Awake() {
  if (wheels.empty()) wheels = DefaultBusWheels();
}

void VehicleController::OnEnable() {
  auto& enabled = GetWorld().GetOrCreateService<EnabledVehicles>().list;
  if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
  ApplyControlType();
}

void VehicleController::OnDisable() {
  if (auto* enabled = GetWorld().FindService<EnabledVehicles>()) std::erase(enabled->list, this);
  DestroyVehicle();
  ReleaseAllInput();
}

void VehicleController::OnDestroy() {
  DestroyVehicle();
}

void VehicleController::DestroyVehicle() {
  if (!bullet_) return;
  if (bullet_->vehicle && bullet_->physics) bullet_->physics->DetachAction(bullet_->vehicle.get());
  bullet_.reset();
}

void VehicleController::BuildVehicle() {
  auto* rb = Object().GetComponent<engine::Rigidbody>();
  if (!rb || !rb->IsActiveAndEnabled()) return;
  engine::Physics& physics = engine::Physics::Of(GetWorld());
  btRigidBody* chassis = physics.BulletBody(*rb);
  if (!chassis) return;
  // Still on the same body (a body removed and made again may come back at the same address, but
  // without our vehicle attached).
  if (bullet_ && bullet_->chassis == chassis && physics.IsAttached(*rb, bullet_->vehicle.get())) return;
  DestroyVehicle();
  auto b = std::make_unique<Bullet>();
  b->physics = &physics;
  b->chassis = chassis;
  b->tuning.m_suspensionStiffness = suspensionStiffness;
  b->tuning.m_suspensionDamping = suspensionDampingRelaxation;
  b->tuning.m_suspensionCompression = suspensionDampingCompression;
  b->tuning.m_frictionSlip = frictionSlip;
  b->tuning.m_maxSuspensionForce = maxSuspensionForce;
  b->tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100 * 0.8f;
  b->raycaster = std::make_unique<SolidGroundRaycaster>(physics.BulletWorld(), *chassis);
  b->vehicle = std::make_unique<btRaycastVehicle>(b->tuning, chassis, b->raycaster.get());
  b->vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelDef& w : wheels) {
    btWheelInfo& info =
        b->vehicle->addWheel(btVector3(w.position.x, w.position.y, w.position.z), btVector3(0, -1, 0),
                             btVector3(-1, 0, 0), suspensionRestLength, w.radius, b->tuning, w.steered);
    info.m_rollInfluence = rollInfluence;
  }
  b->vehicle->resetSuspension();
  physics.AttachAction(*rb, b->vehicle.get());
  bullet_ = std::move(b);
}

// --- driving --------------------------------------------------------------------------------------------

void VehicleController::ChooseGear(const VehicleInput& in, float speed) {
  if (in.throttle > 0) {
    if (gear_ == Gear::Reverse && speed < kShiftSpeed && speed > -kShiftSpeed) gear_ = Gear::Drive;
    if (gear_ == Gear::Neutral) gear_ = Gear::Drive;
  } else if (in.throttle < 0) {
    if (gear_ != Gear::Reverse && speed < kShiftSpeed) gear_ = Gear::Reverse;
  }
}

void VehicleController::FixedUpdate() {
  BuildVehicle();
  ReadKeyboard();
  applied_ = MergedInput();
  const float speed = Speed();
  ChooseGear(applied_, speed);
  const double dt = GetWorld().time().fixedDeltaTime;
  const bool pushed = std::abs(applied_.throttle) >= 0.3f && applied_.brake < 0.1f && !applied_.handbrake;
  wedged_ = pushed && std::abs(speed) < kWedgedSpeed ? wedged_ + dt : 0;
  Drive(applied_, speed, static_cast<float>(dt));
  UpdateSound();
}

void VehicleController::Drive(const VehicleInput& in, float speed, float dt) {
  if (!bullet_ || !bullet_->vehicle) return;
  btRaycastVehicle& v = *bullet_->vehicle;
  const float top = std::max(1.0f, topSpeedKmh / 3.6f);
  const float reverseTop = std::max(0.5f, reverseTopSpeedKmh / 3.6f);

  // The pedal pushes in the gear's direction; a pedal against the motion brakes.
  float pedal = 0;  // 0..1 engine demand
  float brake = in.brake;
  if (gear_ == Gear::Drive) {
    if (in.throttle > 0) pedal = in.throttle;
    if (in.throttle < 0) brake = std::max(brake, -in.throttle);
  } else if (gear_ == Gear::Reverse) {
    if (in.throttle < 0) pedal = -in.throttle;
    if (in.throttle > 0) brake = std::max(brake, in.throttle);
  }
  const float direction = gear_ == Gear::Reverse ? -1.0f : 1.0f;
  const float along = speed * direction;  // speed in the gear's direction
  const float limit = gear_ == Gear::Reverse ? reverseTop : top;
  // Full pull up to 85 % of the top speed, fading to none at the top speed.
  const float fade = std::clamp((limit - along) / (0.15f * limit), 0.0f, 1.0f);

  int driven = 0;
  for (const WheelDef& w : wheels) driven += w.driven ? 1 : 0;
  const float wheelRadius = wheels.empty() ? 0.55f : wheels.front().radius;
  const float totalForce = pedal * fade * maxEngineTorque * driveRatio / std::max(0.1f, wheelRadius);
  const float perWheel = driven > 0 ? totalForce / static_cast<float>(driven) : 0.0f;

  // Brakes are impulses per step in Bullet's vehicle. With no pedal a light drag holds the bus at rest.
  const float idleBrake = pedal == 0 && brake == 0 ? 0.04f : 0.0f;
  const float brakeImpulse = (std::max(brake, idleBrake)) * maxBrakeForce * dt;

  // Steering tightens with speed.
  const float t = std::clamp(std::abs(speed) / top, 0.0f, 1.0f);
  const float maxAngle = steerAngleLowSpeed + (steerAngleHighSpeed - steerAngleLowSpeed) * t;
  const float target = in.steer * maxAngle;
  const float step = steerSpeed * maxAngle * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);

  for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    const WheelDef& w = wheels[static_cast<std::size_t>(i)];
    // Bullet turns a wheel about the up axis: a positive angle swings its forward (+z) toward +x, the
    // bus's right.
    v.setSteeringValue(w.steered ? glm::radians(steerAngle_) : 0.0f, i);
    const bool pushing = w.driven && perWheel > 0;
    v.applyEngineForce(pushing ? perWheel * direction : 0.0f, i);
    float wheelBrake = pushing ? 0.0f : brakeImpulse;
    if (in.handbrake && !w.steered) wheelBrake = std::max(wheelBrake, handbrakeForce * dt);
    v.setBrake(wheelBrake, i);
  }

  // Revs: idle, rising with road speed, with a little extra under load.
  const float revTarget = std::clamp(0.15f + 0.65f * std::abs(speed) / top + 0.2f * pedal, 0.0f, 1.0f);
  revs_ += (revTarget - revs_) * std::clamp(dt * 4.0f, 0.0f, 1.0f);
}

void VehicleController::UpdateSound() {
  const float maxVolume = std::clamp(maxEngineSoundVolume, 0.0f, 1.0f);
  soundVolume_ = maxVolume * (0.35f + 0.65f * revs_);
  if (engine::AudioSource* sound = engineSound.TryGet()) {
    sound->SetVolume(soundVolume_);
    sound->SetPitch(0.7f + 0.9f * revs_);
  }
}

void VehicleController::LateUpdate() {
  PoseWheelVisuals();
}

void VehicleController::PoseWheelVisuals() {
  if (!bullet_ || !bullet_->vehicle) return;
  btRaycastVehicle& v = *bullet_->vehicle;
  for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    engine::GameObject* visual = wheels[static_cast<std::size_t>(i)].visual.TryGet();
    if (!visual) continue;
    v.updateWheelTransform(i, true);
    const btTransform& t = v.getWheelTransformWS(i);
    const btQuaternion q = t.getRotation();
    visual->SetPose(engine::Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()),
                    engine::Quat(q.w(), q.x(), q.y(), q.z()));
  }
}

}  // namespace platform
