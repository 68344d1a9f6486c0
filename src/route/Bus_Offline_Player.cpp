#include "route/Bus_Offline_Player.h"

#include "route/Stop_Steps.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "level/Level_Platform.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/vehicle/CameraRig.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Stored_Keys.h"

namespace {

int L() {
  return Cross_Scene_Selection::Level_No;
}
int B() {
  return Cross_Scene_Selection::B_Choice;
}

}  // namespace

Gameplay_Main_Class& Bus_Offline_Player::HA() const {
  return FHNS->HA;
}

engine::GameObject& Bus_Offline_Player::Bus() const {
  return HA().BSP.Player.at(B());
}

void Bus_Offline_Player::Brake_Bus() const {
  level_platform::SetDrag(Bus(), 100);
}

void Bus_Offline_Player::OnTriggerEnter(engine::Collider& other) {
  // Each row reaches for the level controller only when it needs it, so a hint volume works on its own.
  const engine::GameObject& volume = other.Object();
  if (volume.CompareTag("Mid")) {
    auto& ha = HA();
    FHNS->People_Revolve_ES();
    Button_Ui();
    Brake_Bus();
    ha.SILO.First_Checkpoint.at(L()).SetActive(false);
    ha.BRUC.Black_Screen->SetActive(true);
    const engine::GameObject& pose = ha.BSP.Second_Position.at(L());
    level_platform::SetPose(Bus(), pose);
    StartSequence(Black_Screen_Midd());
  } else if (volume.CompareTag("Finish")) {
    auto& ha = HA();
    FHNS->People_Revolve_ES();
    Stop_Steps<Bus_Offline_Player>::Add_Coins(*this, 1100);
    GetWorld().store().Flush();
    Brake_Bus();
    ha.SILO.Second_Checkpoint.at(L()).SetActive(false);
    ha.BRUC.Black_Screen->SetActive(true);
    const engine::GameObject& pose = ha.BSP.Third_Position.at(L());
    level_platform::SetPose(Bus(), pose);
    StartSequence(Black_Screen_End());
  } else if (volume.CompareTag("Checkpoint")) {
    Stop_Steps<Bus_Offline_Player>::Add_Coins(*this, 30);  // stored on disk with the next flush
  }
  if (volume.CompareTag("Guard_Room")) {
    auto& motion = HA().SILO.Object_Motion;
    motion.at(5).SetBool("Guard", true);
    motion.at(6).SetBool("Guard", true);
  }
  using Level = Weather_Change_And_Gameplay;
  if (volume.CompareTag("L1P1")) Start_Cut_Scene(PBDD.Player_Paint.L1P1_T, &Level::Level_1_Part_1);
  if (volume.CompareTag("L2P1")) Start_Cut_Scene(PBDD.Player_Paint.L2P1_T, &Level::Level_2_Part_1);
  if (volume.CompareTag("L3P1")) Start_Cut_Scene(PBDD.Player_Paint.L3P1_T, &Level::Level_3_Part_1);
  if (volume.CompareTag("L4P1")) Start_Cut_Scene(PBDD.Player_Paint.L4P1_T, &Level::Level_4_Part_1);
  if (volume.CompareTag("Left")) Play_Direction(PBDD.Direction_S.Left_Direction);
  if (volume.CompareTag("Right")) Play_Direction(PBDD.Direction_S.Right_Direction);
  if (volume.CompareTag("Straight")) Play_Direction(PBDD.Direction_S.Straight_Direction);
}

void Bus_Offline_Player::OnTriggerExit(engine::Collider& other) {
  if (!other.Object().CompareTag("Guard_Room")) return;
  Gameplay_Main_Class& ha = HA();
  ha.SILO.Object_Motion.at(5).SetBool("Guard", false);
  ha.SILO.Object_Motion.at(6).SetBool("Guard", false);
}

void Bus_Offline_Player::Start_Cut_Scene(engine::Ref<engine::GameObject>& marker,
                                         engine::Task (Weather_Change_And_Gameplay::*cutScene)()) {
  marker->SetActive(false);
  HA().BRUC.RC_Control->SetActive(false);
  Brake_Bus();
  // The cut-scene runs on the bus's handler, so a skip on the level controller
  // leaves it alone.
  StartSequence((FHNS.Get().*cutScene)());
}

void Bus_Offline_Player::Play_Direction(const engine::AudioClipPtr& clip) {
  engine::AudioSource& source = *PBDD.Direction_S.Direction_Sound;
  source.clip = clip;
  source.Play();
}

void Bus_Offline_Player::Button_Ui() {
  auto* image = PBDD.Door.Middel_Door->GetComponent<engine::ui::Image>();
  if (!image) throw engine::MissingReference("Middel_Door has no image");
  switch (L()) {
    case 2:
      image->sprite = PBDD.Door.Fuel_Icon;
      break;
    case 4:
      image->sprite = PBDD.Door.Money_Icon;
      Stop_Steps<Bus_Offline_Player>::Add_Coins(*this, -50);  // no test: the balance may go below zero
      break;
    default:
      image->sprite = PBDD.Door.Door_Icon;
      break;
  }
}

void Bus_Offline_Player::Door_On_Middel() {
  FHNS->Hostess_Show();
  Dummy0->SetActive(true);
  StartSequence(Middel_Hostess());
  StartSequence(FHNS->Master_Second());
  StartSequence(Middel());
}

void Bus_Offline_Player::Door_On_End() {
  FHNS->Hostess_Show();
  Dummy0->SetActive(true);
  StartSequence(End_Hostess());
  StartSequence(FHNS->Master_Third());
  StartSequence(End());
}

void Bus_Offline_Player::Camera_Set() {
  Dummy0->SetActive(RC->ViewMode() == platform::CameraRig::kThirdPerson);
}

engine::Task Bus_Offline_Player::Black_Screen_Midd() {
  HA().BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  co_await engine::WaitGame(1.5);
  HA().BRUC.Black_Screen->SetActive(false);
  PBDD.Door.Middel_Door->SetActive(true);
}

engine::Task Bus_Offline_Player::Black_Screen_End() {
  HA().BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  co_await engine::WaitGame(1.5);
  HA().BRUC.Black_Screen->SetActive(false);
  PBDD.Door.End_Door->SetActive(true);
}

engine::Task Bus_Offline_Player::Middel() {
  return Stop_Steps<Bus_Offline_Player>::Middel(*this);
}

engine::Task Bus_Offline_Player::End() {
  return Stop_Steps<Bus_Offline_Player>::End(*this);
}

engine::Task Bus_Offline_Player::RGIK() {
  return Stop_Steps<Bus_Offline_Player>::RGIK(*this);
}

engine::Task Bus_Offline_Player::Middel_Hostess() {
  return Stop_Steps<Bus_Offline_Player>::Middel_Hostess(*this);
}

engine::Task Bus_Offline_Player::End_Hostess() {
  return Stop_Steps<Bus_Offline_Player>::End_Hostess(*this);
}
