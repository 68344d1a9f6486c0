#pragma once
// What a City bus uses at its stops: hostess figures, door and door buttons, direction hints.

#include "route/Buses.h"
#include "route/Direction_System.h"
#include "route/Door_Animation.h"

struct Person_Out {
  Buses Player_Paint;
  Door_Animation Door;
  Direction_System Direction_S;
};
