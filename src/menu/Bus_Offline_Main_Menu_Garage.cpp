// The garage operations of the menu controller: the five buses on the stage, browsed one at a time
// with a drive-out and drive-in, bought with coins or unlocked by a rewarded ad, and the shown bus
// taken into the next level.
#include <string>

#include "ads/Ad_Gate.h"
#include "engine/World.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "menu/Menu_Steps.h"
#include "state/Coin_Balance.h"
#include "state/Stored_Keys.h"
#include "world/Bus_Offline_Camera_Moving.h"

using engine::GameObject;
using menu_steps::SetInteractable;
using menu_steps::Show;

namespace {
constexpr double kTransition = 0.1;  // the buttons rest this long while a bus pulls up
constexpr double kNoticeTime = 2;    // a purchase notice stays up this long
}  // namespace

// A key that was never written reads as 0, so a bus counts as unowned until exactly 1 is stored
// under its own numbered key.
bool Bus_Offline_Main_Menu::Owned(int index) const {
  return GetWorld().store().GetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle_No, index), 0) == 1;
}

// Switches the orbit component on the camera rig and leaves the camera's pose alone. A rig without
// that component throws, and since Garage_Move calls this before it touches the panels, the main
// menu then stays up.
void Bus_Offline_Main_Menu::Camera_Orbit(bool on) {
  GameObject& rig = BSDC.Extra_Special_Things.Camera_Setup.Get();
  auto* orbit = rig.GetComponent<Bus_Offline_Camera_Moving>();
  if (!orbit) throw engine::MissingReference(rig.Name() + " has no garage camera orbit");
  orbit->SetEnabled(on);
}

void Bus_Offline_Main_Menu::Camera_Home() {
  const GameObject& home = BSDC.Extra_Special_Things.Camera_Setup_Position.Get();
  BSDC.Extra_Special_Things.Camera_Setup->SetPose(home.Position(), home.Rotation());
}

// ---- set-up and display ------------------------------------------------------------------------------

void Bus_Offline_Main_Menu::InitializeBuses() {
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  engine::Store& store = GetWorld().store();
  store.SetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle, 0), 1);
  // The key without a number holds the index of a bus, while the same key followed by an index
  // holds that bus's ownership flag. The two must not be mixed up.
  std::int32_t stored = store.GetInt(Stored_Keys::Vehicle_No, 0);
  // The menu stores 0 before every set-up; a value that is no bus can only come from outside.
  if (stored < 0 || static_cast<std::size_t>(stored) >= garage.Buses_Stage.size()) {
    engine::Log::Errorf("{}: stored Vehicle_No {} is not one of the {} buses; bus 0 is shown", Describe(),
                        stored, garage.Buses_Stage.size());
    stored = 0;
  }
  // Choice() returns a reference, so this writes the shared selection itself. It has to precede
  // UpdateBusUI, which reads the bus to describe from there.
  Choice() = stored;
  // Only the chosen bus is switched on and no other is hidden, so the stage has to start with the
  // rest inactive.
  garage.Buses_Stage.at(stored).SetActive(true);
  garage.BusAnimators.at(stored).SetBool(garage.Arrive_Parameter, true);
  UpdateBusUI();
  UpdateArrowButtonsInteractability();
}

// Sets the buttons and label from the store for the shown bus: an owned bus can be selected, an
// unowned one bought or unlocked by ad, never both. Call it after each change of bus or ownership.
void Bus_Offline_Main_Menu::UpdateBusUI() {
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  const std::int32_t bus = Choice();
  const bool owned = Owned(bus);
  SetInteractable(garage.Selected_B, owned);
  SetInteractable(garage.Buy_B, !owned);
  SetInteractable(garage.Ad_B, !owned);
  if (!owned) {
    garage.Garage_Coin_Text->text = std::to_string(garage.Buses_Prices.at(static_cast<std::size_t>(bus)));
  } else {
    // With nothing stored the selected bus reads as 0, so bus 0, once owned, is labelled
    // "Selected" by default.
    const bool selected = GetWorld().store().GetInt(Stored_Keys::Selected_Vehicle_No, 0) == bus;
    garage.Garage_Coin_Text->text = selected ? "Selected" : "Owned";
  }
  UpdateArrowButtonsInteractability();
}

