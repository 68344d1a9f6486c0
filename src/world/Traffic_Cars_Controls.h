#pragma once
// The driver of an AI traffic car. It drives the car's body round its loop of waypoints at a constant
// speed, turns it smoothly toward the next waypoint and spins its wheels. It watches the road with fans
// of rays (ahead, and to both sides while driving) and with the car's own trigger volumes, stops for the
// player's bus and for other traffic cars, and drives on a while after the way is clear. The body's pose
// is set directly each frame; no physics force moves it.
//
// Two ways to stop: by sight (a ray saw the bus or a car; the obstacle is remembered and watched until
// it moves or goes away) and held (a bus or a car inside one of the car's trigger volumes; released when
// it leaves). Either way the car drives on only through a revive, which waits 4 s of game time and then
// looks ahead once more. The hold flags are plain booleans: with two holders, the first to leave
// releases the hold. Every wait is in scaled game time.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics.h"
#include "world/Traffic_Car_Motion.h"

namespace engine {
class AudioSource;
class Collider;
class DebugLines;
}  // namespace engine

class Traffic_Cars_Controls : public engine::Component {
 public:
  Traffic_Cars_Controls();

  Traffic_Car_Motion TCM;
  engine::Ref<engine::AudioSource> audioSource;  // plays the hit sounds
  std::vector<engine::AudioClipPtr> hitSounds;
  float frontStopDistance = 5;  // length of the front rays
  float sideStopDistance = 3;   // length of the side rays
  float raycastOffset = 0.4f;   // ray origin above the body's pivot, along the body's up axis
  std::string playerTag = "Player";
  std::string carTag = "Car";
  bool useFrontRays = true;
  bool useSideRays = true;
  int frontRayCount = 3;               // rays in the front fan
  int sideRayCount = 2;                // rays on each side
  float movementCheckInterval = 0.5f;  // seconds between checks whether a recorded obstacle moved
  float movementThreshold = 0.1f;      // distance an obstacle must move between two checks
  int currentWaypointIndex = 0;        // the waypoint driven to (at scene start: the one placed on)
  bool isMoving = true;                // the car drives
  bool isStoppedByPlayer = false;      // held: the bus is inside one of the car's trigger volumes
  bool isStoppedByCar = false;         // held: a traffic car is inside one of them
  bool isCheckingMovement = false;     // a CheckObstacleMovement sequence is running

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void InitializeCarPosition();
  void CheckForObstacles();
  // The sweep: the front fan, and the side rays while the car drives. Returns whether a ray recorded an
  // obstacle (the first object tagged like the bus, the first tagged like a car).
  bool CheckForObstaclesAllAround(engine::GameObject*& playerObstacle, engine::GameObject*& carObstacle);
  void StartMovementCheck();
  engine::Task CheckObstacleMovement();
  bool CheckIfObstaclesMoved(engine::GameObject* playerObstacle, engine::GameObject* carObstacle);
  bool ShouldResumeMovement(engine::GameObject* playerObstacle, engine::GameObject* carObstacle);
  void MoveCarAlongPath();
  void RotateWheels();
  void CheckIfShouldResume();
  // Offered to scene events; nothing in the game calls them.
  void StopCar();
  void StartCar();
  engine::Task Car_Revive();
  void PlayRandomHitSound();

  // For diagnostics and the automation conditions.
  engine::GameObject* CurrentPlayerObstacle() const { return currentPlayerObstacle.TryGet(); }
  engine::GameObject* CurrentCarObstacle() const { return currentCarObstacle.TryGet(); }
  bool Held() const { return isStoppedByPlayer || isStoppedByCar; }

 private:
  struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;
    float distance;
  };

  bool CastRay(const engine::Vec3& origin, const engine::Vec3& direction, float distance,
               engine::GameObject*& playerObstacle, engine::GameObject*& carObstacle);
  double Now() const;

  engine::Ref<engine::GameObject> currentPlayerObstacle;  // the bus last seen by a ray
  engine::Ref<engine::GameObject> currentCarObstacle;     // the traffic car last seen by a ray
  int lastHitSoundIndex = 0;
  engine::Vec3 lastPlayerPosition{0, 0, 0};
  engine::Vec3 lastCarPosition{0, 0, 0};
  double lastCheckTime = 0;

  // The sweep's rays and the colliders near them, gathered once per sweep so that each ray is tested
  // only against what it can reach.
  std::vector<Ray> rays_;
  engine::Physics::RayCandidates candidates_;
  engine::Physics* physics_ = nullptr;
  const engine::Physics::RayCandidates* sweep_ = nullptr;
  engine::DebugLines* debugLines_ = nullptr;
};
