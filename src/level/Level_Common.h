#pragma once
// The level run shared by the City and Off-road controllers. Each controller's operation is one line
// that calls the function of the same name here; where the two modes part, the function asks
// C::kOffroad. Controllers C provide HA (their Gameplay_Main_Class), isProcessing, MM_Prefernce,
// Level_Index() and, off-road, Traffic.
//
// Failures follow the engine's rule: a missing reference or an index outside a scene array throws, the
// step (or handler) is abandoned with one error line, and what was done before stays done.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/Bus_Scene_Position.h"
#include "level/Level_Platform.h"
#include "level/Level_Route_Hook.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"

namespace level_common {

// ---- small helpers (Level_Common.cpp)

// Sound slots of BRUC.Sound.
enum Sound_Slot : int {
  kSeatbeltWarning = 0,
  kSeatbeltFastened = 1,
  kBusDoor = 2,
  kBrake = 3,
  kReverseWarning = 4,
  kDrivingLoop = 5,
  kNarration = 6,
  kEngineStart = 7,
};

// The bus index B (B_Choice).
int Bus_Index();
// Bus k's (B = k-1) seated, middle and end sets: the array of that bus.
const engine::RefArray<engine::GameObject>& Seated_Set(const Bus_Scene_Position& bsp, int bus);
const engine::RefArray<engine::GameObject>& Middle_Set(const Bus_Scene_Position& bsp, int bus);
const engine::RefArray<engine::GameObject>& End_Set(const Bus_Scene_Position& bsp, int bus);
// The camera on an object that must carry one.
engine::Camera& CameraOn(engine::GameObject& object);
// Replaces the sprite of the button's image.
void SetButtonSprite(engine::ui::Button& button, const engine::ui::SpritePtr& sprite);
// One press of a headlight or indicator button: the counter advances by two per press and wraps at
// the limit; the sprite shown is the one after the first step, taken modulo the sprite count.
void Cycle_Sprite(engine::Ref<engine::ui::Button>& button, std::int32_t& counter,
                  const std::vector<engine::ui::SpritePtr>& sprites, std::int32_t limit);
// "{minutes:02} mint {seconds:02} sec".
std::string FormatTime(float seconds);
// Moves an object's world height by dy, keeping its rotation.
void Nudge_Height(engine::GameObject& object, float dy);

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  object->SetActive(on);
}
inline void SetActive(const engine::RefArray<engine::GameObject>& array, long long index, bool on) {
  array.at(index).SetActive(on);
}

// ---- shared accessors

template <class C>
int L() {
  return C::Level_Index();
}
template <class C>
engine::GameObject& Bus(C& c) {
  return c.HA.BSP.Player.at(Bus_Index());
}
template <class C>
engine::AudioSource& Sound(C& c, int slot) {
  return c.HA.BRUC.Sound.at(slot);
}
template <class C>
void SetDrag(C& c, float drag) {
  level_platform::SetDrag(Bus(c), drag);
}
template <class C>
engine::Store& Store(C& c) {
  return c.GetWorld().store();
}

// ---- level run

template <class C>
void Ads_T(C& c) {
  // Both banners; the modes ask for them in opposite orders.
  if constexpr (C::kOffroad) {
    level_platform::ShowBannerAd_Admob(c.GetWorld(), 1);
    level_platform::ShowBannerAd_Admob(c.GetWorld(), 0);
  } else {
    level_platform::ShowBannerAd_Admob(c.GetWorld(), 0);
    level_platform::ShowBannerAd_Admob(c.GetWorld(), 1);
  }
}

template <class C>
void Ads_I(C& c) {
  level_platform::ShowInterstitialAd_Admob(c.GetWorld());
}

template <class C>
void On_Start(C& c) {
  level_platform::SetRouteDestination(*c.HA.Map_System.Routes, c.HA.Map_System.First_Item.at(L<C>()));
}

template <class C>
void On_Middel(C& c) {
  level_platform::SetRouteDestination(*c.HA.Map_System.Routes, c.HA.Map_System.Second_Item.at(L<C>()));
}

