#pragma once
// The splash and profile scene's controller (scene index 1). A splash-path instance plays the logo,
// the title card, the engine start-up and the loading card, shows the profile panel and then either
// goes straight to loading the menu (a profile is stored) or fills the form; saving stores the profile
// and loads the menu behind the loading panel and an interstitial. `Stage` is the instance that owns
// the loading panel and runs the final load; it may be this one.
//
// Scene bindings: Bus_Engine_Roar and Start_Splash (animation events of the scene), Select_Avatar(i)
// and Select_Country(i) (the choice buttons), OnInputChanged (the fields' change events),
// Pic_Avatar_Gender (the save button) and Procedure (fills the licence card).

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "menu/Audio_Elements.h"
#include "menu/License_Bus_UI.h"
#include "menu/Loading_UI.h"
#include "menu/Profile_Bus_UI.h"
#include "menu/Scene_Settings.h"

class Bus_Offline_Profile : public engine::Component {
 public:
  engine::Ref<Bus_Offline_Profile> Stage;
  std::optional<Loading_UI> L_Ui;
  Scene_Settings Scene_S;
  Audio_Elements Audio_E;
  std::optional<License_Bus_UI> L_B_UI;
  std::optional<Profile_Bus_UI> P_B_Ui;
  std::int32_t Character_Index = 0;
  std::int32_t Country_Index = 0;
  engine::Ref<engine::GameObject> Previous_Country_Child;
  engine::Ref<engine::GameObject> Previous_Avatar_Child;

  // The first frame runs StartupFlow.
  void Start() override;

  // Called from the scene.
  void Bus_Engine_Roar();
  void Start_Splash();
  void Select_Avatar(int index);
  void Select_Country(int index);
  void OnInputChanged();
  void Pic_Avatar_Gender();
  void Procedure();

  // Timed sequences (scaled game time).
  engine::Task StartupFlow();
  engine::Task Splash_Plot();
  engine::Task BER();
  engine::Task Main_Menu();

  bool IsProfileSaved() const;
  void LoadProfile();
  bool ValidateInput();
  void All();
  void Ads_Start();
  void Play_Button_Sound();
  void Play_Selected_Sound();
};
