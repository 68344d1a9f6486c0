#pragma once
// Off-road: the people waiting at each stop per level, the people cover and the traffic root.

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace offroad {

struct Level_Wise_People {
  engine::RefArray<engine::GameObject> First_Station{"First_Station"};    // by level: first stop
  engine::RefArray<engine::GameObject> Second_Station{"Second_Station"};  // by level: end stop
  engine::Ref<engine::GameObject> LW_People_Cover;
  engine::Ref<engine::GameObject> Traffic;
};

}  // namespace offroad