void Bus_Offline_Main_Menu::UpdateArrowButtonsInteractability() {
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  // The count is made signed before subtracting, so an empty stage gives -1 and not a huge
  // unsigned number. With five buses last is 4: bus 0 can only go right, bus 4 only left.
  const long long last = static_cast<long long>(garage.Buses_Stage.size()) - 1;
  SetInteractable(garage.Left_B, Choice() > 0);
  SetInteractable(garage.Right_B, Choice() < last);
}

// ---- browsing ----------------------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Left() {
  if (Choice() > 0 && !IsAnimating) StartSequence(AnimateBusTransition(Choice() - 1));
}

void Bus_Offline_Main_Menu::Right() {
  const long long last = static_cast<long long>(BSDC.Bus_Main_Garage.Buses_Stage.size()) - 1;
  if (Choice() < last && !IsAnimating) StartSequence(AnimateBusTransition(Choice() + 1));
}

// The swap is finished before the wait; only the lights and buttons come back after it. The index
// is not checked against the ends here, as Left and Right do that before starting the sequence.
engine::Task Bus_Offline_Main_Menu::AnimateBusTransition(int newIndex) {
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  IsAnimating = true;
  // Everything up to the assignment of newIndex still means the outgoing bus, so its lights,
  // animator and stage object must be handled before Choice() changes.
  garage.Bus_Lights.at(Choice()).SetActive(false);
  for (const auto* button :
       {&garage.Left_B, &garage.Right_B, &garage.Selected_B, &garage.Buy_B, &garage.Ad_B})
    SetInteractable(*button, false);
  engine::Animator& leaving = garage.BusAnimators.at(Choice());
  leaving.SetBool(garage.Depart_Parameter, true);
  leaving.SetBool(garage.Arrive_Parameter, false);
  garage.Buses_Stage.at(Choice()).SetActive(false);
  Choice() = newIndex;
  garage.Buses_Stage.at(newIndex).SetActive(true);
  engine::Animator& arriving = garage.BusAnimators.at(newIndex);
  arriving.SetBool(garage.Arrive_Parameter, true);
  // A bus that was browsed away from earlier still has its depart flag set, so it is cleared when
  // the bus returns.
  arriving.SetBool(garage.Depart_Parameter, false);
  menu_steps::Play(BSDC.Bus_Main_Audio_Flow.Brake_Audio);
  co_await engine::WaitGame(kTransition);
  garage.Bus_Lights.at(Choice()).SetActive(true);
  UpdateArrowButtonsInteractability();
  // All three are enabled first and UpdateBusUI then turns off those that do not fit the bus. In
  // the opposite order an owned bus would keep an active buy button.
  for (const auto* button : {&garage.Selected_B, &garage.Buy_B, &garage.Ad_B}) SetInteractable(*button, true);
  UpdateBusUI();
  IsAnimating = false;
}

// ---- buying ------------------------------------------------------------------------------------------

// The shown bus, when not owned and the balance covers its price, is paid for and owned, then flushed.
// Returns whether the balance covered it.
bool Bus_Offline_Main_Menu::Purchase() {
  // Ownership is not tested here. Both callers return early for an owned bus; a new caller must do
  // the same, or the price is taken again.
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  engine::Store& store = GetWorld().store();
  const std::int32_t bus = Choice();
  const std::int32_t price = garage.Buses_Prices.at(static_cast<std::size_t>(bus));
  const std::int32_t coins = store.GetInt(Stored_Keys::Bus_Coins, 0);
  // A balance equal to the price is enough: 300 coins buy a bus priced 300, 299 do not.
  if (coins < price) return false;
  // The price is widened to 64 bits before it is negated, so the negation cannot overflow.
  store.SetInt(Stored_Keys::Bus_Coins, Coins_After(coins, -static_cast<std::int64_t>(price)));
  store.SetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle_No, bus), 1);
  store.Flush();
  return true;
}

