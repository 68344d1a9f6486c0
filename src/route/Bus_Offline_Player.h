#pragma once
// The City route handler on each bus. The handler of the selected bus reacts to the tagged volumes
// along the route: it stops the bus at the middle and the end stop (black-out, stop pose, door button),
// pays coins at checkpoints and at the end stop, raises and lowers the guard post, starts the level's
// en-route cut-scenes and plays the spoken direction hints. Its door buttons start the passenger
// sequences together with the level controller's stage sequence of that stop.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "route/Person_Out.h"

class Weather_Change_And_Gameplay;
namespace platform {
class CameraRig;
}

class Bus_Offline_Player : public engine::Component {
 public:
  engine::Ref<platform::CameraRig> RC;  // read for its view mode
  engine::Ref<Weather_Change_And_Gameplay> FHNS;
  Person_Out PBDD;
  engine::Ref<engine::GameObject> Dummy0;  // shown only in the third-person chase view

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Button_Ui();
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
  using Level = Weather_Change_And_Gameplay;

  void Start_Cut_Scene(engine::Ref<engine::GameObject>& marker,
                       engine::Task (Weather_Change_And_Gameplay::*cutScene)());
};