// Off-road device tiers (the City runs them in People_Revolve_LS).
template <class C>
void Offroad_Memory_Tiers(C& c) {
  const int memory = c.GetWorld().device().SystemMemoryMb();
  const bool rich = memory > 4096;
  SetActive(c.HA.LWP.LW_People_Cover, rich);
  SetActive(c.HA.LWP.Traffic, rich);
  const bool detailed = memory > 3072;
  SetActive(c.HA.BRUC.Trees_Grass, detailed);
  CameraOn(*c.HA.BRUC.RC_Camera).farClip = detailed ? 200.0f : 130.0f;
  SetActive(c.HA.Map_System.Minimap, detailed);
}

template <class C>
void Power_Start(C& c) {
  engine::World& world = c.GetWorld();
  world.device().SetKeepScreenAwake(true);
  c.Ads_T();
  SetActive(c.HA.BRUC.Bus_Sound, true);
  c.On_Start();
  engine::AudioListener::SetVolume(1);
  world.time().timeScale = 1;
  engine::GameObject& bus = Bus(c);
  // The engine stays silent until it is started.
  level_platform::SetMaxEngineSoundVolume(bus, 0);
  engine::GameObject& start = c.HA.BSP.First_Position.at(L<C>());
  bus.SetPose(start.Position(), start.Rotation());
  bus.SetActive(true);
  // The opening cut-scene shows the level; the driving camera waits for a weather choice or the engine.
  CameraOn(*c.HA.BRUC.RC_Camera).SetEnabled(false);
  if constexpr (C::kOffroad) Offroad_Memory_Tiers(c);
  c.StartSequence(c.Master_First());
}

template <class C>
void On_Enable(C& c) {
  SetActive(c.HA.Env.Environment, true);
}

template <class C>
void Update(C& c) {
  auto& map = c.HA.Map_System;
  if (!c.HA.BRUC.Complete_Panel->ActiveSelf()) {
    map.Play_Time += static_cast<float>(c.GetWorld().time().deltaTime);
    map.Display_Time->text = "Total Time Played: " + FormatTime(map.Play_Time);
  }
  level_route_hook::Camera_Set(c, Bus(c));
  map.Coins->text = std::to_string(Store(c).GetInt(Stored_Keys::Bus_Coins, 0));
}

template <class C>
void Pause(C& c) {
  engine::AudioListener::SetVolume(0);
  SetActive(c.HA.BRUC.Pause_Panel, true);
  SetDrag(c, 100);  // braked to a stop while the game keeps running
  SetActive(c.HA.BRUC.RC_Control, false);
  if constexpr (C::kOffroad) c.Ads_I();
}

template <class C>
void Resume(C& c) {
  if constexpr (!C::kOffroad) c.Ads_T();
  engine::AudioListener::SetVolume(1);
  SetActive(c.HA.BRUC.Pause_Panel, false);
  SetActive(c.HA.BRUC.RC_Control, true);
  SetDrag(c, 0.15f);
}

template <class C>
void Reload_Active_Scene(C& c) {
  engine::Scenes& scenes = c.GetWorld().scenes();
  scenes.LoadScene(scenes.ActiveIndex());
}

template <class C>
engine::Task RS(C* c) {
  if constexpr (C::kOffroad) {
    SetActive(c->HA.BRUC.Loading, true);
    c->Ads_I();
    co_await engine::WaitGame(4);
  } else {
    c->Ads_T();
    co_await engine::WaitGame(0.5);
  }
  Reload_Active_Scene(*c);
}

template <class C>
engine::Task Hp(C* c) {
  SetActive(c->HA.BRUC.Loading, true);
  c->Ads_I();
  co_await engine::WaitGame(4);
  Store(*c).Flush();
  c->Bus_Levels();
}

template <class C>
void Bus_Levels(C& c) {
  c.GetWorld().scenes().LoadScene(Scene_List::Profile_Index);
}

template <class C>
engine::Task Next_Loading(C* c) {
  SetActive(c->HA.BRUC.Loading, true);
  co_await engine::WaitGame(4);
  Store(*c).Flush();
  std::int32_t& level = C::Level_Index();
  if (level < 4) {
    ++level;  // the same bus at the next level's start
    Reload_Active_Scene(*c);
  } else {
    c->Bus_Levels();
  }
}

