#pragma once
// City: pedestrians and traffic per level, with the two device-tier covers.

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Level_Wise_People {
  engine::Ref<engine::GameObject> LW_People_Cover;
  engine::RefArray<engine::GameObject> LW_People{"LW_People"};  // by level
  engine::Ref<engine::GameObject> LW_Traffic_Cover;
  engine::RefArray<engine::GameObject> LW_Traffic{"LW_Traffic"};  // by level
};
