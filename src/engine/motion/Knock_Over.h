#pragma once
// A prop that a moving body knocks over (a lamp post a bus runs into): the prop's trigger collider sees
// a rigid body come in faster than minSpeed, and the prop tips away from that body about its foot (its
// own origin) over fallTime seconds of game time, until it lies fallDegrees from upright, and stays
// down. What stands apart from the prop but belongs to it (the lamp's night glow) falls with it. A
// body that only leans on it (a parked car) does not knock it, and a prop that is down is never knocked
// again.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

class Knock_Over : public Component {
 public:
  float fallTime = 0.7f;
  float fallDegrees = 82;
  float minSpeed = 0.5f;  // m/s
  std::vector<Ref<GameObject>> alsoFalls;

  bool Falling() const { return falling_; }
  bool Down() const { return falling_ && elapsed_ >= fallTime; }
  // Knocks it over away from a point (what the trigger does with the body it met).
  void Knock_Away_From(const Vec3& point);

  void OnTriggerEnter(Collider& other) override;
  void Update() override;

 private:
  struct Start {
    Ref<GameObject> object;
    Vec3 position;
    Quat rotation;
  };
  void Pose(float angle);

  bool falling_ = false;
  double elapsed_ = 0;
  Vec3 foot_{0, 0, 0};
  Vec3 axis_{1, 0, 0};
  std::vector<Start> starts_;
};

}  // namespace engine
