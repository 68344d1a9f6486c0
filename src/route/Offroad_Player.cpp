/*
 * Takes an Off-road bus through its stops with the same Stop_Steps as the City handler. Arrival
 * brakes and freezes the bus before it is moved, and the black-out sequence started last releases
 * it again. The door button shown by that sequence leads on to the hostess, controller and door
 * sequences. Guard volumes are passed to the controller as Up_B on entry and Down_B on exit.
 */
#include "route/Offroad_Player.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "level/Level_Platform.h"
#include "level/Offroad_Gameplay.h"
#include "route/Stop_Steps.h"
#include "state/Coin_Balance.h"

namespace {

using Steps = Stop_Steps<Offroad_Player>;

}  // namespace

void Offroad_Player::OnTriggerEnter(engine::Collider& other) {
  // Each row reaches for the level controller only when it needs it, so a hint volume works on its own.
  const engine::GameObject& volume = other.Object();
  if (volume.CompareTag("Mid")) {
    auto& ha = Steps::HA(*this);
    Steps::Brake_Bus(*this);
    level_platform::SetKinematic(Steps::Bus(*this), true);  // frozen until the black-out ends
    Steps::Cover_And_Place(*this, ha.SILO.First_Checkpoint, ha.BSP.Second_Position);
    StartSequence(Black_Screen_Midd());
  } else if (volume.CompareTag("Finish")) {
    auto& ha = Steps::HA(*this);
    Steps::Brake_Bus(*this);
    // Needs its counterpart in Black_Screen_End; without that release the bus would stay frozen at
    // the stop.
    level_platform::SetKinematic(Steps::Bus(*this), true);
    Steps::Cover_And_Place(*this, ha.SILO.Second_Checkpoint, ha.BSP.Third_Position);
    Coin_Balance::Add(GetWorld().store(), 1100);
    // Saves the reward before the black-out sequence starts, while the screen is still covered.
    GetWorld().store().Flush();
    StartSequence(Black_Screen_End());
  }
  if (volume.CompareTag("Guard_Room")) FHNS->Up_B();
  Steps::Direction_Hints(*this, volume);
}

void Offroad_Player::OnTriggerExit(engine::Collider& other) {
  if (other.Object().CompareTag("Guard_Room")) FHNS->Down_B();
}

void Offroad_Player::Door_On_Middel() {
  Steps::Door_On_Middel(*this);
}

void Offroad_Player::Door_On_End() {
  Steps::Door_On_End(*this);
}

void Offroad_Player::Camera_Set() {
  Steps::Camera_Set(*this);
}

// The black-out sequences are the handler's own (this is their owner).
engine::Task Offroad_Player::Black_Screen_Midd() {
  Steps::HA(*this).BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  PBDD.Door.Middel_Door->SetActive(true);  // still under the black cover
  // Sets the same holdDrag as on arrival, so the drag is in place before the bus is released
  // below.
  Steps::Brake_Bus(*this);
  co_await engine::WaitGame(1.5);
  // Released before the cover goes, so the change is not made in plain view.
  level_platform::SetKinematic(Steps::Bus(*this), false);
  Steps::HA(*this).BRUC.Black_Screen->SetActive(false);
}

engine::Task Offroad_Player::Black_Screen_End() {
  Steps::HA(*this).BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  Steps::Brake_Bus(*this);
  co_await engine::WaitGame(1.5);
  level_platform::SetKinematic(Steps::Bus(*this), false);
  // Shown only after the wait, unlike Middel_Door, which is switched on at the start of its
  // sequence.
  PBDD.Door.End_Door->SetActive(true);
  Steps::HA(*this).BRUC.Black_Screen->SetActive(false);
}

engine::Task Offroad_Player::Middel() {
  return Steps::Middel(engine::Target(*this));
}

engine::Task Offroad_Player::End() {
  return Steps::End(engine::Target(*this));
}

engine::Task Offroad_Player::RGIK() {
  return Steps::RGIK(engine::Target(*this));
}

engine::Task Offroad_Player::Middel_Hostess() {
  return Steps::Middel_Hostess(engine::Target(*this));
}

engine::Task Offroad_Player::End_Hostess() {
  return Steps::End_Hostess(engine::Target(*this));
}
