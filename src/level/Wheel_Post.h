#pragma once
// Off-road only: one object per bus that the guard-room handlers lower and raise.

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Wheel_Post {
  engine::RefArray<engine::GameObject> P{"P"};  // by bus
};
