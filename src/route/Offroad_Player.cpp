#include "route/Offroad_Player.h"

#include "route/Stop_Steps.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/Level_Platform.h"
#include "level/Offroad_Gameplay.h"
#include "platform/vehicle/CameraRig.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Stored_Keys.h"

namespace {

int L() {
  return Cross_Scene_Selection::Offroad_No;
}
int B() {
  return Cross_Scene_Selection::B_Choice;
}

}  // namespace

offroad::Gameplay_Main_Class& Offroad_Player::HA() const {
  return FHNS->HA;
}

engine::GameObject& Offroad_Player::Bus() const {
  return HA().BSP.Player.at(B());
}

void Offroad_Player::Brake_Bus() const {
  level_platform::SetDrag(Bus(), 100);
}

void Offroad_Player::OnTriggerEnter(engine::Collider& other) {
  // Each row reaches for the level controller only when it needs it, so a hint volume works on its own.
  const engine::GameObject& volume = other.Object();
  if (volume.CompareTag("Mid")) {
    auto& ha = HA();
    Brake_Bus();
    level_platform::SetKinematic(Bus(), true);  // frozen until the black-out ends
    ha.SILO.First_Checkpoint.at(L()).SetActive(false);
    ha.BRUC.Black_Screen->SetActive(true);
    const engine::GameObject& pose = ha.BSP.Second_Position.at(L());
    level_platform::SetPose(Bus(), pose);
    StartSequence(Black_Screen_Midd());
  } else if (volume.CompareTag("Finish")) {
    auto& ha = HA();
    Brake_Bus();
    level_platform::SetKinematic(Bus(), true);
    ha.SILO.Second_Checkpoint.at(L()).SetActive(false);
    ha.BRUC.Black_Screen->SetActive(true);
    const engine::GameObject& pose = ha.BSP.Third_Position.at(L());
    level_platform::SetPose(Bus(), pose);
    Stop_Steps<Offroad_Player>::Add_Coins(*this, 1100);
    GetWorld().store().Flush();
    StartSequence(Black_Screen_End());
  }
  if (volume.CompareTag("Guard_Room")) FHNS->Up_B();
  if (volume.CompareTag("Left")) Play_Direction(PBDD.Direction_S.Left_Direction);
  if (volume.CompareTag("Right")) Play_Direction(PBDD.Direction_S.Right_Direction);
  if (volume.CompareTag("Straight")) Play_Direction(PBDD.Direction_S.Straight_Direction);
}

void Offroad_Player::OnTriggerExit(engine::Collider& other) {
  if (other.Object().CompareTag("Guard_Room")) FHNS->Down_B();
}

void Offroad_Player::Play_Direction(const engine::AudioClipPtr& clip) {
  engine::AudioSource& source = *PBDD.Direction_S.Direction_Sound;
  source.clip = clip;
  source.Play();
}

void Offroad_Player::Door_On_Middel() {
  FHNS->Hostess_Show();
  Dummy0->SetActive(true);
  StartSequence(Middel_Hostess());
  StartSequence(FHNS->Master_Second());
  StartSequence(Middel());
}

void Offroad_Player::Door_On_End() {
  FHNS->Hostess_Show();
  Dummy0->SetActive(true);
  StartSequence(End_Hostess());
  StartSequence(FHNS->Master_Third());
  StartSequence(End());
}

void Offroad_Player::Camera_Set() {
  Dummy0->SetActive(RC->ViewMode() == platform::CameraRig::kThirdPerson);
}

engine::Task Offroad_Player::Black_Screen_Midd() {
  HA().BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  PBDD.Door.Middel_Door->SetActive(true);  // still under the black cover
  Brake_Bus();
  co_await engine::WaitGame(1.5);
  level_platform::SetKinematic(Bus(), false);
  HA().BRUC.Black_Screen->SetActive(false);
}

engine::Task Offroad_Player::Black_Screen_End() {
  HA().BRUC.RC_Control->SetActive(false);
  PBDD.Door.Main_Door_Panel->SetActive(true);
  Brake_Bus();
  co_await engine::WaitGame(1.5);
  level_platform::SetKinematic(Bus(), false);
  PBDD.Door.End_Door->SetActive(true);
  HA().BRUC.Black_Screen->SetActive(false);
}

engine::Task Offroad_Player::Middel() {
  return Stop_Steps<Offroad_Player>::Middel(*this);
}

engine::Task Offroad_Player::End() {
  return Stop_Steps<Offroad_Player>::End(*this);
}

engine::Task Offroad_Player::RGIK() {
  return Stop_Steps<Offroad_Player>::RGIK(*this);
}

engine::Task Offroad_Player::Middel_Hostess() {
  return Stop_Steps<Offroad_Player>::Middel_Hostess(*this);
}

engine::Task Offroad_Player::End_Hostess() {
  return Stop_Steps<Offroad_Player>::End_Hostess(*this);
}
