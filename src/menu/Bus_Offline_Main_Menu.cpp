/*
 * Runs the menu scene through button handlers and timed sequences that show and hide panels. Start
 * plays the intro, which ends by itself or through the rewarded skip; both ways pass
 * Start_loading, which fills in the coins and the profile and opens the reward panel. From there
 * the buttons lead to the main, mode and level panels until a level scene loads. The chosen bus
 * and level are kept in Cross_Scene_Selection. Skip_Menu stops every sequence at once, so state
 * that a sequence would undo after a wait needs its clean-up in Settle_Stopped_Sequences.
 */
#include "menu/Bus_Offline_Main_Menu.h"

#include <fmt/format.h>

#include <cctype>
#include <string>
#include <string_view>

#include "ads/Ad_Gate.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "menu/Menu_Steps.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"

using engine::GameObject;
using engine::Ref;
using engine::RefArray;
using menu_steps::Show;

namespace {

// The menu's web addresses. The store's details page is followed by the app's package identifier.
constexpr std::string_view kPrivacyPolicy = "https://busline.games/privacy";
constexpr std::string_view kDeveloperPage = "https://play.google.com/store/apps/dev?id=busline.games";
constexpr std::string_view kOtherGame = "https://play.google.com/store/apps/details?id=games.busline.coach";
constexpr std::string_view kStoreDetails = "https://play.google.com/store/apps/details?id=";

// The two waits follow each other, so an intro left alone shows the skip button at 4 and ends at 4
// + 26 = 30.
constexpr double kCutSceneBeforeSkip = 4;  // the skip button shows this far into the intro
constexpr double kCutSceneAfterSkip = 26;  // and the intro ends this much later
constexpr double kLoadingHalf = 2;         // each half of a loading panel
constexpr double kLevelLoad = 3;           // a level button's loading panel before the level loads

// The package identifier comes from the device: anything but the characters of an identifier is
// percent-encoded, so it cannot change what the address asks for.
std::string Encoded_Identifier(std::string_view id) {
  std::string out;
  for (const char c : id) {
    // The cast matters for bytes above 127: a negative char passed to isalnum is undefined. A
    // space (0x20) comes out as %20 and a tab (0x09) as %09, padded to two digits.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '_' || c == '-')
      out += c;
    else
      out += fmt::format("%{:02X}", u);
  }
  return out;
}

// Level N+1 opens once level N is completed: its button takes taps, shows its open mark and drops its
// lock; level N shows its completed mark. Button 0's open state and the others' locks come from the
// scene: this only opens.
void Open_Levels(engine::Store& store, const RefArray<GameObject>& buttons, std::string_view prefix) {
  // The loop has to go upwards. With levels 0 and 1 completed, step 0 shows child 0 of button 1
  // and step 1 hides it again in favour of child 2; downwards, button 1 would end with both marks
  // shown.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const long long index = static_cast<long long>(i);
    if (store.GetInt(Stored_Keys::Numbered(prefix, static_cast<int>(i)), 0) != 1) continue;
    if (GameObject* next = buttons.try_at(index + 1)) {
      menu_steps::ButtonOf(*next).interactable = true;
      menu_steps::ChildAt(*next, 0).SetActive(true);
      menu_steps::ChildAt(*next, 1).SetActive(false);
    }
    GameObject& done = buttons.at(index);
    menu_steps::ChildAt(done, 0).SetActive(false);
    menu_steps::ChildAt(done, 2).SetActive(true);
  }
}

// A level button is bound with its level index; anything else is a binding fault of the scene.
bool Level_Index_Ok(const engine::Component& menu, int no) {
  if (no >= 0 && no <= 4) return true;
  engine::Log::Errorf("{}: level button bound to {}, not a level 0-4; ignored", menu.Describe(), no);
  return false;
}

}  // namespace

void Bus_Offline_Main_Menu::Start() {
  StartSequence(Buses_Show());
}

// Gives a reference into Cross_Scene_Selection, so assigning to Choice() changes the shared value
// itself.
std::int32_t& Bus_Offline_Main_Menu::Choice() {
  return Cross_Scene_Selection::Of(GetWorld()).B_Choice;
}

void Bus_Offline_Main_Menu::Click() {
  menu_steps::Play(BSDC.Bus_Main_Audio_Flow.Button_Sound);
}

// ---- start-up ----------------------------------------------------------------------------------------

