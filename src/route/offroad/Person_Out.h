#pragma once
// What an Off-road bus uses at its stops: hostess figures, door and door buttons, direction hints.

#include "route/Direction_System.h"
#include "route/offroad/Buses.h"
#include "route/offroad/Door_Animation.h"

namespace offroad {

struct Person_Out {
  Buses Player_Paint;
  Door_Animation Door;
  ::Direction_System Direction_S;
};

}  // namespace offroad
