#pragma once
// The steering and speed logic of the built-in driver, free of any scene: given the bus's pose and
// speed it follows a route polyline with pure-pursuit steering, plans its speed so it slows before
// turns and arrives at the next stop at a walking pace, and answers throttle, steer and brake the way a
// player's controls would. Deterministic: the same inputs give the same commands.

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace platform::driver {

struct Drive_Command {
  float throttle = 0;  // 0..1
  float steer = 0;     // -1 (full left) .. 1 (full right)
  float brake = 0;     // 0..1
  bool operator==(const Drive_Command&) const = default;
};

struct Drive_State {
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 forward{0, 0, 1};
  float speed = 0;  // metres per second along forward (negative when rolling back)
  // Distance to the nearest obstacle straight ahead (traffic), infinity when the way is clear.
  float obstacleDistance = std::numeric_limits<float>::infinity();
  // The wheel angle that steer = 1 gives at this speed (0: the follower's own setting).
  float maxSteerDegrees = 0;
  // Metres to the left of the route that the bus keeps to (passing a car that does not move on).
  float lateralOffset = 0;
};

struct Follower_Params {
  float wheelbase = 6.5f;          // metres between the axles
  float maxSteerDegrees = 35.0f;   // the wheel angle that steer = 1 gives
  float cruiseSpeed = 13.0f;       // m/s on straight road
  float lateralAccel = 2.2f;       // m/s^2 allowed through a turn
  float brakeDecel = 2.5f;         // m/s^2 the speed plan assumes when slowing down
  float approachSpeed = 3.0f;      // m/s when rolling into a stop
  float approachDistance = 18.0f;  // the approach speed is reached this far before a stop point
  float obstacleGap = 9.0f;        // metres kept to an obstacle ahead
  float speedGain = 0.35f;         // throttle per m/s of missing speed
  float integralGain = 0.08f;      // throttle per m/s*s of accumulated missing speed
  float brakeGain = 0.4f;          // brake per m/s of excess speed
};

class Route_Follower {
 public:
  // path: the route's points on the ground plane (x, z); stops: distances along the path at which the
  // bus should have slowed to its approach speed (ascending).
  Route_Follower(std::vector<engine::Vec2> path, std::vector<float> stops, Follower_Params params = {});

  // Finds where the bus is on the route (searched from scratch: after a teleport or at the start).
  void Relocate(const engine::Vec3& position);
  Drive_Command Step(const Drive_State& state, double dt);

  float Progress() const { return progress_; }
  float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  float TargetSpeed() const { return targetSpeed_; }
  // The next stop distance ahead of the bus, or the route length when none is left.
  float NextStop() const;
  // Point at distance s along the path (extended straight beyond its ends), and the path's heading there.
  engine::Vec2 PointAt(float s) const;
  engine::Vec2 DirectionAt(float s) const;
  // The point `left` metres to the left of the path at distance s (negative: to the right).
  engine::Vec2 BesideAt(float s, float left) const;
  // Heading change (radians, unsigned) at each inner vertex, for tests and tuning.
  float TurnAngleAt(std::size_t vertex) const;

 private:
  void Track(const engine::Vec2& p, bool global);
  float PlanSpeed(const Drive_State& state) const;
  float Steer(const Drive_State& state, float speed) const;

  std::vector<engine::Vec2> path_;
  std::vector<float> cumulative_;
  std::vector<float> stops_;
  std::vector<float> cornerSpeed_;  // allowed speed at each vertex
  Follower_Params params_;
  std::size_t segment_ = 0;
  float progress_ = 0;
  float targetSpeed_ = 0;
  float integral_ = 0;
  bool located_ = false;
};

}  // namespace platform::driver