engine::Task Bus_Offline_Main_Menu::Buses_Show() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  Ads_T();
  menu_steps::Play(BSDC.Bus_Main_Audio_Flow.Main_Menu_Overall_Music);
  engine::AudioListener::SetVolume(GetWorld(), 1);
  GetWorld().device().SetKeepScreenAwake(true);
  Camera_Orbit(false);
  Camera_Home();
  Show(garage.Garage, true);
  // Every visit starts on bus 0: the selection and the stored "Vehicle_No" (flushed at the loading).
  Choice() = 0;
  GetWorld().store().SetInt(Stored_Keys::Vehicle_No, 0);
  garage.Bus_Lights.at(0).SetActive(true);
  es.Black_Screen->SetEnabled(false);
  Show(es.BTimeLine, true);
  // Skip_Menu can stop the sequence in either wait; nothing below then runs, and Intialization is
  // not reached.
  co_await engine::WaitGame(kCutSceneBeforeSkip);
  Show(es.Skip_M, true);
  co_await engine::WaitGame(kCutSceneAfterSkip);
  Show(es.Skip_M, false);
  Show(es.BTimeLine, false);
  Intialization();
}

void Bus_Offline_Main_Menu::Intialization() {
  StartSequence(Start_loading());
}

engine::Task Bus_Offline_Main_Menu::Start_loading() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  Show(es.Overall_Panel_Loading, true);
  // Two halves of 2 keep the panel up for 4, as long as Loading_Break does, but with no
  // interstitial in between.
  co_await engine::WaitGame(kLoadingHalf);
  co_await engine::WaitGame(kLoadingHalf);
  Show(es.Overall_Panel_Loading, false);
  // No wait separates the steps from here on, so the panel, the coins and the profile change in
  // the same frame. Missing coins read as 0.
  Go_To_Reward_Panel();
  es.Coins->text = std::to_string(GetWorld().store().GetInt(Stored_Keys::Bus_Coins, 0));
  Bus_Offline();
}

void Bus_Offline_Main_Menu::Go_To_Reward_Panel() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  es.Black_Screen->SetEnabled(true);
  Show(es.Reward_Panel, true);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, false);
  // Main_Panel is switched on already, because Go_To_Main_Panel later shows Main_Menu_Panel
  // without touching it.
  Show(BSDC.Bus_Main_Menu.Main_Panel, true);
}

void Bus_Offline_Main_Menu::Skip_With_Ad() {
  Click();
  ad_gate::Watch_With_Ad(*this, &Bus_Offline_Main_Menu::AD_Skip);
}

// The way to a skip is Skip_With_Ad, the ad gate, this method, the rewarded ad and then Skip_Menu.
// If Ads gives no controller, no ad is asked for and the intro runs on.
void Bus_Offline_Main_Menu::AD_Skip() {
  if (AdsController* ads = menu_steps::Ads(*this, "the rewarded skip"))
    ads->ShowRewardedAd_Admob(ad_gate::Bound_To(*this, &Bus_Offline_Main_Menu::Skip_Menu));
}

void Bus_Offline_Main_Menu::Skip_Menu() {
  // The reward may come after the intro ended: the loading then starts over.
  StopAllSequences();
  // Comes between the stop and the new loading: the loading starts last because the stop would end
  // it too, and it finds no gate, notice or bus transition half done.
  Settle_Stopped_Sequences();
  Show(BSDC.Extra_Special_Things.Skip_M, false);
  Show(BSDC.Extra_Special_Things.BTimeLine, false);
  StartSequence(Start_loading());
}

void Bus_Offline_Main_Menu::Settle_Stopped_Sequences() {
  // A gate run that was stopped would keep every later gated tap dropped, a notice would stay up, and a
  // bus transition would leave the arrows dead: each is put where its sequence would have left it.
  isProcessing = false;
  HideAllPanels();
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  for (const Ref<GameObject>& notice : {garage.Sucessful_Panel, garage.Unsucessful_Panel})
    if (GameObject* o = notice.TryGet()) o->SetActive(false);
  if (IsAnimating) {
    // An index with no light is passed over, and the bus display and the flag are still put right.
    if (GameObject* light = garage.Bus_Lights.try_at(Choice())) light->SetActive(true);
    UpdateBusUI();
    IsAnimating = false;
  }
}

void Bus_Offline_Main_Menu::CB_Return() {
  Click();
  StartSequence(Go_To_Main_Panel());
}

// Gives a panel change its loading screen: the interstitial is asked for at 2, the panel goes at
// 4, and callers await this before they swap their own panels.
engine::Task Bus_Offline_Main_Menu::Loading_Break() {
  Show(BSDC.Extra_Special_Things.Overall_Panel_Loading, true);
  co_await engine::WaitGame(kLoadingHalf);
  Ads_MI();
  co_await engine::WaitGame(kLoadingHalf);
  Show(BSDC.Extra_Special_Things.Overall_Panel_Loading, false);
}