template <class C>
void C2X_Coin(C& c) {
  engine::Store& store = Store(c);
  store.SetInt(Stored_Keys::Bus_Coins, store.GetInt(Stored_Keys::Bus_Coins, 0) + 1200);
  store.Flush();
}

// ---- stage sequences

template <class C>
engine::Task Master_First(C* c) {
  const int level = L<C>();
  c->SOn1();
  if constexpr (C::kOffroad)
    SetActive(c->HA.LWP.First_Station, level, true);
  else
    c->People_Revolve_LS();
  SetActive(c->HA.SILO.Bus_All_Level, true);
  SetActive(c->HA.SILO.Levels, level, true);
  SetActive(c->HA.BSP.First_Scene, level, true);
  co_await engine::WaitGame(2);

  SetActive(c->HA.SILO.Instruction_Panel, true);
  SetActive(c->HA.BRUC.Telling_Instruction, level, true);
  SetActive(c->HA.BRUC.Skip, true);
  co_await engine::WaitGame(C::kOffroad ? 23 : 25);

  SetActive(c->HA.SILO.Instruction_Panel, false);
  SetActive(c->HA.BRUC.Telling_Instruction, level, false);
  Sound(*c, kNarration).Stop();
  SetActive(c->HA.BSP.First_Scene, level, false);
  SetActive(c->HA.BRUC.Skip, false);
  SetActive(c->HA.SILO.First_Checkpoint, level, true);
  SetActive(c->HA.SILO.Season_Panel, true);
}

