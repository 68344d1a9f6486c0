#pragma once
// Vector and rotation types used across the engine and the game.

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

}  // namespace engine