engine::Task Bus_Offline_Main_Menu::Go_To_Main_Panel() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  co_await Loading_Break();
  Show(es.BU, true);
  es.Black_Screen->SetEnabled(false);
  Show(es.Reward_Panel, false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, true);
  InitializeBuses();
}

void Bus_Offline_Main_Menu::LoadProfile() {
  Bus_Profile& profile = BSDC.Bus_Main_Profile;
  engine::Store& store = GetWorld().store();
  if (store.HasKey(Stored_Keys::Avatar_Pic)) {
    const std::int32_t avatar = store.GetInt(Stored_Keys::Avatar_Pic, 0);
    // With six avatars 0 to 5 are accepted; -1 and 6 are logged and change nothing.
    if (avatar >= 0 && static_cast<std::size_t>(avatar) < profile.Avatar_Pic.size())
      profile.User_Image->sprite = profile.Avatar_Pic[static_cast<std::size_t>(avatar)];
    else
      engine::Log::Errorf("{}: stored Avatar_Pic {} is not one of the {} avatars; the picture stays",
                          Describe(), avatar, profile.Avatar_Pic.size());
  }
  if (store.HasKey(Stored_Keys::User_Name)) profile.User_Name->text = store.GetString(Stored_Keys::User_Name);
  if (store.HasKey(Stored_Keys::Userage)) profile.User_Age->text = store.GetString(Stored_Keys::Userage);
  UnlockLevels_City();
  UnlockLevels_Offroad();
}

void Bus_Offline_Main_Menu::UnlockLevels_City() {
  Open_Levels(GetWorld().store(), BSDC.Bus_Main_Levels.UnLockbtn_City, Stored_Keys::UnlockLevel_City);
}

// Each mode has its own buttons and key prefix, so levels completed in the City open nothing here.
void Bus_Offline_Main_Menu::UnlockLevels_Offroad() {
  Open_Levels(GetWorld().store(), BSDC.Bus_Main_Levels.UnLockbtn_Offroad, Stored_Keys::UnlockLevel_Offroad);
}

void Bus_Offline_Main_Menu::Bus_Offline() {
  LoadProfile();
  engine::Store& store = GetWorld().store();
  store.SetInt(Stored_Keys::Vehicle_No, 0);
  // Buses_Show only sets the value; without this flush it could be lost if the app were killed
  // before a later one.
  store.Flush();
}

// ---- navigation --------------------------------------------------------------------------------------

void Bus_Offline_Main_Menu::City_Mode() {
  Click();
  StartSequence(Mode_Set());
}

engine::Task Bus_Offline_Main_Menu::Mode_Set() {
  BSDC.Extra_Special_Things.Black_Screen->SetEnabled(true);
  co_await Loading_Break();
  Show(BSDC.Bus_Main_Garage.Garage_Panel, false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, false);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, true);
  Show(BSDC.Bus_Main_Mode.Main_Mode, true);
}

// Goes back to the garage panel at once, without a loading break. Main_Menu_Panel stays hidden, as
// Mode_Set left it.
void Bus_Offline_Main_Menu::City_Mode_Back() {
  Click();
  BSDC.Extra_Special_Things.Black_Screen->SetEnabled(false);
  Show(BSDC.Bus_Main_Menu.Main_Panel, true);
  Show(BSDC.Bus_Main_Garage.Garage_Panel, true);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, false);
  Show(BSDC.Bus_Main_Mode.Main_Mode, false);
}

// Only Mode_Panel is hidden and Main_Mode stays on, so the way back needs just the one panel shown
// again.
void Bus_Offline_Main_Menu::Level_Select_City() {
  Click();
  Show(BSDC.Bus_Main_Levels.City_Panel, true);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, false);
}

void Bus_Offline_Main_Menu::Level_Select_Offroad() {
  Click();
  Show(BSDC.Bus_Main_Levels.Offroad_Panel, true);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, false);
}

void Bus_Offline_Main_Menu::Level_Select_Back() {
  Click();
  Show(BSDC.Bus_Main_Levels.City_Panel, false);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, true);
}

void Bus_Offline_Main_Menu::Level_Select_Back_Offroad() {
  Click();
  Show(BSDC.Bus_Main_Levels.Offroad_Panel, false);
  Show(BSDC.Bus_Main_Mode.Mode_Panel, true);
}

