#pragma once
// The Off-road route handler: the City handler's twin for the Off-road scene. The bus is frozen
// (kinematic) on arrival at a stop until its black-out ends, guard rooms nudge the bus's wheel post
// through the level controller, and there are no checkpoints, no en-route cut-scenes and a single face
// for the middle-stop door button.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "route/offroad/Person_Out.h"

class Offroad_Gameplay;
namespace platform {
class CameraRig;
}

class Offroad_Player : public engine::Component {
 public:
  engine::Ref<platform::CameraRig> RC;
  engine::Ref<Offroad_Gameplay> FHNS;
  offroad::Person_Out PBDD;
  engine::Ref<engine::GameObject> Dummy0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Door_On_Middel();
  void Door_On_End();
  void Camera_Set();

  engine::Task Black_Screen_Midd();
  engine::Task Black_Screen_End();
  engine::Task Middel();
  engine::Task End();
  engine::Task RGIK();
  engine::Task Middel_Hostess();
  engine::Task End_Hostess();

 private:
  template <class>
  friend struct Stop_Steps;
  using Level = Offroad_Gameplay;
};