void Bus_Offline_Main_Menu::AttemptPurchase() {
  if (Owned(Choice())) return;
  // Purchase runs to its end while the argument is evaluated, so the display update below already
  // sees the new ownership while the notice is still up.
  StartSequence(ShowPurchaseResult(Purchase()));
  UpdateBusUI();
}

// The same purchase as AttemptPurchase but silent: the result is dropped and no notice appears.
void Bus_Offline_Main_Menu::Future_Update() {
  if (Owned(Choice())) return;
  Purchase();
  UpdateBusUI();
}

// The reference is taken by value so that the coroutine keeps its own copy across the wait.
engine::Task Bus_Offline_Main_Menu::Notice(engine::Ref<GameObject> notice) {
  Show(notice, true);
  co_await engine::WaitGame(kNoticeTime);
  Show(notice, false);
}

engine::Task Bus_Offline_Main_Menu::ShowPurchaseResult(bool success) {
  const Bus_Garage& garage = BSDC.Bus_Main_Garage;
  return Notice(success ? garage.Sucessful_Panel : garage.Unsucessful_Panel);
}

engine::Task Bus_Offline_Main_Menu::SU_Panel() {
  return Notice(BSDC.Bus_Main_Garage.Sucessful_Panel);
}

engine::Task Bus_Offline_Main_Menu::UNS_Panel() {
  return Notice(BSDC.Bus_Main_Garage.Unsucessful_Panel);
}

// ---- the rewarded unlock -----------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Watch_To_Unlock_Bus_With_Ad() {
  Click();
  // ADs is handed over as the action to run, and it in turn passes Watch_To_Unlock as the ad's
  // callback. Nothing is unlocked by the click itself.
  ad_gate::Watch_With_Ad(*this, &Bus_Offline_Main_Menu::ADs);
}

void Bus_Offline_Main_Menu::ADs() {
  if (AdsController* ads = menu_steps::Ads(*this, "the rewarded bus unlock"))
    ads->ShowRewardedAd_Admob(ad_gate::Bound_To(*this, &Bus_Offline_Main_Menu::Watch_To_Unlock));
}

void Bus_Offline_Main_Menu::Watch_To_Unlock() {
  Bus_Garage& garage = BSDC.Bus_Main_Garage;
  // The bus is the one shown when the callback runs, not one remembered from the click. No coins
  // are touched.
  if (Owned(Choice())) return;
  // Owned at once; the ownership reaches the disk with the next flush, and the price label stays until
  // the next display update.
  GetWorld().store().SetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle_No, Choice()), 1);
  SetInteractable(garage.Ad_B, false);
  SetInteractable(garage.Buy_B, false);
  SetInteractable(garage.Selected_B, true);
}

// ---- entering and leaving ----------------------------------------------------------------------------

void Bus_Offline_Main_Menu::Garage_Move() {
  Click();
  Camera_Orbit(true);
  BSDC.Extra_Special_Things.Black_Screen->SetEnabled(false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, false);
  Show(BSDC.Bus_Main_Garage.Garage_Panel, true);
  AttemptPurchase();
}

void Bus_Offline_Main_Menu::Garage_Back() {
  Click();
  engine::Store& store = GetWorld().store();
  store.SetInt(Stored_Keys::Vehicle_No, Choice());
  // This also writes out a bus unlocked by an ad, which Watch_To_Unlock leaves unflushed.
  store.Flush();
  Show(BSDC.Bus_Main_Garage.Garage_Panel, false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, true);
  // The orbit is stopped before the camera is put back, so that it cannot move the rig off its
  // home pose again.
  Camera_Orbit(false);
  Camera_Home();
  AttemptPurchase();
}
