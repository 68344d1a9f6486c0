#pragma once
// The hostess figures of a bus at its stops, and the objects switched off when the bus reaches one of
// the City's en-route cut-scene volumes.

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Buses {
  engine::Ref<engine::GameObject> Hostess_Out;   // steps out of the bus at the middle stop
  engine::Ref<engine::GameObject> Hostess_Idle;  // stands outside
  engine::Ref<engine::GameObject> Hostess_In;    // steps back in at the middle stop
  engine::Ref<engine::GameObject> End_Point_HO;  // leaves the bus at the end stop
  engine::Ref<engine::GameObject> L1P1_T;
  engine::Ref<engine::GameObject> L2P1_T;
  engine::Ref<engine::GameObject> L3P1_T;
  engine::Ref<engine::GameObject> L4P1_T;
};
