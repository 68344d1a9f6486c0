#pragma once
// What a traffic car drives: its body, its wheels, its speeds and its loop of waypoints (after the last
// comes the first). A plain record set in the scene and held by the car's driver as `TCM`.

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Traffic_Car_Motion {
  engine::Ref<engine::GameObject> Motion_Component;  // the body moved and turned; every ray starts from it
  engine::RefArray<engine::GameObject> Wheels{"TCM.Wheels"};  // spun while the car moves; may be empty
  float moveSpeed = 10;                                       // world units per second
  float rotationSpeed = 2;                                    // blend fraction per second toward the heading
  engine::RefArray<engine::GameObject> waypoints{"TCM.waypoints"};  // the loop, by position
};
