#pragma once
// The hostess figures of an Off-road bus at its stops (no en-route cut-scenes off-road).

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace offroad {

struct Buses {
  engine::Ref<engine::GameObject> Hostess_Out;
  engine::Ref<engine::GameObject> Hostess_Idle;
  engine::Ref<engine::GameObject> Hostess_In;
  engine::Ref<engine::GameObject> End_Point_HO;
};

}  // namespace offroad
