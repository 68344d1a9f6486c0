#pragma once
// The run of a level, shared by the City and Off-road controllers: level start, the heads-up display,
// the device tiers, pause and resume, and the ways out (restart, home, next level) with the
// completion panel's double coins. Each controller's operation is one line that calls the function of
// the same name here; the numbers come from the controller's values table (C::kValues) and the few
// steps where the modes' scenes differ ask C::kOffroad.

#include <cstdint>
#include <string>

#include "engine/Target.h"
#include "engine/Task.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "level/Level_Platform.h"
#include "level/Level_Route_Hook.h"
#include "level/Level_Scene.h"
#include "level/Level_Values.h"
#include "state/Coin_Balance.h"
#include "state/Scene_List.h"

namespace level::run {

template <class C>
void Ads_T(C& c) {
  for (int banner : C::kValues.bannerOrder) level_platform::ShowBannerAd_Admob(c.GetWorld(), banner);
}

template <class C>
void Ads_I(C& c) {
  level_platform::ShowInterstitialAd_Admob(c.GetWorld());
}

// The ad a step of the mode asks for, through the controller's own operations.
template <class C>
void Show_Ad(C& c, Level_Ad ad) {
  if (ad == Level_Ad::Banners) c.Ads_T();
  if (ad == Level_Ad::Interstitial) c.Ads_I();
}

template <class C>
void On_Start(C& c) {
  level_platform::SetRouteDestination(*c.HA.Map_System.Routes, c.HA.Map_System.First_Item.at(L<C>()));
}

template <class C>
void On_Middel(C& c) {
  level_platform::SetRouteDestination(*c.HA.Map_System.Routes, c.HA.Map_System.Second_Item.at(L<C>()));
}

// The device's memory picks the detail: people and traffic covers, the driving camera's far clip, the
// minimap and, off-road, the vegetation. Thresholds are strict (exactly 4096 MB is the low tier).
template <class C>
void Memory_Tiers(C& c) {
  const Level_Values& v = C::kValues;
  const int memory = c.GetWorld().device().SystemMemoryMb();
  const bool rich = memory > v.richMemoryMb;
  SetActive(c.HA.LWP.LW_People_Cover, rich);
  if constexpr (C::kOffroad)
    SetActive(c.HA.LWP.Traffic, rich);
  else
    SetActive(c.HA.LWP.LW_Traffic_Cover, rich);
  const bool detailed = memory > v.detailedMemoryMb;
  if constexpr (C::kOffroad) SetActive(c.HA.BRUC.Trees_Grass, detailed);
  CameraOn(*c.HA.BRUC.RC_Camera).farClip = detailed ? v.detailedFarClip : v.plainFarClip;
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
  // Off-road picks its tiers here; the City in the opening's first step (People_Revolve_LS).
  if constexpr (C::kOffroad) Memory_Tiers(c);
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
  map.Coins->text = std::to_string(Coin_Balance::Read(Store(c)));
}

template <class C>
void Pause(C& c) {
  engine::AudioListener::SetVolume(0);
  SetActive(c.HA.BRUC.Pause_Panel, true);
  SetDrag(c, C::kValues.holdDrag);  // braked to a stop while the game keeps running
  SetActive(c.HA.BRUC.RC_Control, false);
  Show_Ad(c, C::kValues.pauseAd);
}

template <class C>
void Resume(C& c) {
  Show_Ad(c, C::kValues.resumeAd);
  engine::AudioListener::SetVolume(1);
  SetActive(c.HA.BRUC.Pause_Panel, false);
  SetActive(c.HA.BRUC.RC_Control, true);
  SetDrag(c, C::kValues.resumeDrag);
}

template <class C>
void Reload_Active_Scene(C& c) {
  engine::Scenes& scenes = c.GetWorld().scenes();
  scenes.LoadScene(scenes.ActiveIndex());
}

template <class C>
void Bus_Levels(C& c) {
  c.GetWorld().scenes().LoadScene(Scene_List::Profile_Index);
}

template <class C>
engine::Task RS(engine::Target<C> c) {
  const Level_Values& v = C::kValues;
  if (v.restartBehindLoading) SetActive(c->HA.BRUC.Loading, true);
  Show_Ad(*c, v.restartAd);
  co_await engine::WaitGame(v.restartWait);
  Reload_Active_Scene(*c);
}

template <class C>
engine::Task Hp(engine::Target<C> c) {
  SetActive(c->HA.BRUC.Loading, true);
  c->Ads_I();
  co_await engine::WaitGame(C::kValues.homeWait);
  Store(*c).Flush();
  c->Bus_Levels();
}

template <class C>
engine::Task Next_Loading(engine::Target<C> c) {
  SetActive(c->HA.BRUC.Loading, true);
  co_await engine::WaitGame(C::kValues.nextLevelWait);
  Store(*c).Flush();
  std::int32_t& level = C::Level_Index();
  if (level < C::kValues.lastLevel) {
    ++level;  // the same bus at the next level's start
    Reload_Active_Scene(*c);
  } else {
    c->Bus_Levels();
  }
}

// The completion panel's double coins: the level's ad gate, then a rewarded ad; its reward grants
// C2X_Coin once and takes the offer away. A second reward (a second ad asked for before the first one
// paid) finds the offer gone and grants nothing.
template <class C>
void Double_Coins_With_Ad(C& c, engine::GameObject& offer) {
  c.StartSequence(
      c.CheckAndShowAd([target = engine::Ref<C>(&c), button = engine::Ref<engine::GameObject>(&offer)] {
        C* live = target.TryGet();
        if (!live) return;
        level_platform::ShowRewardedInterstitialAd_Admob(live->GetWorld(), [target, button] {
          C* controller = target.TryGet();
          engine::GameObject* b = button.TryGet();
          if (!controller || !b || !b->ActiveSelf()) return;
          b->SetActive(false);
          controller->C2X_Coin();
        });
      }));
}

// Every press adds the coins again: the controller keeps no record of an earlier grant.
template <class C>
void C2X_Coin(C& c) {
  engine::Store& store = Store(c);
  Coin_Balance::Add(store, C::kValues.doubleCoins);
  store.Flush();
}

}  // namespace level::run
