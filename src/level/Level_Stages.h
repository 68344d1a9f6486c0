#pragma once
// The stage sequences of a level run, shared by the City and Off-road controllers: the opening and
// its skip, the engine start, the seatbelt and the hostess, the City's en-route cut-scenes, and the
// middle and closing cut-scenes at the two stops. Waits come from the controller's values table
// (C::kValues); C::kOffroad marks the steps where the two scenes switch different groups.
//
// Every sequence takes its controller as an engine::Target: the route handler starts the stop
// cut-scenes on the bus, so the controller's life is not the sequence's owner's, and a sequence whose
// controller is gone ends with an error line at its next resume.

#include <cstdint>

#include "engine/Animator.h"
#include "engine/Target.h"
#include "engine/Task.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "level/Level_Platform.h"
#include "level/Level_Route_Hook.h"
#include "level/Level_Run.h"
#include "level/Level_Scene.h"
#include "level/Level_Values.h"
#include "state/Stored_Keys.h"

namespace level::stages {

template <class C>
engine::Task Master_First(engine::Target<C> c) {
  const int level = L<C>();
  c->SOn1();
  if constexpr (C::kOffroad)
    SetActive(c->HA.LWP.First_Station, level, true);
  else
    c->People_Revolve_LS();
  SetActive(c->HA.SILO.Bus_All_Level, true);
  SetActive(c->HA.SILO.Levels, level, true);
  SetActive(c->HA.BSP.First_Scene, level, true);
  co_await engine::WaitGame(C::kValues.openingWait);

  SetActive(c->HA.SILO.Instruction_Panel, true);
  SetActive(c->HA.BRUC.Telling_Instruction, level, true);
  SetActive(c->HA.BRUC.Skip, true);
  co_await engine::WaitGame(C::kValues.instructionWait);

  SetActive(c->HA.SILO.Instruction_Panel, false);
  SetActive(c->HA.BRUC.Telling_Instruction, level, false);
  Sound(*c, kNarration).Stop();
  SetActive(c->HA.BSP.First_Scene, level, false);
  SetActive(c->HA.BRUC.Skip, false);
  SetActive(c->HA.SILO.First_Checkpoint, level, true);
  SetActive(c->HA.SILO.Season_Panel, true);
}

template <class C>
engine::Task Spi(engine::Target<C> c) {
  co_await engine::WaitGame(C::kValues.skipPressWait);
  c->Master_Skip();
}

template <class C>
void Master_Skip(C& c) {
  c.StopAllSequences();
  // A gate or notice stopped half-way would leave the gate shut and its panel up for the rest of the
  // run: reopen the gate and take the notices down with it.
  c.isProcessing = false;
  c.HideAllPanels();
  Sound(c, kNarration).Stop();
  c.StartSequence(c.Skip_Stage());
}

template <class C>
engine::Task Skip_Stage(engine::Target<C> c) {
  SetActive(c->HA.BRUC.Loading, true);
  co_await engine::WaitGame(C::kValues.skipLoadingWait);

  const int level = L<C>();
  run::Show_Ad(*c, C::kValues.skipAd);
  SetActive(c->HA.BRUC.Loading, false);
  CameraOn(*c->HA.BRUC.RC_Camera).SetEnabled(true);
  SetActive(c->HA.BRUC.Skip, false);
  SetActive(c->HA.SILO.Instruction_Panel, false);
  SetActive(c->HA.BRUC.Telling_Instruction, level, false);
  SetActive(c->HA.BSP.First_Scene, level, false);
  SetActive(c->HA.SILO.First_Checkpoint, level, true);
  SetActive(c->HA.SILO.Season_Panel, true);
}

template <class C>
void Engine_Powerup(C& c) {
  Sound(c, kEngineStart).Play();
  if constexpr (C::kOffroad) SetActive(c.Traffic, true);
  c.StartSequence(c.Engine_Power());
}

template <class C>
engine::Task Engine_Power(engine::Target<C> c) {
  co_await engine::WaitGame(C::kValues.engineWait);

  const int level = L<C>();
  SetActive(c->HA.Map_System.Player_Inside_Hostess, Bus_Index(), true);
  Sound(*c, kSeatbeltWarning).Play();  // until the belt is fastened
  Sound(*c, kDrivingLoop).Play();
  c->Camera_Reset();
  SetActive(c->HA.BRUC.Engine_Startup, false);
  SetActive(c->HA.BRUC.RC_Control, true);
  if constexpr (C::kOffroad) {
    SetActive(c->HA.Map_System.Level_People, level, true);
  } else {
    SetActive(c->HA.LWP.LW_People, level, true);
    SetActive(c->HA.LWP.LW_Traffic, level, true);
  }
  level_platform::SetMaxEngineSoundVolume(Bus(*c), C::kValues.engineSoundVolume);
  if constexpr (!C::kOffroad) Sound(*c, kDrivingLoop).Play();  // the City restarts it in the same frame
}

template <class C>
void Camera_Reset(C& c) {
  SetActive(c.HA.BRUC.Engine_Startup, false);
  SetActive(c.HA.BRUC.RC_Control, true);
  CameraOn(*c.HA.BRUC.RC_Camera).SetEnabled(true);
  level_platform::SetThirdPersonDistanceHeight(*c.HA.BRUC.RC_Camera_Cover, C::kValues.cameraDistance,
                                               C::kValues.cameraHeight);
}

template <class C>
void Seatbelt_Lock(C& c) {
  Sound(c, kSeatbeltWarning).Stop();
  SetActive(c.HA.BRUC.Seatbelt_ON, true);
  SetActive(c.HA.BRUC.Seatbelt_OFF, false);
  Sound(c, kSeatbeltFastened).Play();
}

template <class C>
void Hostess_Show(C& c) {
  SetActive(c.HA.Map_System.Player_Inside_Hostess, Bus_Index(), true);
}

template <class C>
void Hostess_Hide(C& c) {
  SetActive(c.HA.Map_System.Player_Inside_Hostess, Bus_Index(), false);
}

// Off-road hostess button: presses alternate hidden, shown (hidden and shown again in one press).
template <class C>
void Hostess(C& c) {
  std::int32_t& count = c.HA.Map_System.Hostess_B_clickCount;
  ++count;
  if (c.HA.Map_System.Hostess_B) c.Hostess_Hide();
  if (count >= 2) {
    c.Hostess_Show();
    count = 0;
  } else {
    ++count;
  }
}

// City: the level's pedestrians, then the device tiers; run by the opening's first step.
template <class C>
void People_Revolve_LS(C& c) {
  SetActive(c.HA.Map_System.Level_People, L<C>(), true);
  run::Memory_Tiers(c);
}

// City pedestrians at the first-stop and end-stop volumes.
template <class C>
void People_Revolve_ES(C& c) {
  const auto& people = c.HA.Map_System.Level_People;
  const int level = L<C>();
  switch (level) {
    case 0:
      SetActive(people, 0, false);
      SetActive(people, 1, true);
      break;
    case 1:
      SetActive(people, 1, false);
      break;
    case 3:
      SetActive(people, 3, true);
      break;
    default:  // 2 and 4
      SetActive(people, level, false);
      break;
  }
}

// City en-route cut-scene N (1-4): the route handler has already braked the bus and hidden the controls.
template <class C>
engine::Task Level_Part_1(engine::Target<C> c, int number) {
  const int level = L<C>();
  SetActive(c->HA.LWP.LW_People, level, false);
  SetActive(c->HA.LWP.LW_Traffic, level, false);
  SetActive(c->HA.Map_System.Extra_Scene, number - 1, true);
  co_await engine::WaitGame(C::kValues.enRouteWait);

  SetActive(c->HA.Map_System.Extra_Scene, number - 1, false);
  SetActive(c->HA.BRUC.RC_Control, true);
  SetDrag(*c, C::kValues.cutSceneDrag);
  SetActive(c->HA.LWP.LW_People, level, true);
  SetActive(c->HA.LWP.LW_Traffic, level, true);
  Sound(*c, kDrivingLoop).Play();
}

// The middle cut-scene at the first stop; started by the route handler on its own object.
template <class C>
engine::Task Master_Second(engine::Target<C> c) {
  const int level = L<C>();
  const int bus = Bus_Index();
  engine::GameObject& cover = *c->HA.BRUC.RC_Camera_Cover;
  level_platform::SetCameraThirdPerson(cover);
  level_platform::SetThirdPersonDistanceHeight(cover, C::kValues.cameraDistance, C::kValues.cameraHeight);
  if constexpr (C::kOffroad) {
    SetActive(c->Traffic, false);
    SetActive(c->HA.LWP.First_Station, level, false);
    SetActive(c->HA.LWP.LW_People_Cover, false);
  } else {
    SetActive(c->HA.LWP.LW_People, level, false);
    SetActive(c->HA.LWP.LW_Traffic, level, false);
  }
  Sound(*c, kDrivingLoop).Stop();
  SetActive(c->HA.BSP.Second_Scene, level, true);
  SetActive(Middle_Set(c->HA.BSP, bus), level, true);
  co_await engine::WaitGame(C::kValues.middleWait);

  SetActive(Seated_Set(c->HA.BSP, bus), level, true);
  SetActive(Middle_Set(c->HA.BSP, bus), level, false);
  c->HA.SILO.Object_Motion.at(bus).SetBool("Door_Open", false);  // the door closes
  Sound(*c, kBusDoor).Play();
  if constexpr (C::kOffroad) SetActive(c->HA.Map_System.Level_People, level, false);
  SetActive(c->HA.BSP.Second_Scene, level, false);
  SetActive(c->HA.SILO.Second_Checkpoint, level, true);
  SetActive(c->HA.BRUC.RC_Control, true);
  SetActive(c->HA.Map_System.Player_Inside_Hostess, bus, true);
  SetDrag(*c, C::kValues.cutSceneDrag);
  if constexpr (C::kOffroad) {
    level_platform::SetKinematic(Bus(*c), false);
    Sound(*c, kDrivingLoop).Play();
    SetActive(c->HA.LWP.LW_People_Cover, true);
    SetActive(c->HA.LWP.Second_Station, level, true);
    c->On_Middel();
    SetActive(c->Traffic, true);
  } else {
    Sound(*c, kBusDoor).Stop();  // the City cuts the door sound in the frame it started
    Sound(*c, kDrivingLoop).Play();
    SetActive(c->HA.LWP.LW_People, level, true);
    SetActive(c->HA.LWP.LW_Traffic, level, true);
    c->On_Middel();
    Sound(*c, kDrivingLoop).Play();
  }
}

// The closing cut-scene at the end stop; started by the route handler on its own object. The level's
// unlock flag is written first, so it holds even if the player leaves during the cut-scene; the route
// handler's alighting sequence flushes it.
template <class C>
engine::Task Master_Third(engine::Target<C> c) {
  const int level = L<C>();
  const int bus = Bus_Index();
  if constexpr (C::kOffroad) {
    Sound(*c, kDrivingLoop).Stop();
    SetActive(c->HA.LWP.LW_People_Cover, false);
    SetActive(c->Traffic, false);
  } else {
    SetActive(c->HA.LWP.LW_People, level, false);
    SetActive(c->HA.LWP.LW_Traffic, level, false);
    Sound(*c, kDrivingLoop).Stop();
  }
  Store(*c).SetInt(Stored_Keys::Numbered(C::kValues.unlockKey, level), 1);
  SetActive(c->HA.BSP.Third_Scene, level, true);
  SetActive(End_Set(c->HA.BSP, bus), level, true);
  co_await engine::WaitGame(C::kValues.closingWait);

  SetActive(c->HA.Funfare, true);
  co_await engine::WaitGame(C::kValues.fanfareWait);

  SetActive(End_Set(c->HA.BSP, bus), level, false);
  engine::AudioListener::SetVolume(0);
  c->Ads_I();
  SetDrag(*c, C::kValues.cutSceneDrag);
  SetActive(c->HA.BRUC.Complete_Panel, true);
  level_route_hook::Dummy0_Off(*c, Bus(*c));
}

}  // namespace level::stages
