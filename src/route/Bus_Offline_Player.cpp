/*
 * Reacts to the tagged volumes a bus drives through and leaves the shared work to Stop_Steps,
 * which reaches the level controller through FHNS and the bus's own parts through PBDD. A middle
 * or end stop brakes the bus, covers the screen and sets the bus on its pose at once, then starts
 * a black-out sequence that lifts the cover and shows a door button. Door_On_Middel or Door_On_End
 * then starts the hostess, controller and door sequences.
 */
#include "route/Bus_Offline_Player.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "route/Stop_Steps.h"
#include "state/Coin_Balance.h"

namespace {

using Steps = Stop_Steps<Bus_Offline_Player>;

}  // namespace

void Bus_Offline_Player::OnTriggerEnter(engine::Collider& other) {
  // Each row reaches for the level controller only when it needs it, so a hint volume works on its own.
  const engine::GameObject& volume = other.Object();
  // The stop and checkpoint tags form one chain; the guard, cut-scene and hint tests below it
  // stand apart and run on every entry.
  if (volume.CompareTag("Mid")) {
    auto& ha = Steps::HA(*this);
    FHNS->People_Revolve_ES();
    // The face is chosen now because Black_Screen_Midd shows the button later without touching its
    // image.
    Button_Ui();
    Steps::Brake_Bus(*this);
    Steps::Cover_And_Place(*this, ha.SILO.First_Checkpoint, ha.BSP.Second_Position);
    StartSequence(Black_Screen_Midd());
  } else if (volume.CompareTag("Finish")) {
    auto& ha = Steps::HA(*this);
    FHNS->People_Revolve_ES();
    Coin_Balance::Add(GetWorld().store(), 1100);
    // Writes the end-stop reward out at once, so it does not wait for a later flush as a
    // checkpoint's coins do.
    GetWorld().store().Flush();
    Steps::Brake_Bus(*this);
    Steps::Cover_And_Place(*this, ha.SILO.Second_Checkpoint, ha.BSP.Third_Position);
    StartSequence(Black_Screen_End());
  } else if (volume.CompareTag("Checkpoint")) {
    Coin_Balance::Add(GetWorld().store(), 30);  // stored on disk with the next flush
  }
  if (volume.CompareTag("Guard_Room")) {
    auto& motion = Steps::HA(*this).SILO.Object_Motion;
    motion.at(5).SetBool("Guard", true);
    motion.at(6).SetBool("Guard", true);
  }
  if (volume.CompareTag("L1P1")) Start_Cut_Scene(PBDD.Player_Paint.L1P1_T, &Level::Level_1_Part_1);
  if (volume.CompareTag("L2P1")) Start_Cut_Scene(PBDD.Player_Paint.L2P1_T, &Level::Level_2_Part_1);
  if (volume.CompareTag("L3P1")) Start_Cut_Scene(PBDD.Player_Paint.L3P1_T, &Level::Level_3_Part_1);
  if (volume.CompareTag("L4P1")) Start_Cut_Scene(PBDD.Player_Paint.L4P1_T, &Level::Level_4_Part_1);
  Steps::Direction_Hints(*this, volume);
}

void Bus_Offline_Player::OnTriggerExit(engine::Collider& other) {
  // Indexes 5 and 6 below must stay the pair raised in OnTriggerEnter, or a flag set there would
  // never be cleared.
  if (!other.Object().CompareTag("Guard_Room")) return;
  auto& motion = Steps::HA(*this).SILO.Object_Motion;
  motion.at(5).SetBool("Guard", false);
  motion.at(6).SetBool("Guard", false);
}

void Bus_Offline_Player::Start_Cut_Scene(engine::Ref<engine::GameObject>& marker,
                                         engine::Task (Weather_Change_And_Gameplay::*cutScene)()) {
  marker->SetActive(false);
  Steps::HA(*this).BRUC.RC_Control->SetActive(false);
  Steps::Brake_Bus(*this);
  // The cut-scene runs on the bus's handler, so a skip on the level controller
  // leaves it alone.
  StartSequence((FHNS.Get().*cutScene)());
}

void Bus_Offline_Player::Button_Ui() {
  // Looked up before the switch, so a button without an image throws before any coins are taken.
  auto* image = PBDD.Door.Middel_Door->GetComponent<engine::ui::Image>();
  if (!image) throw engine::MissingReference("Middel_Door has no image");
  switch (Steps::L()) {
    case 2:
      image->sprite = PBDD.Door.Fuel_Icon;
      break;
    // The charge falls on arrival at the stop, not on the press of the button: a balance of 30
    // becomes -20.
    case 4:
      image->sprite = PBDD.Door.Money_Icon;
      Coin_Balance::Add(GetWorld().store(), -50);  // no test: the balance may go below zero
      break;
    default:
      image->sprite = PBDD.Door.Door_Icon;
      break;
  }
}

void Bus_Offline_Player::Door_On_Middel() {
  Steps::Door_On_Middel(*this);
}

void Bus_Offline_Player::Door_On_End() {
  Steps::Door_On_End(*this);
}

// The door buttons switch Dummy0 on in whatever view; this brings it back in line with the view
// mode.
void Bus_Offline_Player::Camera_Set() {
  Steps::Camera_Set(*this);
}

// The black-out sequences are the handler's own (this is their owner).
engine::Task Bus_Offline_Player::Black_Screen_Midd() {
  Steps::HA(*this).BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  // Cover_And_Place put the cover up before this sequence started, so the screen stays black for
  // these 1.5 s.
  co_await engine::WaitGame(1.5);
  Steps::HA(*this).BRUC.Black_Screen->SetActive(false);
  PBDD.Door.Middel_Door->SetActive(true);
}

engine::Task Bus_Offline_Player::Black_Screen_End() {
  Steps::HA(*this).BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  co_await engine::WaitGame(1.5);
  Steps::HA(*this).BRUC.Black_Screen->SetActive(false);
  PBDD.Door.End_Door->SetActive(true);
}

engine::Task Bus_Offline_Player::Middel() {
  return Steps::Middel(engine::Target(*this));
}

engine::Task Bus_Offline_Player::End() {
  return Steps::End(engine::Target(*this));
}

engine::Task Bus_Offline_Player::RGIK() {
  return Steps::RGIK(engine::Target(*this));
}

// Takes 5 + 2.24 + 13.56 + 2.24 = 23.04 s; the first figure appears 2 s after Middel opens the
// door.
engine::Task Bus_Offline_Player::Middel_Hostess() {
  return Steps::Middel_Hostess(engine::Target(*this));
}

engine::Task Bus_Offline_Player::End_Hostess() {
  return Steps::End_Hostess(engine::Target(*this));
}
