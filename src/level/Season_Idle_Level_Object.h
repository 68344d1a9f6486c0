#pragma once
// The weather panel, the scene's animators and the per-level content and route objects (both modes).

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Season_Idle_Level_Object {
  engine::Ref<engine::GameObject> Season_Panel;
  // Index B: the door animator of bus B ("Door_Open"); 5 and 6: the guard-post animators ("Guard").
  engine::RefArray<engine::Animator> Object_Motion{"Object_Motion"};
  engine::Ref<engine::GameObject> Bus_All_Level;
  engine::RefArray<engine::GameObject> Levels{"Levels"};                        // by level
  engine::RefArray<engine::GameObject> First_Checkpoint{"First_Checkpoint"};    // by level: first leg
  engine::RefArray<engine::GameObject> Second_Checkpoint{"Second_Checkpoint"};  // by level: second leg
  engine::Ref<engine::GameObject> Instruction_Panel;
};
