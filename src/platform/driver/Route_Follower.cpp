/*
 * Turns the bus's pose and speed into throttle, steer and brake along a route polyline. The
 * constructor works out once how far along the path each vertex lies and how fast the bus may pass
 * it. Each step then projects the bus onto the path, plans a target speed from that progress,
 * steers at a point further on, and closes the speed error with a proportional and an integral
 * term. Tracking has to come first in a step, because planning and steering both read the progress
 * it stores.
 */
#include "platform/driver/Route_Follower.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::driver {

namespace {

constexpr float kPlanHorizon = 70.0f;     // metres of road ahead that the speed plan looks at
constexpr float kTrackWindow = 40.0f;     // metres ahead searched when following the bus along
constexpr float kSharpCornerSpan = 8.0f;  // a sharp corner is taken as if spread over this length

}  // namespace

Route_Follower::Route_Follower(std::vector<engine::Vec2> path, std::vector<float> stops,
                               Follower_Params params)
    : path_(std::move(path)), stops_(std::move(stops)), params_(params) {
  assert(path_.size() >= 2 && "a route needs at least two points");
  cumulative_.assign(path_.size(), 0.0f);
  for (std::size_t i = 1; i < path_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + glm::length(path_[i] - path_[i - 1]);
  // NextStop takes the first stop beyond the bus, so it relies on ascending order.
  std::sort(stops_.begin(), stops_.end());

  // The speed each vertex allows: from the local curvature (turn angle over the road it is spread on).
  cornerSpeed_.assign(path_.size(), params_.cruiseSpeed);
  for (std::size_t i = 1; i + 1 < path_.size(); ++i) {
    const float theta = TurnAngleAt(i);
    if (theta < 1e-3f) continue;
    const float span = std::min(0.5f * (cumulative_[i + 1] - cumulative_[i - 1]), kSharpCornerSpan);
    const float curvature = theta / std::max(span, 0.5f);
    // From v² / r = lateral acceleration. A right angle (1.57 rad) between two 20 m segments is
    // spread over the 8 m cap: curvature 0.196, so about 3.3 m/s with the default 2.2 m/s².
    cornerSpeed_[i] = std::min(params_.cruiseSpeed, std::sqrt(params_.lateralAccel / curvature));
  }
}

float Route_Follower::TurnAngleAt(std::size_t vertex) const {
  if (vertex == 0 || vertex + 1 >= path_.size()) return 0;
  const engine::Vec2 a = path_[vertex] - path_[vertex - 1];
  const engine::Vec2 b = path_[vertex + 1] - path_[vertex];
  const float la = glm::length(a), lb = glm::length(b);
  // A repeated point has no heading, and its zero length would end up in the division below.
  if (la < 1e-4f || lb < 1e-4f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

engine::Vec2 Route_Follower::PointAt(float s) const {
  if (s <= 0) {
    const engine::Vec2 d = glm::normalize(path_[1] - path_[0]);
    // s is negative or zero here, so this runs backwards from the start along the first segment.
    return path_[0] + d * s;
  }
  if (s >= Length()) {
    const std::size_t n = path_.size();
    engine::Vec2 d = path_[n - 1] - path_[n - 2];
    d = glm::length(d) > 1e-4f ? glm::normalize(d) : engine::Vec2(0, 1);
    return path_[n - 1] + d * (s - Length());
  }
  // Finds the first vertex strictly beyond s. The two early returns leave 0 < s < Length(), so i
  // is at least 1 and inside the path.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());
  const float seg = cumulative_[i] - cumulative_[i - 1];
  const float u = seg > 0 ? (s - cumulative_[i - 1]) / seg : 0.0f;
  return path_[i - 1] + (path_[i] - path_[i - 1]) * u;
}

engine::Vec2 Route_Follower::DirectionAt(float s) const {
  // Sampling half a metre to either side lets the heading swing gradually across a vertex instead
  // of jumping.
  const engine::Vec2 d = PointAt(s + 0.5f) - PointAt(s - 0.5f);
  return glm::length(d) > 1e-5f ? glm::normalize(d) : engine::Vec2(0, 1);
}

engine::Vec2 Route_Follower::BesideAt(float s, float left) const {
  const engine::Vec2 d = DirectionAt(s);
  return PointAt(s) + engine::Vec2(-d.y, d.x) * left;
}

float Route_Follower::NextStop() const {
  // A stop less than half a metre ahead already counts as reached, so the plan moves on to the one
  // after it.
  for (float s : stops_)
    if (s > progress_ + 0.5f) return s;
  return Length();
}

void Route_Follower::Relocate(const engine::Vec3& position) {
  Track({position.x, position.z}, true);
}

void Route_Follower::Track(const engine::Vec2& p, bool global) {
  std::size_t first = 0, last = path_.size() - 1;
  if (!global) {
    // Searching only from two segments back to about 40 m ahead keeps the bus on its own leg where
    // the route runs close to itself.
    first = segment_ > 2 ? segment_ - 2 : 0;
    last = first;
    while (last + 1 < path_.size() && cumulative_[last] < progress_ + kTrackWindow) ++last;
  }
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = first; i < last; ++i) {
    const engine::Vec2 a = path_[i], ab = path_[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    const float u = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(a + ab * u - p);
    // Ties go to the later segment: where legs meet at a stop, the bus set on the stop pose belongs to
    // the leg that starts there.
    if (d <= best + 1e-4f) {
      // A tie may be slightly farther than the best so far; taking the minimum keeps the tolerance
      // from adding up over several ties.
      best = std::min(best, d);
      segment_ = i;
      progress_ = cumulative_[i] + u * std::sqrt(len2);
    }
  }
  located_ = true;
}

float Route_Follower::PlanSpeed(const Drive_State& state) const {
  const float a2 = 2.0f * params_.brakeDecel;
  float v = params_.cruiseSpeed;
  for (std::size_t i = segment_ + 1; i + 1 < path_.size(); ++i) {
    const float d = cumulative_[i] - progress_;
    if (d > kPlanHorizon) break;
    if (d < 0) continue;
    // The highest speed now that still brakes to the corner's speed in d metres, v² = vc² + 2ad.
    // For a 3.3 m/s corner 20 m ahead at 2.5 m/s², that is about 10.5 m/s.
    v = std::min(v, std::sqrt(cornerSpeed_[i] * cornerSpeed_[i] + a2 * d));
  }
  // A bend the bus has only just passed still holds it to the bend's speed until the bus is through.
  if (progress_ - cumulative_[segment_] < params_.wheelbase) v = std::min(v, cornerSpeed_[segment_] + 0.5f);

  const float toStop = NextStop() - progress_;
  const float beforeApproach = std::max(0.0f, toStop - params_.approachDistance);
  // The same braking rule, aimed at the approach speed. With the defaults, 30 m before a stop
  // leaves 12 m to slow in, so about 8.3 m/s; within 18 m it is 3 m/s.
  v = std::min(v, std::sqrt(params_.approachSpeed * params_.approachSpeed + a2 * beforeApproach));
  if (NextStop() >= Length() && toStop < 0.5f) v = 0;  // the route is over: stand still

  // With a clear road this stays infinite and sets no limit. An obstacle at 29 m leaves 20 m after
  // the 9 m gap, so 10 m/s; at 9 m or less the target is zero.
  const float free = state.obstacleDistance - params_.obstacleGap;
  if (std::isfinite(free)) v = std::min(v, free <= 0 ? 0.0f : std::sqrt(a2 * free));
  return std::max(0.0f, v);
}

float Route_Follower::Steer(const Drive_State& state, float speed) const {
  engine::Vec2 f{state.forward.x, state.forward.z};
  if (glm::length(f) < 1e-4f) return 0;
  f = glm::normalize(f);
  // Pure pursuit about the rear axle: the arc through the look-ahead point gives the wheel angle.
  const engine::Vec2 rear = engine::Vec2{state.position.x, state.position.z} - f * (0.5f * params_.wheelbase);
  // Looks further ahead as speed rises, for calmer steering: 4 m at rest, about 8.4 m at 13 m/s.
  const float lookAhead = std::clamp(2.5f + 0.45f * std::max(speed, 0.0f), 4.0f, 12.0f);
  const engine::Vec2 target = state.lateralOffset != 0 ? BesideAt(progress_ + lookAhead, state.lateralOffset)
                                                       : PointAt(progress_ + lookAhead);
  const engine::Vec2 to = target - rear;
  // The floor of one metre keeps the wheel angle from blowing up when the target is almost on the
  // axle.
  const float dist = std::max(glm::length(to), 1.0f);
  const engine::Vec2 right{f.y, -f.x};
  // Positive when the target lies to the right, which matches the sign of the steer command.
  const float alpha = std::atan2(glm::dot(to, right), glm::dot(to, f));
  const float wheel = std::atan(2.0f * params_.wheelbase * std::sin(alpha) / dist);
  const float maxSteer = state.maxSteerDegrees > 0 ? state.maxSteerDegrees : params_.maxSteerDegrees;
  // Dividing by the limit at this speed means a smaller limit needs a larger command for the same
  // wheel angle.
  return std::clamp(wheel / glm::radians(maxSteer), -1.0f, 1.0f);
}

Drive_Command Route_Follower::Step(const Drive_State& state, double dt) {
  const engine::Vec2 p{state.position.x, state.position.z};
  // The first step searches the whole route unless Relocate has already placed the bus; later
  // steps use the window.
  Track(p, !located_);
  targetSpeed_ = PlanSpeed(state);

  Drive_Command cmd;
  cmd.steer = Steer(state, state.speed);
  const float error = targetSpeed_ - state.speed;
  if (targetSpeed_ < 0.05f) {
    // Clearing the integral stops throttle built up before the halt from returning when the bus
    // may move again.
    integral_ = 0;
    cmd.brake = 1;
  } else if (error >= 0) {
    // The cap limits how much throttle can build up while the bus is held below its target speed.
    integral_ = std::clamp(integral_ + params_.integralGain * error * static_cast<float>(dt), 0.0f, 0.6f);
    cmd.throttle = std::clamp(params_.speedGain * error + integral_, 0.0f, 1.0f);
  } else {
    // Up to 0.3 m/s too fast, the bus eases off on the shrinking integral alone, so small errors
    // do not flip between throttle and brake.
    integral_ = std::max(0.0f, integral_ + params_.integralGain * error * static_cast<float>(dt));
    if (error < -0.3f)
      cmd.brake = std::clamp(params_.brakeGain * -error, 0.0f, 1.0f);
    else
      cmd.throttle = std::clamp(integral_, 0.0f, 1.0f);
  }
  return cmd;
}

}  // namespace platform::driver