void Bus_Offline_Main_Menu::Bus_Level(int No) {
  Click();
  // A bad index ends here with the click already played, but with no selection, panel or sequence
  // changed.
  if (!Level_Index_Ok(*this, No)) return;
  // Set before the load, because the City level takes its level index from here.
  Cross_Scene_Selection::Of(GetWorld()).Level_No = No;
  Show(BSDC.Bus_Main_Levels.City_Panel, false);
  Show(BSDC.Extra_Special_Things.Overall_Panel_Loading, true);
  StartSequence(Load_City());
}

// The interstitial is asked for first and the scene loads 3 later, whether or not an ad was shown.
engine::Task Bus_Offline_Main_Menu::Load_City() {
  Ads_MI();
  co_await engine::WaitGame(kLevelLoad);
  GetWorld().scenes().LoadScene(Scene_List::City);
}

void Bus_Offline_Main_Menu::Bus_Offroad_Level(int No) {
  Click();
  if (!Level_Index_Ok(*this, No)) return;
  Cross_Scene_Selection::Of(GetWorld()).Offroad_No = No;
  Show(BSDC.Bus_Main_Levels.Offroad_Panel, false);
  Show(BSDC.Extra_Special_Things.Overall_Panel_Loading, true);
  StartSequence(Load_Offroad());
}

engine::Task Bus_Offline_Main_Menu::Load_Offroad() {
  Ads_MI();
  co_await engine::WaitGame(kLevelLoad);
  GetWorld().scenes().LoadScene(Scene_List::Offroad);
}

// ---- links -------------------------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Privacy_Policy() {
  Click();
  GetWorld().device().OpenUrl(kPrivacyPolicy);
}

void Bus_Offline_Main_Menu::More_Game() {
  Click();
  GetWorld().device().OpenUrl(kDeveloperPage);
}

void Bus_Offline_Main_Menu::First_Ad() {
  Click();
  GetWorld().device().OpenUrl(kOtherGame);
}

// Opens the running app's own store page. The identifier comes from the device, so the address is
// put together at each tap.
void Bus_Offline_Main_Menu::Terms_Of_Service() {
  Click();
  engine::Device& device = GetWorld().device();
  device.OpenUrl(std::string(kStoreDetails) + Encoded_Identifier(device.PackageId()));
}

// ---- exit --------------------------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Exit() {
  Click();
  BSDC.Extra_Special_Things.Black_Screen->SetEnabled(true);
  Show(BSDC.Bus_Main_Exit.Exit_Panel, true);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, false);
}

void Bus_Offline_Main_Menu::Exit_Yes() {
  Click();
  GetWorld().device().Quit();
}

void Bus_Offline_Main_Menu::Exit_No() {
  Click();
  StartSequence(Exit_Loading());
}

engine::Task Bus_Offline_Main_Menu::Exit_Loading() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  es.Black_Screen->SetEnabled(false);
  co_await Loading_Break();
  // Switched off again because City_Mode or Exit, if tapped during the wait, turns it on.
  es.Black_Screen->SetEnabled(false);
  Show(BSDC.Bus_Main_Exit.Exit_Panel, false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, true);
}

// ---- ads and the ad gate -----------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Ads_T() {
  if (AdsController* ads = menu_steps::Ads(*this, "banners 0 and 1")) {
    ads->ShowBannerAd_Admob(0);
    ads->ShowBannerAd_Admob(1);
  }
}

void Bus_Offline_Main_Menu::Ads_MI() {
  if (AdsController* ads = menu_steps::Ads(*this, "the interstitial")) ads->ShowInterstitialAd_Admob();
}

// Not a coroutine itself: it hands on the shared gate's task for the caller to start or await, as
// the two notice methods below do with theirs.
engine::Task Bus_Offline_Main_Menu::CheckAndShowAd(std::function<void()> adAction) {
  return ad_gate::CheckAndShowAd(engine::Target(*this), std::move(adAction));
}

bool Bus_Offline_Main_Menu::CheckInternetConnection() {
  return ad_gate::CheckInternetConnection(GetWorld());
}

engine::Task Bus_Offline_Main_Menu::ShowNoInternetPanel() {
  return ad_gate::Show_Panel_For(BSDC.IC, BSDC.IC.No_Internet_Panel);
}

engine::Task Bus_Offline_Main_Menu::ShowAdNotAvailablePanel() {
  return ad_gate::Show_Panel_For(BSDC.IC, BSDC.IC.AdNotAvailablePanel);
}

// Settle_Stopped_Sequences needs this for a notice whose own sequence was stopped before it could
// hide it.
void Bus_Offline_Main_Menu::HideAllPanels() {
  ad_gate::HideAllPanels(BSDC.IC);
}
