/*
 * Drives a car's body round a closed loop of waypoints, looking for obstacles with rays before
 * each step. Update sweeps first, moves only if the sweep left isMoving set, then runs the timed
 * check that may bring a stopped car back. A sighting clears isMoving and starts a watcher
 * sequence; a trigger volume clears it and raises a hold flag. Apart from StartCar, isMoving comes
 * back only through Car_Revive, which sweeps again after its wait. Start has to run first, since
 * it repairs the waypoint index that the later lookups use.
 */
#include "world/Traffic_Cars_Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugLines.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr Vec3 kWorldUp{0, 1, 0};
constexpr float kFanHalfAngle = 30;     // degrees either side of straight ahead
constexpr float kSideRaySpread = 0.5f;  // the side rays of one side stand this far apart in height, in all
constexpr double kReviveWait = 4;       // seconds of game time before a revive looks ahead again
constexpr float kReachedDistance = 0.5f;

// Dividing a zero vector by its length would give NaN, so very short vectors come back as zero,
// which callers can test for.
Vec3 NormalisedOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

}  // namespace

Traffic_Cars_Controls::Traffic_Cars_Controls() {
  TCM.Motion_Component.Named("TCM.Motion_Component");
  audioSource.Named("audioSource");
}

double Traffic_Cars_Controls::Now() const {
  return GetWorld().time().time;
}

void Traffic_Cars_Controls::Start() {
  // A start index outside the loop is bad content: the car starts from the first waypoint instead.
  const int count = static_cast<int>(TCM.waypoints.size());
  // With 4 waypoints, an index of -1 or 4 is reset to 0 and 3 is kept. An empty loop passes by
  // here, and the body then stays where it is.
  if (count > 0 && (currentWaypointIndex < 0 || currentWaypointIndex >= count)) {
    engine::Log::Errorf("{}: currentWaypointIndex {} is outside its {} waypoints; starting from 0",
                        Describe(), currentWaypointIndex, count);
    currentWaypointIndex = 0;
  }
  for (const auto& wheel : TCM.Wheels)
    if (!wheel.IsSet()) {
      engine::Log::Errorf("{}: a wheel of TCM.Wheels is not set; the car drives without spinning it",
                          Describe());
      break;
    }
  InitializeCarPosition();
  lastCheckTime = Now();
}

// Places the body exactly on its current waypoint and leaves the index there; the first driving
// frame finds a distance of 0 and advances it. With 4 waypoints and index 3, the car faces
// waypoint (3 + 1) % 4 = 0.
void Traffic_Cars_Controls::InitializeCarPosition() {
  const int count = static_cast<int>(TCM.waypoints.size());
  if (count == 0) return;
  GameObject& body = TCM.Motion_Component.Get();
  const Vec3 here = TCM.waypoints.at(currentWaypointIndex).Position();
  body.SetPosition(here);
  if (count < 2) return;
  // The heading toward the next waypoint (the loop wraps when the car starts on its last one).
  const Vec3 next = TCM.waypoints.at((currentWaypointIndex + 1) % count).Position();
  const Vec3 d = NormalisedOrZero(next - here);
  if (d != Vec3(0)) body.SetRotation(engine::LookRotation(d, kWorldUp));
}

void Traffic_Cars_Controls::Update() {
  if (isMoving && !TCM.waypoints.empty()) {
    CheckForObstacles();
    // The sweep may have just cleared isMoving; testing it again keeps the car from taking one
    // more step toward what it saw.
    if (isMoving) MoveCarAlongPath();
  }
  // Called every frame before the flags are looked at: it moves the check clock and the remembered
  // positions on, whether or not the car may drive on.
  const bool resume = ShouldResumeMovement(currentPlayerObstacle.TryGet(), currentCarObstacle.TryGet());
  // A car stopped by a trigger volume may have no recorded obstacle, which counts as moved, so
  // resume can be true; the Held() test keeps it standing.
  if (resume && !Held() && !isMoving) StartSequence(Car_Revive());
}

