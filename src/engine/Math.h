#pragma once
// Vector and rotation types used across the engine and the game.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline Quat QuatFromEulerDegrees(const Vec3& degrees) {
  return Quat(glm::radians(degrees));
}
inline constexpr Quat IdentityQuat() {
  return Quat(1, 0, 0, 0);
}

// A rotation whose forward (+Z) axis looks along dir, with `up` kept up (identity for a zero direction;
// a direction along up is given +Z as its up instead).
inline Quat LookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0)) {
  const float len = glm::length(dir);
  if (len < 1e-5f) return IdentityQuat();
  const Vec3 d = dir / len;
  const Vec3 u = std::abs(glm::dot(d, glm::normalize(up))) > 0.999f ? Vec3(0, 0, 1) : up;
  return glm::quatLookAtLH(d, u);
}

// p moved toward target by at most maxStep, landing exactly on it when the step reaches or passes it.
inline Vec3 MoveTowards(const Vec3& p, const Vec3& target, float maxStep) {
  const Vec3 to = target - p;
  const float dist = glm::length(to);
  if (dist <= maxStep || dist == 0.0f) return target;
  return p + to * (maxStep / dist);
}

// Yaw in degrees of a ground direction (0 faces +z, 90 faces +x).
inline float YawOf(Vec2 direction) {
  return glm::degrees(std::atan2(direction.x, direction.y));
}

// Distance from a point to the segment a-b on the ground plane (a degenerate segment is its point).
inline float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace engine
