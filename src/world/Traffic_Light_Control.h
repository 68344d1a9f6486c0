#pragma once
// One traffic light: it switches its three lamp objects through red, yellow and green while it is
// active. It only switches objects; what the lamps carry (a glow, a stop line that traffic sees) acts
// on the traffic. Each activation starts a new cycle whose first phase finishes the colour left showing
// (the first lamp found on, in the order red, yellow, green; none on: red at once), then repeats
// red → yellow → green without end. There is no yellow between green and red. Waits are in scaled game
// time, so the light stands still at time scale 0.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

class Traffic_Light_Control : public engine::Component {
 public:
  Traffic_Light_Control();

  engine::Ref<engine::GameObject> Red;
  engine::Ref<engine::GameObject> Yellow;
  engine::Ref<engine::GameObject> Green;
  float redDuration = 1.5f;     // seconds of red
  float yellowDuration = 1.5f;  // seconds of yellow
  float greenDuration = 10;     // seconds of green

  void OnEnable() override;
  void OnDisable() override;

  // Every lamp switch goes through here; a missing lamp is skipped.
  void SetActiveState(engine::GameObject* obj, bool state);
  engine::Task TrafficLightSequence();

 private:
  void Show(bool red, bool yellow, bool green);

  engine::SequenceId cycle_ = engine::kNoSequence;
};
