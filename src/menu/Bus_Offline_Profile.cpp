#include "menu/Bus_Offline_Profile.h"

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Toggle.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"

using engine::GameObject;
using engine::Ref;
using engine::RefArray;
using engine::ui::Image;
using engine::ui::Toggle;

namespace {

void Play(const Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.TryGet()) s->Play();
}

// The choice image's sprite in the preview, when the index is one of the choices and the preview is set.
void ShowChoice(const RefArray<Image>& choices, std::int32_t index, const Ref<Image>& preview) {
  Image* choice = choices.try_at(index);
  if (choice && preview) preview->sprite = choice->sprite;
}

// A new choice: its sprite in the preview, the previous choice's marker hidden and this one's (the
// choice image's first child) shown and remembered. Choosing the same one again hides and re-shows
// its own marker, so it stays shown.
void Choose(const RefArray<Image>& choices, int index, std::int32_t& chosen, const Ref<Image>& preview,
            Ref<GameObject>& previousMarker) {
  if (index < 0 || choices.empty() || static_cast<std::size_t>(index) >= choices.size()) return;
  chosen = index;
  Image& choice = choices.at(index);
  if (preview) preview->sprite = choice.sprite;
  if (GameObject* previous = previousMarker.TryGet()) previous->SetActive(false);
  if (GameObject* marker = choice.Object().Child(0)) {
    marker->SetActive(true);
    previousMarker.Set(marker);
  }
}

// A record the scene must have filled for this step; without it the step ends with the engine's
// missing-reference line naming the record.
template <class T>
T& Needed(std::optional<T>& record, const char* field) {
  if (!record) throw engine::MissingReference(std::string("missing reference: ") + field);
  return *record;
}

bool ShowsSprite(const Ref<Image>& image) {
  return image && image->sprite != nullptr;
}

}  // namespace

void Bus_Offline_Profile::Start() {
  StartSequence(StartupFlow());
}

// ---- start-up ----------------------------------------------------------------------------------------

engine::Task Bus_Offline_Profile::StartupFlow() {
  GetWorld().device().SetKeepScreenAwake(true);
  if (Scene_S.Main_Menu)
    co_await Splash_Plot();
  else if (Scene_S.Real_Main_Menu)
    co_await Main_Menu();
}

engine::Task Bus_Offline_Profile::Splash_Plot() {
  Needed(L_Ui, "L_Ui").Splash_1->SetActive(true);
  co_await engine::WaitGame(4);
  Needed(L_Ui, "L_Ui").Splash_1->SetActive(false);
  Needed(L_Ui, "L_Ui").Splash_2->SetActive(true);
}

void Bus_Offline_Profile::Bus_Engine_Roar() {
  StartSequence(BER());
}

engine::Task Bus_Offline_Profile::BER() {
  Loading_UI& ui = Needed(L_Ui, "L_Ui");
  // The start-up animator and the engine sounds only dress the splash: without them it goes on.
  if (engine::Animator* engine = ui.Engine_S.TryGet()) engine->SetBool("Start_Up", true);
  Play(Audio_E.Engine_Start);
  co_await engine::WaitGame(2);
  Play(Audio_E.Engine_Idle);
  co_await engine::WaitGame(3);
  ui.Splash_2->SetActive(false);
  ui.Splash_3->SetActive(true);
  co_await engine::WaitGame(4);
  ui.Splash_3->SetActive(false);
  if (engine::AudioSource* idle = Audio_E.Engine_Idle.TryGet()) idle->Stop();
  Ads_Start();
  ui.Pofile->SetActive(true);
}

void Bus_Offline_Profile::Ads_Start() {
  // The facade lives on the boot scene's kept services; a scene built without them has no ads to ask.
  AdsController* ads = AdsController::Instance.TryGet();
  if (!ads) {
    engine::Log::Errorf("{}: no ad facade, banners 0 and 1 not requested", Describe());
    return;
  }
  ads->ShowBannerAd_Admob(0);
  ads->ShowBannerAd_Admob(1);
}

// ---- profile or menu ---------------------------------------------------------------------------------

bool Bus_Offline_Profile::IsProfileSaved() const {
  // The age is free text and not part of the test.
  const engine::Store& store = GetWorld().store();
  return store.HasKey(Stored_Keys::Avatar_Pic) && store.HasKey(Stored_Keys::Country_Pic) &&
         store.HasKey(Stored_Keys::User_Name) && store.HasKey(Stored_Keys::Gender);
}

void Bus_Offline_Profile::Start_Splash() {
  if (IsProfileSaved())
    All();
  else
    LoadProfile();
}

void Bus_Offline_Profile::All() {
  Bus_Offline_Profile* stage = Stage.TryGet();
  if (!stage || !stage->L_Ui) return;
  stage->L_Ui->Pofile->SetActive(false);
  stage->L_Ui->Loading->SetActive(true);
  stage->StartSequence(stage->Main_Menu());
}

engine::Task Bus_Offline_Profile::Main_Menu() {
  // A straight-to-loading instance may have no profile panel to hide.
  if (L_Ui)
    if (GameObject* profile = L_Ui->Pofile.TryGet()) profile->SetActive(false);
  co_await engine::WaitGame(1.5);
  if (AdsController* ads = AdsController::Instance.TryGet())
    ads->ShowInterstitialAd_Admob();
  else
    engine::Log::Errorf("{}: no ad facade, the interstitial before the menu is skipped", Describe());
  co_await engine::WaitGame(1.5);
  GetWorld().scenes().LoadSceneAsync(Scene_List::Menu);
}