template <class C>
engine::Task Spi(C* c) {
  co_await engine::WaitGame(1.01);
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
engine::Task Skip_Stage(C* c) {
  SetActive(c->HA.BRUC.Loading, true);
  co_await engine::WaitGame(2);

  const int level = L<C>();
  if constexpr (!C::kOffroad) c->Ads_T();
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
engine::Task Engine_Power(C* c) {
  co_await engine::WaitGame(1);

  const int level = L<C>();
  SetActive(c->HA.Map_System.Player_Inside_Hostess, Bus_Index(), true);
  Sound(*c, kSeatbeltWarning).Play();  // until the belt is fastened
  Sound(*c, kDrivingLoop).Play();
  c->Camera_Reset();
  SetActive(c->HA.BRUC.Engine_Startup, false);
  SetActive(c->HA.BRUC.RC_Control, true);
  if constexpr (C::kOffroad) {
    SetActive(c->HA.Map_System.Level_People, level, true);
    level_platform::SetMaxEngineSoundVolume(Bus(*c), 0.85f);
  } else {
    SetActive(c->HA.LWP.LW_People, level, true);
    SetActive(c->HA.LWP.LW_Traffic, level, true);
    level_platform::SetMaxEngineSoundVolume(Bus(*c), 0.85f);
    Sound(*c, kDrivingLoop).Play();  // restarted in the same frame
  }
}

template <class C>
void Camera_Reset(C& c) {
  SetActive(c.HA.BRUC.Engine_Startup, false);
  SetActive(c.HA.BRUC.RC_Control, true);
  CameraOn(*c.HA.BRUC.RC_Camera).SetEnabled(true);
  level_platform::SetThirdPersonDistanceHeight(*c.HA.BRUC.RC_Camera_Cover, 22.5f, 5.5f);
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

// City device tiers, run by the opening's first step.
template <class C>
void People_Revolve_LS(C& c) {
  SetActive(c.HA.Map_System.Level_People, L<C>(), true);
  const int memory = c.GetWorld().device().SystemMemoryMb();
  const bool rich = memory > 4096;
  SetActive(c.HA.LWP.LW_People_Cover, rich);
  SetActive(c.HA.LWP.LW_Traffic_Cover, rich);
  const bool detailed = memory > 3072;
  CameraOn(*c.HA.BRUC.RC_Camera).farClip = detailed ? 200.0f : 130.0f;
  SetActive(c.HA.Map_System.Minimap, detailed);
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
engine::Task Level_Part_1(C* c, int number) {
  const int level = L<C>();
  SetActive(c->HA.LWP.LW_People, level, false);
  SetActive(c->HA.LWP.LW_Traffic, level, false);
  SetActive(c->HA.Map_System.Extra_Scene, number - 1, true);
  co_await engine::WaitGame(15);

  SetActive(c->HA.Map_System.Extra_Scene, number - 1, false);
  SetActive(c->HA.BRUC.RC_Control, true);
  SetDrag(*c, 0.05f);
  SetActive(c->HA.LWP.LW_People, level, true);
  SetActive(c->HA.LWP.LW_Traffic, level, true);
  Sound(*c, kDrivingLoop).Play();
}

// The middle cut-scene at the first stop; started by the route handler on its own object.
template <class C>
engine::Task Master_Second(C* c) {
  const int level = L<C>();
  const int bus = Bus_Index();
  engine::GameObject& cover = *c->HA.BRUC.RC_Camera_Cover;
  level_platform::SetCameraThirdPerson(cover);
  level_platform::SetThirdPersonDistanceHeight(cover, 22.5f, 5.5f);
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
  co_await engine::WaitGame(C::kOffroad ? 22 : 23);

  SetActive(Seated_Set(c->HA.BSP, bus), level, true);
  SetActive(Middle_Set(c->HA.BSP, bus), level, false);
  c->HA.SILO.Object_Motion.at(bus).SetBool("Door_Open", false);  // the door closes
  Sound(*c, kBusDoor).Play();
  if constexpr (C::kOffroad) SetActive(c->HA.Map_System.Level_People, level, false);
  SetActive(c->HA.BSP.Second_Scene, level, false);
  SetActive(c->HA.SILO.Second_Checkpoint, level, true);
  SetActive(c->HA.BRUC.RC_Control, true);
  SetActive(c->HA.Map_System.Player_Inside_Hostess, bus, true);
  SetDrag(*c, 0.05f);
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
engine::Task Master_Third(C* c) {
  const int level = L<C>();
  const int bus = Bus_Index();
  if constexpr (C::kOffroad) {
    Sound(*c, kDrivingLoop).Stop();
    SetActive(c->HA.LWP.LW_People_Cover, false);
    SetActive(c->Traffic, false);
    Store(*c).SetInt(Stored_Keys::Numbered(Stored_Keys::UnlockLevel_Offroad, level), 1);
  } else {
    SetActive(c->HA.LWP.LW_People, level, false);
    SetActive(c->HA.LWP.LW_Traffic, level, false);
    Sound(*c, kDrivingLoop).Stop();
    Store(*c).SetInt(Stored_Keys::Numbered(Stored_Keys::UnlockLevel_City, level), 1);
  }
  SetActive(c->HA.BSP.Third_Scene, level, true);
  SetActive(End_Set(c->HA.BSP, bus), level, true);
  co_await engine::WaitGame(20);

  SetActive(c->HA.Funfare, true);
  co_await engine::WaitGame(2);

  SetActive(End_Set(c->HA.BSP, bus), level, false);
  engine::AudioListener::SetVolume(0);
  c->Ads_I();
  SetDrag(*c, 0.05f);
  SetActive(c->HA.BRUC.Complete_Panel, true);
  level_route_hook::Dummy0_Off(*c, Bus(*c));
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

// ---- dashboard

template <class C>
void Control_Mode(C& c, int marker, std::int32_t storedCode, level_platform::Control_Type type) {
  auto& mihwc = c.HA.MIHWC;
  SetActive(mihwc.St_Active, marker == 0);
  SetActive(mihwc.Ar_Active, marker == 1);
  SetActive(mihwc.Ti_Active, marker == 2);
  Store(c).SetInt(Stored_Keys::MyControl, storedCode);
  level_platform::SetControlType(c.GetWorld(), type);
}

template <class C>
void Steering(C& c) {
  Control_Mode(c, 0, 2, level_platform::Control_Type::SteeringWheel);
}
template <class C>
void Arrow(C& c) {
  Control_Mode(c, 1, 1, level_platform::Control_Type::TouchButtons);
}
template <class C>
void Tilt(C& c) {
  Control_Mode(c, 2, 0, level_platform::Control_Type::Gyro);
}

template <class C>
void Drive(C& c) {
  Sound(c, kReverseWarning).Stop();
  auto& mihwc = c.HA.MIHWC;
  if (mihwc.Drive_B && !mihwc.DB_Sprites.empty()) {
    SetButtonSprite(*mihwc.Drive_B, mihwc.DB_Sprites.at(1));
    SetButtonSprite(*mihwc.Reverse_B, mihwc.RB_Sprites.at(0));
  }
}

template <class C>
void Reverse(C& c) {
  Sound(c, kReverseWarning).Play();
  auto& mihwc = c.HA.MIHWC;
  if (mihwc.Reverse_B && !mihwc.RB_Sprites.empty()) {
    SetButtonSprite(*mihwc.Reverse_B, mihwc.RB_Sprites.at(1));
    SetButtonSprite(*mihwc.Drive_B, mihwc.DB_Sprites.at(0));
  }
}

template <class C>
void Gear_Indicator(C& c) {
  c.Drive();
  auto& mihwc = c.HA.MIHWC;
  // Back to the first sprites; the counters carry on where they were.
  if (!mihwc.Light_Button_Sprites.empty() && mihwc.Light_Button)
    SetButtonSprite(*mihwc.Light_Button, mihwc.Light_Button_Sprites.front());
  if (!mihwc.Indicator_Left.empty() && mihwc.Left_I)
    SetButtonSprite(*mihwc.Left_I, mihwc.Indicator_Left.front());
  if (!mihwc.Indicator_Right.empty() && mihwc.Right_I)
    SetButtonSprite(*mihwc.Right_I, mihwc.Indicator_Right.front());
}

template <class C>
void Brake(C& c) {
  Sound(c, kBrake).Play();
}
template <class C>
void BrakeO(C& c) {
  Sound(c, kBrake).Stop();
}

template <class C>
void On_Lght_Button_Click(C& c) {
  auto& m = c.HA.MIHWC;
  Cycle_Sprite(m.Light_Button, m.Headlight_clickCount, m.Light_Button_Sprites, 4);
}
template <class C>
void Left_Indicator_Click(C& c) {
  auto& m = c.HA.MIHWC;
  Cycle_Sprite(m.Left_I, m.Left_Indicator_clickCount, m.Indicator_Left, 2);
}
template <class C>
void Rigtht_Indicator_Click(C& c) {
  auto& m = c.HA.MIHWC;
  Cycle_Sprite(m.Right_I, m.Right_Indicator_clickCount, m.Indicator_Right, 2);
}

// ---- weather looks

enum class Look { Opening_Sunny, Sunny, Rain, Night };

struct Look_Values {
  bool dayWater;      // Water_In_SSR / Day_Time_Environment (the night twin is the opposite)
  bool touchesPanel;  // closes Season_Panel and enables the driving camera
  bool cable;
  int sky;            // 0 sunny, 1 rain, 2 night (also the marker shown)
  bool nightAmbient;  // grey ambient colour instead of the day colour
  float ambientIntensity;
  float sunIntensity;
  bool rainSet;
  bool dayRoad;
  bool rainRoad;
};

Look_Values Values_Of(Look look);

template <class C>
void Apply_Look(C& c, Look look) {
  const Look_Values v = Values_Of(look);
  auto& env = c.HA.Env;
  if constexpr (C::kOffroad) {
    SetActive(env.Day_Time_Environment, v.dayWater);
    SetActive(env.Night_Time_Environment, !v.dayWater);
  } else {
    SetActive(env.Water_In_SSR, v.dayWater);
    SetActive(env.Water_In_NS, !v.dayWater);
  }
  env.Env_Light->SetEnabled(true);  // at night too, with intensity 0
  if (v.touchesPanel) CameraOn(*c.HA.BRUC.RC_Camera).SetEnabled(true);
  SetActive(env.Cable, v.cable);

  engine::RenderSettings& render = engine::RenderSettings::Of(c.GetWorld());
  const engine::MaterialPtr& sky = v.sky == 0
                                       ? env.World_Material_Sunny
                                       : (v.sky == 1 ? env.World_Material_Rain : env.World_Material_Night);
  if (!sky) throw engine::MissingReference("sky material of the look is not set");
  render.skybox = sky;
  const float day = C::kOffroad ? 0.9f : 1.0f;
  const float night = C::kOffroad ? 0.3f : 0.4f;
  const float grey = v.nightAmbient ? night : day;
  render.ambientLight = engine::Color{grey, grey, grey, 1};
  render.ambientIntensity = v.ambientIntensity;
  env.Env_Light->intensity = v.sunIntensity;

  SetActive(env.Sun_B, v.sky == 0);
  SetActive(env.Rain_B, v.sky == 1);
  SetActive(env.Night_B, v.sky == 2);
  SetActive(env.Rain_Set, v.rainSet);
  SetActive(env.Day_Env_Road, v.dayRoad);
  SetActive(env.Rain_Env_Road, v.rainRoad);
  if (v.touchesPanel) SetActive(c.HA.SILO.Season_Panel, false);
}

// The sky turns slowly while the level runs (degrees per second of game time).
template <class C>
void Turn_Sky(C& c) {
  engine::RenderSettings& render = engine::RenderSettings::Of(c.GetWorld());
  if (!render.skybox) return;
  const float step = c.HA.Env.skyboxRotationSpeed * static_cast<float>(c.GetWorld().time().deltaTime);
  render.skybox->SetFloat("_Rotation", std::fmod(render.skybox->GetFloat("_Rotation") + step, 360.0f));
}

// ---- ad gate

template <class C>
bool CheckInternetConnection(C& c) {
  return c.GetWorld().device().Reachability() != engine::NetworkReachability::NotReachable;
}

template <class C>
void HideAllPanels(C& c) {
  if (c.HA.IC.No_Internet_Panel) c.HA.IC.No_Internet_Panel->SetActive(false);
  if (c.HA.IC.AdNotAvailablePanel) c.HA.IC.AdNotAvailablePanel->SetActive(false);
}

template <class C>
engine::Task Show_Panel_For(C* c, engine::Ref<engine::GameObject> panel) {
  c->HideAllPanels();
  if (!panel) co_return;
  panel->SetActive(true);
  co_await engine::WaitGame(c->HA.IC.displayTime);
  if (panel) panel->SetActive(false);
}

template <class C>
engine::Task CheckAndShowAd(C* c, std::function<void()> adAction) {
  if (c->isProcessing) co_return;  // a request is being handled: the tap is dropped
  c->isProcessing = true;
  if (!c->CheckInternetConnection()) {
    co_await c->ShowNoInternetPanel();
  } else {
    c->HideAllPanels();
    co_await engine::WaitGame(0.14);
    if (c->GetWorld().random().Range(0, 2) == 1) {
      if (adAction) adAction();
    } else {
      co_await c->ShowAdNotAvailablePanel();
    }
  }
  c->isProcessing = false;
}

// A callback that runs op on instance, if it still exists when the callback comes (a reward may
// arrive after the player has left the level).
template <class C>
std::function<void()> Bound_To(C& instance, void (C::*op)()) {
  engine::Ref<C> target(&instance);
  return [target, op] {
    if (C* live = target.TryGet())
      (live->*op)();
    else
      engine::Log::Info("Level reward arrived after the level was left; ignored");
  };
}

// Asks the facade for a rewarded interstitial whose reward runs op on this instance. Both modes make
// the same request (index 0, no failure callback).
template <class C>
void Request_Rewarded(C& c, void (C::*reward)()) {
  if constexpr (C::kOffroad)
    level_platform::ShowRewardedInterstitialAd_Admob(c.GetWorld(), 0, Bound_To(c, reward), {});
  else
    level_platform::ShowRewardedInterstitialAd_Admob(c.GetWorld(), Bound_To(c, reward));
}

// The gate in front of an action that runs on the MM_Prefernce instance.
template <class C>
void Watch_With_Ad(C& c, void (C::*action)()) {
  c.StartSequence(c.CheckAndShowAd(Bound_To(c.MM_Prefernce.Get(), action)));
}

}  // namespace level_common
