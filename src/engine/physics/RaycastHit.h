#pragma once
// The nearest hit of a ray query.

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;    // the collider's object
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, or nullptr
  Vec3 point{0, 0, 0};             // world space
  Vec3 normal{0, 1, 0};
  float distance = 0;  // from the ray's origin
};

}  // namespace engine