// ---- the form ----------------------------------------------------------------------------------------

void Bus_Offline_Profile::LoadProfile() {
  if (!P_B_Ui) return;
  Profile_Bus_UI& ui = *P_B_Ui;
  engine::Store& store = GetWorld().store();
  if (store.HasKey(Stored_Keys::Avatar_Pic) && !ui.Avatar_Image.empty()) {
    Character_Index = store.GetInt(Stored_Keys::Avatar_Pic);
    ShowChoice(ui.Avatar_Image, Character_Index, ui.C_R);
  }
  if (store.HasKey(Stored_Keys::Country_Pic) && !ui.Country_Image.empty()) {
    Country_Index = store.GetInt(Stored_Keys::Country_Pic);
    ShowChoice(ui.Country_Image, Country_Index, ui.Country_R);
  }
  if (store.HasKey(Stored_Keys::User_Name) && ui.User_Name) {
    ui.User_Name->SetText(store.GetString(Stored_Keys::User_Name));
    if (ui.UN) ui.UN->text = ui.User_Name->text();
  }
  if (store.HasKey(Stored_Keys::Userage) && ui.User_Age) {
    ui.User_Age->SetText(store.GetString(Stored_Keys::Userage));
    if (ui.UA) ui.UA->text = ui.User_Age->text();
  }
  if (store.HasKey(Stored_Keys::Gender) && ui.Gender) {
    const std::string gender = store.GetString(Stored_Keys::Gender);
    std::vector<Toggle*> toggles;
    ui.Gender->Object().GetComponentsInChildren(toggles, true);
    for (Toggle* toggle : toggles) {
      if (toggle->Object().Name() != gender) continue;
      toggle->SetIsOn(true);
      break;
    }
  }
  ValidateInput();
}

void Bus_Offline_Profile::Select_Avatar(int index) {
  Play_Selected_Sound();
  if (!P_B_Ui) return;
  Choose(P_B_Ui->Avatar_Image, index, Character_Index, P_B_Ui->C_R, Previous_Avatar_Child);
}

void Bus_Offline_Profile::Select_Country(int index) {
  Play_Selected_Sound();
  if (!P_B_Ui) return;
  Choose(P_B_Ui->Country_Image, index, Country_Index, P_B_Ui->Country_R, Previous_Country_Child);
}

void Bus_Offline_Profile::OnInputChanged() {
  ValidateInput();
}

bool Bus_Offline_Profile::ValidateInput() {
  if (!P_B_Ui || !L_B_UI) return false;
  const Profile_Bus_UI& ui = *P_B_Ui;
  const bool valid = ui.User_Name && !ui.User_Name->text().empty() && ui.User_Age &&
                     !ui.User_Age->text().empty() && ui.Gender && ui.Gender->AnyTogglesOn() &&
                     ShowsSprite(ui.C_R) && ShowsSprite(ui.Country_R);
  // The save button is there whatever the form holds: saving an incomplete form leaves for the menu
  // without storing, and the form comes back at the next start.
  L_B_UI->Save_B->SetActive(true);
  return valid;
}

void Bus_Offline_Profile::Pic_Avatar_Gender() {
  Play_Button_Sound();
  if (!ValidateInput()) {
    All();
    return;
  }
  const Profile_Bus_UI& ui = *P_B_Ui;
  engine::Store& store = GetWorld().store();
  store.SetString(Stored_Keys::User_Name, ui.User_Name->text());
  store.SetString(Stored_Keys::Userage, ui.User_Age->text());
  const std::vector<Toggle*> on = ui.Gender->ActiveToggles();
  store.SetString(Stored_Keys::Gender, on.empty() ? std::string() : on.front()->Object().Name());
  store.SetInt(Stored_Keys::Avatar_Pic, Character_Index);
  store.SetInt(Stored_Keys::Country_Pic, Country_Index);
  store.Flush();
  All();
}

void Bus_Offline_Profile::Procedure() {
  if (!L_B_UI || !P_B_Ui) return;
  License_Bus_UI& card = *L_B_UI;
  const engine::Store& store = GetWorld().store();
  if (store.HasKey(Stored_Keys::Avatar_Pic) && card.Avatar_P) {
    // A stored index outside the licence-card avatars leaves the card's picture as it was.
    const std::int32_t avatar = store.GetInt(Stored_Keys::Avatar_Pic);
    if (avatar >= 0 && static_cast<std::size_t>(avatar) < P_B_Ui->A_Pic_Set.size())
      card.Avatar_P->sprite = P_B_Ui->A_Pic_Set[static_cast<std::size_t>(avatar)];
  }
  if (store.HasKey(Stored_Keys::User_Name) && card.Driver_Name)
    card.Driver_Name->text = store.GetString(Stored_Keys::User_Name);
  if (store.HasKey(Stored_Keys::Userage) && card.Driver_Age)
    card.Driver_Age->text = store.GetString(Stored_Keys::Userage);
}

void Bus_Offline_Profile::Play_Button_Sound() {
  Play(Audio_E.Button_Sound);
}

void Bus_Offline_Profile::Play_Selected_Sound() {
  Play(Audio_E.Selected_Sound);
}
