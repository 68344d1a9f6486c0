#pragma once
// The camera's view volume as six planes taken from its view-projection matrix, for skipping meshes
// that cannot reach the screen. Meshes are tested by a bounding sphere: a primitive mesh fits the unit
// box around its origin, so its sphere follows from its model matrix alone.

#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace window {

class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& viewProj) {
    const glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj as columns
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  }

  // False only when the sphere lies wholly outside one of the planes.
  bool Touches(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

  // The bounding sphere of a unit-box mesh drawn with this model matrix.
  static float UnitBoxRadius(const glm::mat4& model) {
    const float squared = glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
    return 0.5f * std::sqrt(squared);
  }

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace window
