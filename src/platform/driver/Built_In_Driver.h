#pragma once
// The built-in driver: it drives the bus it sits on along the level's route (Drive_Route) through the
// vehicle controller's input, as a player would: pure-pursuit steering, a speed plan that slows for
// turns and rolls into the next stop, and a brake for traffic in its lane ahead. It stops when the bus
// enters the target volume (the next stop, tagged "Mid" or "Finish", or a volume with a chosen tag) and
// gives up after a time limit of real time.
//
// Traffic is what is tagged "Car" on the route's lane ahead: a traffic car, or the stop line a red lamp
// carries (so the bus stops at a red light across its lane and drives on once it goes dark). The lane
// is watched by rays along the route itself, so a car on a crossing street or the stop line of another
// approach does not hold the bus. A wait that does not end is a stall, written to the log: after
// kStallSeconds behind the same standing obstacle the bus backs off a few metres (a car that waits for
// the bus to move sees it move, and gets room), and after kPassSeconds it passes the obstacle on the left
// of its lane, then keeps to its lane again.

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/physics/Physics.h"
#include "platform/driver/Route_Follower.h"

namespace engine {
class Rigidbody;
class World;
}  // namespace engine
namespace platform {
class VehicleController;
}

namespace platform::driver {

enum class Drive_Status { Idle, Driving, Arrived, Failed };

class Built_In_Driver : public engine::Component {
 public:
  static constexpr double kTimeLimit = 600;    // seconds of real time
  static constexpr double kStallSeconds = 15;  // standing behind the same obstacle: back off
  static constexpr double kPassSeconds = 35;   // still standing: pass it
  static constexpr float kPassOffset = 3.6f;   // metres left of the lane while passing

  // Starts a drive to the next stop (empty tag) or to the next volume with this tag. Replaces a drive
  // under way. Fails at once (status Failed, reason set) when the bus or the level has no route.
  void Begin(std::string targetTag = {});
  // Lets go of the controls; the status becomes Idle unless the drive already ended.
  void Cancel();

  Drive_Status Status() const { return status_; }
  const std::string& Reason() const { return reason_; }        // why a drive failed
  const std::string& ArrivedAt() const { return arrivedAt_; }  // the tag of the volume reached
  const Route_Follower* Follower() const { return follower_.get(); }

  // The driver of the active bus, added to it on first use (nullptr when no bus is being driven).
  static Built_In_Driver* For_Active_Bus(engine::World& world);

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;

 private:
  bool Targets(const std::string& tag) const;
  void Finish(Drive_Status status, std::string why);
  struct Obstacle {
    float distance = std::numeric_limits<float>::infinity();  // along the lane, from the bus's front
    const engine::GameObject* object = nullptr;
  };
  // The nearest traffic on the route's lane ahead (offset metres to its left).
  Obstacle LookAlongRoute(float offset) const;
  Obstacle CloseAhead(const engine::Vec3& forward, float height) const;
  // The colliders near one look's rays, gathered once for them all.
  void GatherNear(engine::Physics& physics, const std::vector<engine::Vec3>& lane,
                  const engine::Vec3& forward, float height) const;
  static Obstacle Nearer(const Obstacle& a, const Obstacle& b);
  float MaxSteerDegrees(float speed) const;
  // What to do about traffic this step: how long the bus has stood, backing off, passing.
  enum class Traffic_Move { Follow, Back_Off, Give_Way, Pass };
  Traffic_Move Traffic(const Obstacle& ahead, float speed, double dt);

  std::unique_ptr<Route_Follower> follower_;
  Drive_Status status_ = Drive_Status::Idle;
  std::string target_;
  std::string reason_;
  std::string arrivedAt_;
  double startedAt_ = 0;
  engine::Vec3 lastPosition_{0, 0, 0};

  Traffic_Move move_ = Traffic_Move::Follow;
  double standing_ = 0;                                // seconds stood behind stalledBehind_
  const engine::GameObject* stalledBehind_ = nullptr;  // compared, never read through
  std::string stalledName_;
  bool backedOff_ = false;
  float stalledAt_ = 0;  // progress along the route a metre past where the bus stood when it backed off
  double backingFor_ = 0;
  double givingWayFor_ = 0;
  engine::Vec3 backFrom_{0, 0, 0};
  float passUntil_ = 0;  // progress along the route where passing ends

  // Scratch of one look ahead, kept to spare an allocation per step.
  mutable std::vector<engine::Vec3> lanePoints_;
  mutable engine::Physics::RayCandidates candidates_;
};

}  // namespace platform::driver