void Traffic_Cars_Controls::CheckForObstacles() {
  GameObject* player = nullptr;
  GameObject* car = nullptr;
  CheckForObstaclesAllAround(player, car);
  // A sweep that sees nothing keeps what was seen before.
  if (player) currentPlayerObstacle.Set(player);
  if (car) currentCarObstacle.Set(car);
  if ((player || car) && !Held()) {
    isMoving = false;
    StartMovementCheck();
  }
}

bool Traffic_Cars_Controls::CheckForObstaclesAllAround(GameObject*& playerObstacle,
                                                       GameObject*& carObstacle) {
  // CastRay fills a slot only while it is null, so both are cleared first. Ray order then decides
  // which of several cars is reported: the front fan comes before the sides.
  playerObstacle = nullptr;
  carObstacle = nullptr;
  const GameObject& body = TCM.Motion_Component.Get();
  const Quat rotation = body.Rotation();
  const Vec3 up = rotation * Vec3(0, 1, 0);
  const Vec3 forward = rotation * Vec3(0, 0, 1);
  const Vec3 right = rotation * Vec3(1, 0, 0);
  const Vec3 origin = body.Position() + up * raycastOffset;

  rays_.clear();
  if (useFrontRays && frontRayCount >= 1) {
    const int n = frontRayCount;
    for (int i = 0; i < n; ++i) {
      // Three rays give -30, 0 and 30 degrees; for i = 2 that is -30 + 60 * 2 / 2 = 30. A lone ray
      // points straight ahead, which also avoids dividing by n - 1 = 0.
      const float angle =
          n < 2 ? 0.0f
                : -kFanHalfAngle + 2 * kFanHalfAngle * static_cast<float>(i) / static_cast<float>(n - 1);
      const Vec3 direction = glm::angleAxis(glm::radians(angle), kWorldUp) * forward;
      rays_.push_back({origin, direction, frontStopDistance});
    }
  }
  // Only a driving car looks to its sides: a stopped one decides to drive on by what lies ahead.
  if (useSideRays && isMoving && sideRayCount >= 1) {
    const int m = sideRayCount;
    // A single side ray starts at the origin's height.
    const auto height = [m](int i) {
      return m < 2 ? 0.0f : kSideRaySpread * static_cast<float>(i) / static_cast<float>(m - 1);
    };
    // Two rays a side start 0 and 0.5 above the origin; three start at 0, 0.25 and 0.5.
    for (int i = 0; i < m; ++i) rays_.push_back({origin + up * height(i), -right, sideStopDistance});
    for (int i = 0; i < m; ++i) rays_.push_back({origin + up * height(i), right, sideStopDistance});
  }
  if (rays_.empty()) return false;

  if (!physics_) physics_ = engine::Physics::Find(GetWorld());
  sweep_ = nullptr;
  // A lone ray skips the gathering: sweep_ stays null and CastRay queries the world directly with
  // the same layers.
  if (physics_ && rays_.size() > 1) {
    // One broadphase query over the bounds of the whole sweep; each ray then meets only what is there.
    Vec3 lo = origin, hi = origin;
    for (const Ray& r : rays_) {
      const Vec3 end = r.origin + glm::normalize(r.direction) * r.distance;
      lo = glm::min(lo, glm::min(r.origin, end));
      hi = glm::max(hi, glm::max(r.origin, end));
    }
    physics_->GatherRayCandidates(lo, hi, engine::kDefaultRaycastLayers, candidates_);
    sweep_ = &candidates_;
  }
  bool recorded = false;
  for (const Ray& r : rays_)
    recorded |= CastRay(r.origin, r.direction, r.distance, playerObstacle, carObstacle);
  // The candidates fit only this sweep's pose and rays, so the pointer is dropped before a later
  // cast could use them.
  sweep_ = nullptr;
  return recorded;
}

