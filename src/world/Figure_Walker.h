#pragma once
// Walks a figure through its waypoints at a walking pace, after an optional delay, swinging its legs and
// arms as it goes (hips and shoulders swing, knees bend as a leg comes forward, elbows stay a little
// bent). Each time the figure is switched on it starts again from its first waypoint. At the last
// waypoint it stops (standing) or, when it boards a bus, steps out of sight. A figure that stands may
// beckon: its right arm waves people toward it now and then.
//
// Waypoints are in world space, or in the frame of the figure's parent (a hostess stepping out of a bus
// that may stand anywhere).

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class Figure_Walker : public engine::Component {
 public:
  std::vector<engine::Vec3> waypoints;  // at least one
  bool localWaypoints = false;          // in the parent's frame rather than the world's
  float speed = 1.4f;                   // metres per second
  double delay = 0;                     // seconds standing before the first step
  bool hideAtEnd = false;               // boarding: gone once through the door
  bool beckon = false;                  // standing, the right arm waves now and then
  // Limbs swung about their hips, shoulders, knees and elbows (each optional).
  engine::Ref<engine::GameObject> leftLeg, rightLeg, leftArm, rightArm;
  engine::Ref<engine::GameObject> leftKnee, rightKnee, leftElbow, rightElbow;

  void OnEnable() override;
  void Update() override;

  bool Arrived() const { return arrived_; }

 private:
  void Begin();
  engine::Vec3 Where() const;
  void PlaceAt(const engine::Vec3& position, const engine::Vec3& heading);
  void Swing(float phase, float amount);
  void Stand();

  double clock_ = 0;
  std::size_t next_ = 1;
  float stride_ = 0;
  bool arrived_ = false;
  bool hidden_ = false;
  bool restart_ = true;
};
