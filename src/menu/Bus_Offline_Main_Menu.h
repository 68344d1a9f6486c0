#pragma once
// The menu scene's controller ("Bus_Offline_Menu"). Its first frame plays the intro over the garage
// (skippable through a rewarded ad), then the loading panel, the daily reward and the main menu with
// the profile and the garage; from there the settings, the exit dialog, the web links and the mode
// panel, whose City and Off-road lists open level by level as levels are completed, and a level button
// loads the level with the bus on the garage stage. It owns the cross-scene selection: the three
// integers live in the World's game state, and the names here are the menu's handles on them.
//
// Every operation is bound to a button of the scene or run by the controller's own timed sequences,
// which wait in scaled game time. The scene fills BSDC; MM_Prefernce is where ad rewards run
// (normally this same controller).

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "menu/Bus_System_Data.h"
#include "state/Cross_Scene_Selection.h"

class Bus_Offline_Main_Menu : public engine::Component {
 public:
  bool IsAnimating = false;                                                 // a garage bus transition runs
  static constexpr const auto& Level_No = Cross_Scene_Selection::Level_No;  // City level 0-4
  static constexpr const auto& Offroad_No = Cross_Scene_Selection::Offroad_No;  // Off-road level 0-4
  static constexpr const auto& B_Choice = Cross_Scene_Selection::B_Choice;      // bus 0-4
  float rotateSpeed = 0;                            // a scene value no operation reads
  engine::Ref<Bus_Offline_Main_Menu> MM_Prefernce;  // where the ad gate's actions run
  bool isProcessing = false;                        // an ad-gate run is in progress
  Bus_System_Data BSDC;

  // The first frame starts Buses_Show.
  void Start() override;

  // ---- start-up (Bus_Offline_Main_Menu.cpp)
  engine::Task Buses_Show();
  void Intialization();
  engine::Task Start_loading();
  void Go_To_Reward_Panel();
  void Skip_With_Ad();
  void AD_Skip();
  void Skip_Menu();
  void CB_Return();
  engine::Task Go_To_Main_Panel();
  void LoadProfile();
  void UnlockLevels_City();
  void UnlockLevels_Offroad();
  void Bus_Offline();

  // ---- navigation
  void City_Mode();
  engine::Task Mode_Set();
  void City_Mode_Back();
  void Level_Select_City();
  void Level_Select_Offroad();
  void Level_Select_Back();
  void Level_Select_Back_Offroad();
  void Bus_Level(int No);
  engine::Task Load_City();
  void Bus_Offroad_Level(int No);
  engine::Task Load_Offroad();

  // ---- links: the privacy policy, the maker's page on the store, another of the maker's games, and
  // this game's own store details page
  void Privacy_Policy();
  void More_Game();
  void First_Ad();
  void Terms_Of_Service();

  // ---- exit
  void Exit();
  void Exit_Yes();
  void Exit_No();
  engine::Task Exit_Loading();

  // ---- ads and the ad gate
  void Ads_T();
  void Ads_MI();
  engine::Task CheckAndShowAd(std::function<void()> adAction);
  bool CheckInternetConnection();
  engine::Task ShowNoInternetPanel();
  engine::Task ShowAdNotAvailablePanel();
  void HideAllPanels();

  // ---- garage (Bus_Offline_Main_Menu_Garage.cpp)
  void Garage_Move();
  void Garage_Back();
  void Left();
  void Right();
  void AttemptPurchase();
  void Future_Update();
  void Watch_To_Unlock_Bus_With_Ad();
  void ADs();
  void Watch_To_Unlock();
  void InitializeBuses();
  void UpdateBusUI();
  void UpdateArrowButtonsInteractability();
  engine::Task AnimateBusTransition(int newIndex);
  engine::Task ShowPurchaseResult(bool success);
  engine::Task SU_Panel();
  engine::Task UNS_Panel();

  // ---- settings (Bus_Offline_Main_Menu_Settings.cpp)
  void Setting();
  void Steering_Wheel();
  void Arrow();
  void Tilt();
  void Setting_Save();
  engine::Task Save_Loading();

  // The click every button handler plays first.
  void Click();

 private:
  // The loading panel for 2 s, an interstitial, 2 s more: the break between two panels.
  engine::Task Loading_Break();
  // A purchase notice for 2 s.
  engine::Task Notice(engine::Ref<engine::GameObject> notice);
  // Whether bus `index` is owned ("Vehicle_No" followed by the index holds 1).
  bool Owned(int index) const;
  bool Purchase();
  void Camera_Orbit(bool on);
  void Camera_Home();
  // Skip_Menu stops every sequence; what a stopped one left half-done is settled here.
  void Settle_Stopped_Sequences();
  std::int32_t& Choice();
};
