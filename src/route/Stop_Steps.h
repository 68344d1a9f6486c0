#pragma once
// What the City and Off-road route handlers do alike: reach their level controller's groups and the
// selected bus, brake it, cover the screen and set the bus on a stop pose, play the direction hints,
// show Dummy0 in the chase view, and the door, brake and hostess sequences of a stop. Each handler
// runs them on its own groups (its `PBDD` and its level controller `FHNS`, whose type it names as
// `Level`). The sequences are the handler's own and take it as an engine::Target.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Store.h"
#include "engine/Target.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "level/Level_Platform.h"
#include "platform/vehicle/CameraRig.h"
#include "state/Cross_Scene_Selection.h"

template <class Player>
struct Stop_Steps {
  using Level = typename Player::Level;

  // ---- the handler's level and bus

  static auto& HA(const Player& p) { return p.FHNS->HA; }
  static int L() { return Level::Level_Index(); }
  static engine::GameObject& Bus(const Player& p) {
    return HA(p).BSP.Player.at(Cross_Scene_Selection::B_Choice);
  }
  static void Brake_Bus(const Player& p) { level_platform::SetDrag(Bus(p), Level::kValues.holdDrag); }

  // ---- at a stop volume and along the route

  // The leg's route objects go, the black cover comes and the bus is set on the stop's pose.
  static void Cover_And_Place(const Player& p, const engine::RefArray<engine::GameObject>& leg,
                              const engine::RefArray<engine::GameObject>& poses) {
    auto& ha = HA(p);
    leg.at(L()).SetActive(false);
    ha.BRUC.Black_Screen->SetActive(true);
    const engine::GameObject& pose = poses.at(L());
    level_platform::SetPose(Bus(p), pose);
  }

  // The spoken hint of a "Left", "Right" or "Straight" volume.
  static void Direction_Hints(Player& p, const engine::GameObject& volume) {
    if (volume.CompareTag("Left")) Play_Direction(p, p.PBDD.Direction_S.Left_Direction);
    if (volume.CompareTag("Right")) Play_Direction(p, p.PBDD.Direction_S.Right_Direction);
    if (volume.CompareTag("Straight")) Play_Direction(p, p.PBDD.Direction_S.Straight_Direction);
  }
  static void Play_Direction(Player& p, const engine::AudioClipPtr& clip) {
    engine::AudioSource& source = *p.PBDD.Direction_S.Direction_Sound;
    source.clip = clip;
    source.Play();
  }

  // Dummy0 shows only in the third-person chase view.
  static void Camera_Set(Player& p) {
    p.Dummy0->SetActive(p.RC->ViewMode() == platform::CameraRig::kThirdPerson);
  }

  // ---- the door buttons: the hostess sequence, the controller's cut-scene and the door sequence start
  // in this order, all on the handler, so a skip on the controller leaves them alone.

  static void Door_On_Middel(Player& p) {
    p.FHNS->Hostess_Show();
    p.Dummy0->SetActive(true);
    p.StartSequence(p.Middel_Hostess());
    p.StartSequence(p.FHNS->Master_Second());
    p.StartSequence(p.Middel());
  }

  static void Door_On_End(Player& p) {
    p.FHNS->Hostess_Show();
    p.Dummy0->SetActive(true);
    p.StartSequence(p.End_Hostess());
    p.StartSequence(p.FHNS->Master_Third());
    p.StartSequence(p.End());
  }

  // ---- the stop sequences

  // The middle door: saved progress is flushed, the panel goes, the bus is braked and the door opens
  // 3 s after the press.
  static engine::Task Middel(engine::Target<Player> p) {
    p->GetWorld().store().Flush();
    p->PBDD.Door.Middel_Door->SetActive(false);
    p->PBDD.Door.Main_Door_Panel->SetActive(false);
    p->StartSequence(p->RGIK());
    co_await engine::WaitGame(3);
    p->PBDD.Door.Door->SetBool("Door_Open", true);
    p->PBDD.Door.Door_Open->Play();
  }

  static engine::Task End(engine::Target<Player> p) {
    p->GetWorld().store().Flush();
    p->PBDD.Door.End_Door->SetActive(false);
    p->PBDD.Door.Thank_You_Sound->Play();
    p->PBDD.Door.Main_Door_Panel->SetActive(false);
    p->StartSequence(p->RGIK());
    co_await engine::WaitGame(3);
    p->PBDD.Door.Door->SetBool("Door_Open", true);
    p->PBDD.Door.Door_Open->Play();
  }

  static engine::Task RGIK(engine::Target<Player> p) {
    co_await engine::WaitGame(0.5);
    Brake_Bus(*p);
  }

  // The hostess steps out, waits at the door and steps back in.
  static engine::Task Middel_Hostess(engine::Target<Player> p) {
    co_await engine::WaitGame(5);
    HA(*p).Map_System.Player_Inside_Hostess.at(Cross_Scene_Selection::B_Choice).SetActive(false);
    p->PBDD.Player_Paint.Hostess_Out->SetActive(true);
    co_await engine::WaitGame(2.24);
    p->PBDD.Player_Paint.Hostess_Out->SetActive(false);
    p->PBDD.Player_Paint.Hostess_Idle->SetActive(true);
    co_await engine::WaitGame(13.56);
    p->PBDD.Player_Paint.Hostess_Idle->SetActive(false);
    p->PBDD.Player_Paint.Hostess_In->SetActive(true);
    co_await engine::WaitGame(2.24);
    p->PBDD.Player_Paint.Hostess_In->SetActive(false);
  }

  // At the end stop the hostess steps out and stays outside.
  static engine::Task End_Hostess(engine::Target<Player> p) {
    co_await engine::WaitGame(5);
    HA(*p).Map_System.Player_Inside_Hostess.at(Cross_Scene_Selection::B_Choice).SetActive(false);
    p->PBDD.Player_Paint.End_Point_HO->SetActive(true);
    co_await engine::WaitGame(2.24);
    p->PBDD.Player_Paint.End_Point_HO->SetActive(false);
    p->PBDD.Player_Paint.Hostess_Idle->SetActive(true);
  }
};
