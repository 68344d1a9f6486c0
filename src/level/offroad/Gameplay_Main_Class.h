#pragma once
// Off-road: the root of every group of the level scene, with the guard-room posts (WP) before IC.
// Groups that are the same in both modes (BSP, SILO, MIHWC, IC) use the City types.

#include "ads/Internet_C.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "level/Bus_Scene_Position.h"
#include "level/Music_Indicator_Headlight_Warning_Change.h"
#include "level/Season_Idle_Level_Object.h"
#include "level/Wheel_Post.h"
#include "level/offroad/Bus_DRV_And_UI_Controls.h"
#include "level/offroad/Environment_Weather.h"
#include "level/offroad/Level_Wise_People.h"
#include "level/offroad/Mini_Map.h"

namespace offroad {

struct Gameplay_Main_Class {
  Level_Wise_People LWP;
  Mini_Map Map_System;
  Environment_Weather Env;
  ::Bus_Scene_Position BSP;
  Bus_DRV_And_UI_Controls BRUC;
  ::Season_Idle_Level_Object SILO;
  ::Music_Indicator_Headlight_Warning_Change MIHWC;
  engine::Ref<engine::GameObject> Funfare;
  ::Wheel_Post WP;
  ::Internet_C IC;
};

}  // namespace offroad
