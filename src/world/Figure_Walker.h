#pragma once
// Walks a figure through its waypoints at a walking pace, after an optional delay, swinging its legs and
// arms as it goes. Each time the figure is switched on it starts again from its first waypoint. At the
// last waypoint it stops (standing) or, when it boards a bus, steps out of sight.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class Figure_Walker : public engine::Component {
 public:
  std::vector<engine::Vec3> waypoints;  // world space, at least one
  float speed = 1.4f;                   // metres per second
  double delay = 0;                     // seconds standing before the first step
  bool hideAtEnd = false;               // boarding: gone once through the door
  // Limbs swung about their hips and shoulders (optional).
  engine::Ref<engine::GameObject> leftLeg, rightLeg, leftArm, rightArm;

  void OnEnable() override;
  void Update() override;

  bool Arrived() const { return arrived_; }

 private:
  void Begin();
  void PlaceAt(const engine::Vec3& position, const engine::Vec3& heading);
  void Swing(float angleDegrees);

  double clock_ = 0;
  std::size_t next_ = 1;
  float stride_ = 0;
  bool arrived_ = false;
  bool hidden_ = false;
  bool restart_ = true;
};
