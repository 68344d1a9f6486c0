#pragma once
// A spinning part (a fan, a windmill's sails, a turbine's rotor): each frame it turns about its own axes
// by `Speed` degrees per second of game time (composed about z, then x, then y), so it stops at time
// scale 0.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class Jet_Engine : public engine::Component {
 public:
  engine::Vec3 Speed{0, 0, 0};  // degrees per second about each local axis

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* thisTransform = nullptr;  // its own object, remembered at scene start
};
