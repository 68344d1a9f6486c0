#pragma once
// The Off-road level controller ("Bus_Game_Offroad"): the City controller's twin over the Off-road
// groups, with the traffic root, the hostess button, the gas-pedal torque and the guard-room nudge.
// The route handler on the bus calls Hostess_Show, Master_Second, Master_Third (starting them on
// itself), and Up_B / Down_B when it enters / leaves a "Guard_Room" volume.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "level/Level_Values.h"
#include "level/offroad/Gameplay_Main_Class.h"

class Offroad_Gameplay : public engine::Component {
 public:
  offroad::Gameplay_Main_Class HA;
  engine::Ref<engine::GameObject> Traffic;  // root of the off-road traffic
  engine::Ref<Offroad_Gameplay> MM_Prefernce;
  bool isProcessing = false;

  static constexpr bool kOffroad = true;
  static constexpr const Level_Values& kValues = kOffroad_Values;  // the mode's waits and values
  // The level index L of this mode (Offroad_No).
  static std::int32_t& Level_Index();

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Level run.
  void Power_Start();
  void On_Start();
  void On_Middel();
  static std::string FormatTime(float seconds);
  void Ads_T();
  void Ads_I();
  void Pause();
  void Resume();
  void Restart();
  engine::Task RS();
  void Home();
  engine::Task Hp();
  void Bus_Levels();
  void Next_Bus_Level();
  engine::Task Next_Loading();
  void C2X_Coin();

  // Stage sequences and cut-scenes.
  engine::Task Master_First();
  void S();
  engine::Task Spi();
  void Master_Skip();
  engine::Task Skip_Stage();
  void Engine_Powerup();
  engine::Task Engine_Power();
  void Camera_Reset();
  void Seatbelt_Lock();
  void Hostess_Show();
  void Hostess_Hide();
  void Hostess();
  engine::Task Master_Second();
  engine::Task Master_Third();

  // Driving controls and dashboard.
  void Steering();
  void Arrow();
  void Tilt();
  void Drive();
  void Reverse();
  void Gear_Indicator();
  void Brake();
  void BrakeO();
  void On_Lght_Button_Click();
  void Left_Indicator_Click();
  void Rigtht_Indicator_Click();
  void OnGasPressed();
  void OnGasReleased();
  void Up_B();
  void Down_B();
  void Idle_Stand();

  // Weather looks.
  void SOn1();
  void SOn();
  void ROn();
  void NOn();

  // Ad-gated actions.
  void Watch_To_Skip_With_Ad();
  void Watch_To_Night_With_Ad();
  void Watch_To_Rain_With_Ad();
  engine::Task CheckAndShowAd(std::function<void()> adAction);
  bool CheckInternetConnection();
  engine::Task ShowNoInternetPanel();
  engine::Task ShowAdNotAvailablePanel();
  void HideAllPanels();
  void Ad_Skip();
  void AD_Night();
  void AD_Rain();
};
