#pragma once
// City: the root of every group of the level scene (the controller's HA field). The route handler on
// the bus reads these groups too.

#include "ads/Internet_C.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "level/Bus_DRV_And_UI_Controls.h"
#include "level/Bus_Scene_Position.h"
#include "level/Environment_Weather.h"
#include "level/Level_Wise_People.h"
#include "level/Mini_Map.h"
#include "level/Music_Indicator_Headlight_Warning_Change.h"
#include "level/Season_Idle_Level_Object.h"

struct Gameplay_Main_Class {
  Level_Wise_People LWP;
  Mini_Map Map_System;
  Environment_Weather Env;
  Bus_Scene_Position BSP;
  Bus_DRV_And_UI_Controls BRUC;
  Season_Idle_Level_Object SILO;
  Music_Indicator_Headlight_Warning_Change MIHWC;
  Internet_C IC;
  engine::Ref<engine::GameObject> Funfare;  // switched on at the end of the closing cut-scene
};
