#pragma once
// The built-in driver: it drives the bus it sits on along the level's route (Drive_Route) through the
// vehicle controller's input, as a player would: pure-pursuit steering, a speed plan that slows for
// turns and rolls into the next stop, and a brake for traffic stopped ahead. It stops when the bus
// enters the target volume (the next stop, tagged "Mid" or "Finish", or a volume with a chosen tag) and
// gives up after a time limit of real time.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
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
  static constexpr double kTimeLimit = 600;  // seconds of real time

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
  float ObstacleAhead(const engine::Vec3& forward) const;
  float MaxSteerDegrees(float speed) const;

  std::unique_ptr<Route_Follower> follower_;
  Drive_Status status_ = Drive_Status::Idle;
  std::string target_;
  std::string reason_;
  std::string arrivedAt_;
  double startedAt_ = 0;
  engine::Vec3 lastPosition_{0, 0, 0};
};

}  // namespace platform::driver
