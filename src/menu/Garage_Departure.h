#pragma once
// A garage bus driving off the stage. The menu hides a bus's stage object the moment it departs, so the
// drive-out is played by a double of the bus: while the bus animator's depart parameter is set and its
// move has not ended, the double is shown (the animator moves it off the stage); otherwise it is hidden,
// so it never shows while it slides back for the next departure.

#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Garage_Departure : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string parameter = "Depart";
  engine::Ref<engine::GameObject> departing;  // the double

  void Update() override;
};