bool Traffic_Cars_Controls::CastRay(const Vec3& origin, const Vec3& direction, float distance,
                                    GameObject*& playerObstacle, GameObject*& carObstacle) {
  std::optional<engine::RaycastHit> hit;
  if (physics_ && distance > 0) {
    hit = sweep_ ? physics_->Raycast(*sweep_, origin, direction, distance)
                 : physics_->Raycast(origin, direction, distance, engine::kDefaultRaycastLayers);
  }
  if (!debugLines_) debugLines_ = &engine::DebugLines::Of(GetWorld());
  if (debugLines_->enabled)
    debugLines_->Add(origin, origin + NormalisedOrZero(direction) * distance,
                     hit ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
  if (!hit || !hit->object) return false;
  // The nearest hit hides whatever lies behind it: a wall in front of the bus hides the bus.
  GameObject& seen = *hit->object;
  if (seen.CompareTag(playerTag) && !playerObstacle) {
    playerObstacle = &seen;
    return true;
  }
  if (seen.CompareTag(carTag) && !carObstacle) {
    carObstacle = &seen;
    return true;
  }
  return false;
}

void Traffic_Cars_Controls::StartMovementCheck() {
  if (isCheckingMovement) return;
  isCheckingMovement = true;
  StartSequence(CheckObstacleMovement());
}

// Loops until the car drives again, no obstacle is set, or it can hand over to Car_Revive. The
// flag and the obstacles are read again on each pass because a revive or StartCar may change them
// during the wait. Each exit clears isCheckingMovement so that a later sighting can start a new
// watcher.
engine::Task Traffic_Cars_Controls::CheckObstacleMovement() {
  for (;;) {
    if (isMoving || (!currentPlayerObstacle.IsSet() && !currentCarObstacle.IsSet())) {
      isCheckingMovement = false;
      co_return;
    }
    co_await engine::WaitGame(movementCheckInterval);
    const bool moved = CheckIfObstaclesMoved(currentPlayerObstacle.TryGet(), currentCarObstacle.TryGet());
    GameObject* player = nullptr;
    GameObject* car = nullptr;
    // While the car stands, only the front fan looks, so something at its side does not block it,
    // but an obstacle that moved and is still ahead does.
    const bool blocked = CheckForObstaclesAllAround(player, car);
    if (moved && !blocked && !Held()) {
      StartSequence(Car_Revive());
      isCheckingMovement = false;
      co_return;
    }
  }
}

bool Traffic_Cars_Controls::ShouldResumeMovement(GameObject* playerObstacle, GameObject* carObstacle) {
  const double now = Now();
  if (now - lastCheckTime < movementCheckInterval) return false;
  lastCheckTime = now;
  return CheckIfObstaclesMoved(playerObstacle, carObstacle);
}

bool Traffic_Cars_Controls::CheckIfObstaclesMoved(GameObject* playerObstacle, GameObject* carObstacle) {
  // A missing or inactive obstacle counts as moved; both calls of each check move the remembered
  // positions on, so the distance is always the one since the previous call by either caller.
  bool result = true;
  if (playerObstacle && playerObstacle->ActiveInHierarchy()) {
    const Vec3 p = playerObstacle->Position();
    const float d = glm::distance(p, lastPlayerPosition);
    lastPlayerPosition = p;
    result = d >= movementThreshold;
  }
  if (carObstacle && carObstacle->ActiveInHierarchy()) {
    const Vec3 p = carObstacle->Position();
    const float d = glm::distance(p, lastCarPosition);
    lastCarPosition = p;
    // Both have to have moved: if the bus shifts 0.2 and the car 0.05 against a threshold of 0.1,
    // the result is false.
    result = result && d >= movementThreshold;
  }
  return result;
}

void Traffic_Cars_Controls::MoveCarAlongPath() {
  GameObject& body = TCM.Motion_Component.Get();
  const int count = static_cast<int>(TCM.waypoints.size());
  const Vec3 target = TCM.waypoints.at(currentWaypointIndex).Position();
  const Vec3 position = body.Position();
  // Taken before the step and used for both the turn and the arrival test, so a waypoint counts as
  // reached on the frame after the body comes within 0.5 units of it.
  const Vec3 delta = target - position;
  const float dt = static_cast<float>(GetWorld().time().deltaTime);
  const Vec3 moved = engine::MoveTowards(position, target, TCM.moveSpeed * dt);
  Quat rotation = body.Rotation();
  // On top of the waypoint there is no heading to turn to, so the rotation is kept. Otherwise, at
  // rotationSpeed 2 and a 0.02 s frame, k is 0.04, or 4% of the remaining turn; the clamp keeps a
  // long frame from turning past the heading.
  if (glm::dot(delta, delta) >= 1e-10f) {
    const float k = std::clamp(TCM.rotationSpeed * dt, 0.0f, 1.0f);
    rotation = glm::slerp(rotation, engine::LookRotation(delta, kWorldUp), k);
  }
  body.SetPose(moved, rotation);
  RotateWheels();
  if (glm::length(delta) < kReachedDistance) currentWaypointIndex = (currentWaypointIndex + 1) % count;
}

void Traffic_Cars_Controls::RotateWheels() {
  if (!isMoving) return;
  // At moveSpeed 10, a 0.02 s frame gives 10 * 100 * 0.02 = 20 degrees. Multiplying on the right
  // spins each wheel about its own x axis, and normalising stops rounding errors from building up.
  const float degrees = TCM.moveSpeed * 100 * static_cast<float>(GetWorld().time().deltaTime);
  const Quat spin = glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
  for (const auto& ref : TCM.Wheels)
    if (GameObject* wheel = ref.TryGet())
      wheel->SetLocalRotation(glm::normalize(wheel->LocalRotation() * spin));
}

void Traffic_Cars_Controls::OnTriggerEnter(engine::Collider& other) {
  const GameObject& o = other.Object();
  bool held = false;
  if (o.CompareTag(playerTag)) {
    isStoppedByPlayer = true;
    held = true;
  } else if (o.CompareTag(carTag)) {
    isStoppedByCar = true;
    held = true;
  }
  if (held) isMoving = false;
}

void Traffic_Cars_Controls::OnTriggerExit(engine::Collider& other) {
  const GameObject& o = other.Object();
  bool released = false;
  if (o.CompareTag(playerTag)) {
    isStoppedByPlayer = false;
    released = true;
  } else if (o.CompareTag(carTag)) {
    isStoppedByCar = false;
    released = true;
  }
  if (released) CheckIfShouldResume();
}

void Traffic_Cars_Controls::CheckIfShouldResume() {
  if (!Held()) StartSequence(Car_Revive());
}

void Traffic_Cars_Controls::StopCar() {
  isMoving = false;
}

// Drives at once, without the revive's wait or look ahead. The hold flags stay as they are, and a
// waiting watcher ends when it next sees isMoving set.
void Traffic_Cars_Controls::StartCar() {
  isMoving = true;
  currentPlayerObstacle.Set(nullptr);
  currentCarObstacle.Set(nullptr);
  isCheckingMovement = false;
}

engine::Task Traffic_Cars_Controls::Car_Revive() {
  co_await engine::WaitGame(kReviveWait);
  GameObject* player = nullptr;
  GameObject* car = nullptr;
  // An obstacle or a hold may have arrived during the wait, so both are tested after it. On a
  // refusal the car stays stopped until another revive.
  if (CheckForObstaclesAllAround(player, car) || Held()) co_return;
  isMoving = true;
  currentPlayerObstacle.Set(nullptr);
  currentCarObstacle.Set(nullptr);
  isCheckingMovement = false;
}

void Traffic_Cars_Controls::PlayRandomHitSound() {
  if (!audioSource.IsSet() || hitSounds.empty()) return;
  const int count = static_cast<int>(hitSounds.size());
  engine::Random& random = GetWorld().random();
  // Drawing again until the index differs avoids the same clip twice in a row. With one clip that
  // loop would never end, hence count >= 2.
  int index = random.Range(0, count);
  while (count >= 2 && index == lastHitSoundIndex) index = random.Range(0, count);
  lastHitSoundIndex = index;
  audioSource->PlayOneShot(hitSounds[static_cast<std::size_t>(index)]);
}
