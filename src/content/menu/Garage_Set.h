#pragma once
// The menu's 3D garage: a depot hall (floor, walls with a door each side, roof beams, lamps) with a
// stage in the middle, the five buses that drive in through the left door and out through the right
// one, a light over the stage for each bus, the orbit camera rig with its home pose and the intro
// cut-scene camera that circles the hall.

#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace content {

class Scene_Kit;

struct Garage_Set {
  engine::GameObject* garage = nullptr;       // the set's root
  std::vector<engine::GameObject*> buses;     // Buses_Stage: the bus on the stage, by bus
  std::vector<engine::Animator*> animators;   // BusAnimators: "Arrive" drives it in, "Depart" out
  std::vector<engine::GameObject*> lights;    // Bus_Lights
  engine::GameObject* camera_rig = nullptr;   // Camera_Setup, with the garage orbit
  engine::GameObject* camera_home = nullptr;  // Camera_Setup_Position
  engine::GameObject* intro = nullptr;        // BTimeLine
};

inline constexpr int kGarageBuses = 5;

Garage_Set Build_Garage_Set(Scene_Kit& kit);

}  // namespace content
