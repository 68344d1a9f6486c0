#pragma once
// The City level controller ("Bus_GamePlay_City"). It places the selected bus at the level's start,
// paces the run with its timed sequences (opening, engine start, en-route, middle and closing
// cut-scenes), keeps the heads-up display, serves the pause/restart/home/next-level buttons, the
// dashboard, the weather looks and the ad-gated actions. Its groups (HA) are filled by the scene; the
// route handler on the bus reads them and calls Hostess_Show, People_Revolve_ES, Master_Second,
// Master_Third and Level_1_Part_1 ... Level_4_Part_1 (starting those sequences on itself).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "level/Gameplay_Main_Class.h"
#include "level/Level_Values.h"

class Weather_Change_And_Gameplay : public engine::Component {
 public:
  Gameplay_Main_Class HA;
  engine::Ref<Weather_Change_And_Gameplay> MM_Prefernce;  // where ad-gated rewards run
  bool isProcessing = false;                              // an ad-gated check is running

  static constexpr bool kOffroad = false;
  static constexpr const Level_Values& kValues = kCity_Values;  // the mode's waits and values
  // The level index L of this mode (Level_No).
  static std::int32_t& Level_Index();

  // Engine hooks: scene start runs Power_Start; activation shows the environment; each frame keeps the
  // play time, the route handler's camera hook and the coin display.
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
  void People_Revolve_LS();
  void People_Revolve_ES();
  engine::Task Level_1_Part_1();
  engine::Task Level_2_Part_1();
  engine::Task Level_3_Part_1();
  engine::Task Level_4_Part_1();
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
