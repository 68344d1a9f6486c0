#pragma once
// The buses of a level scene, their poses per level and the cut-scene objects of each bus.
// Per-level arrays are indexed by the level index, per-bus arrays by B_Choice.

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Bus_Scene_Position {
  engine::RefArray<engine::GameObject> Player{"Player"};  // by bus: the five buses

  // For bus k (B = k-1), by level: the boarded state shown when the middle cut-scene ends.
  engine::RefArray<engine::GameObject> Bus_1_Sit{"Bus_1_Sit"};
  engine::RefArray<engine::GameObject> Bus_2_Sit{"Bus_2_Sit"};
  engine::RefArray<engine::GameObject> Bus_3_Sit{"Bus_3_Sit"};
  engine::RefArray<engine::GameObject> Bus_4_Sit{"Bus_4_Sit"};
  engine::RefArray<engine::GameObject> Bus_5_Sit{"Bus_5_Sit"};

  // For bus k, by level: the middle (first stop) cut-scene set.
  engine::RefArray<engine::GameObject> Bus_Middle_Car_1{"Bus_Middle_Car_1"};
  engine::RefArray<engine::GameObject> Bus_Middle_Car_2{"Bus_Middle_Car_2"};
  engine::RefArray<engine::GameObject> Bus_Middle_Car_3{"Bus_Middle_Car_3"};
  engine::RefArray<engine::GameObject> Bus_Middle_Car_4{"Bus_Middle_Car_4"};
  engine::RefArray<engine::GameObject> Bus_Middle_Car_5{"Bus_Middle_Car_5"};

  // For bus k, by level: the closing (end stop) cut-scene set.
  engine::RefArray<engine::GameObject> Bus_End_Car_1{"Bus_End_Car_1"};
  engine::RefArray<engine::GameObject> Bus_End_Car_2{"Bus_End_Car_2"};
  engine::RefArray<engine::GameObject> Bus_End_Car_3{"Bus_End_Car_3"};
  engine::RefArray<engine::GameObject> Bus_End_Car_4{"Bus_End_Car_4"};
  engine::RefArray<engine::GameObject> Bus_End_Car_5{"Bus_End_Car_5"};

  engine::RefArray<engine::GameObject> First_Position{"First_Position"};    // by level: start pose
  engine::RefArray<engine::GameObject> Second_Position{"Second_Position"};  // by level: first-stop pose
  engine::RefArray<engine::GameObject> Third_Position{"Third_Position"};    // by level: end-stop pose
  engine::RefArray<engine::GameObject> First_Scene{"First_Scene"};          // by level: opening root
  engine::RefArray<engine::GameObject> Second_Scene{"Second_Scene"};        // by level: middle cut-scene root
  engine::RefArray<engine::GameObject> Third_Scene{"Third_Scene"};          // by level: closing root
};
