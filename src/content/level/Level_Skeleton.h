#pragma once
// The skeleton of a level scene: every object the level controller's groups reference, named after its
// field (an array entry as Field[i], a button after the operation it is bound to, sprites and clips
// after their fields), with the level screen (content/level/Level_Screen.h), the eight sound slots,
// cameras, sun, sky materials, weather objects, the five buses and the per-level arrays, all wired into
// the controller's groups.
//
// The 3D world (streets, terrain, bus models, people figures, cut-scene paths) and the route hang on the
// handles kept here: builders reach the skeleton's objects through them, never by name.

#include <array>

#include "content/level/Level_Content.h"
#include "engine/GameObject.h"

namespace engine {
class World;
}
class Weather_Change_And_Gameplay;
class Offroad_Gameplay;

namespace content {

class Scene_Kit;

inline constexpr int kBusCount = 5;

template <class T>
using Per_Level = std::array<T*, kLevelCount>;
template <class T>
using Per_Bus = std::array<T*, kBusCount>;

struct Level_Skeleton {
  Level_Mode mode = Level_Mode::City;
  Weather_Change_And_Gameplay* city = nullptr;  // the City controller (City mode)
  Offroad_Gameplay* offroad = nullptr;          // the Off-road controller (Off-road mode)
  engine::GameObject* controller = nullptr;     // the controller's object
  engine::GameObject* canvas = nullptr;         // the level's UI canvas
  // The screen's layer for the route's prompts (the door panel): above the dashboard, below every
  // modal panel and cover, so a pause or a black-out covers them.
  engine::GameObject* prompts = nullptr;

  // The lasting 3D world and what the weather switches in it.
  engine::GameObject* environment = nullptr;  // Env.Environment
  engine::GameObject* day_road = nullptr;     // Env.Day_Env_Road: the dry streets or tracks
  engine::GameObject* rain_road = nullptr;    // Env.Rain_Env_Road: the wet ones
  engine::GameObject* night_only = nullptr;   // Env.Cable: lamps and string lights seen at night
  engine::GameObject* rain_set = nullptr;     // Env.Rain_Set: shown with the rain look
  engine::GameObject* day_water = nullptr;    // Env.Water_In_SSR (City) / Env.Day_Time_Environment
  engine::GameObject* night_water = nullptr;  // Env.Water_In_NS (City) / Env.Night_Time_Environment
  engine::GameObject* trees_grass = nullptr;  // BRUC.Trees_Grass (Off-road)
  engine::GameObject* funfare = nullptr;      // HA.Funfare

  engine::GameObject* bus_all_level = nullptr;        // SILO.Bus_All_Level: root of every level's content
  Per_Level<engine::GameObject> levels{};             // SILO.Levels[i]
  Per_Level<engine::GameObject> first_checkpoint{};   // route objects of the first leg
  Per_Level<engine::GameObject> second_checkpoint{};  // route objects of the second leg
  Per_Level<engine::GameObject> first_scene{};        // opening cut-scene roots
  Per_Level<engine::GameObject> second_scene{};       // middle cut-scene roots
  Per_Level<engine::GameObject> third_scene{};        // closing cut-scene roots
  std::array<engine::GameObject*, 4> extra_scene{};   // City en-route cut-scenes

  // The level's people and traffic groups.
  Per_Level<engine::GameObject> level_people{};    // Map_System.Level_People: waiting at the first stop
  Per_Level<engine::GameObject> lw_people{};       // LWP.LW_People (City): pedestrians along the route
  Per_Level<engine::GameObject> lw_traffic{};      // LWP.LW_Traffic (City): the level's traffic
  Per_Level<engine::GameObject> first_station{};   // LWP.First_Station (Off-road)
  Per_Level<engine::GameObject> second_station{};  // LWP.Second_Station (Off-road)
  engine::GameObject* traffic = nullptr;           // LWP.Traffic (Off-road)

  Per_Bus<engine::GameObject> buses{};           // BSP.Player[b]
  Per_Bus<engine::GameObject> doors{};           // SILO.Object_Motion[b]: the door animator, also Door
  Per_Bus<engine::GameObject> inside_hostess{};  // Map_System.Player_Inside_Hostess[b]
  // Per bus and level: the seated set (Bus_<b+1>_Sit), the boarding set (Bus_Middle_Car_<b+1>) and the
  // alighting set (Bus_End_Car_<b+1>).
  std::array<Per_Level<engine::GameObject>, kBusCount> seated{};
  std::array<Per_Level<engine::GameObject>, kBusCount> boarding{};
  std::array<Per_Level<engine::GameObject>, kBusCount> alighting{};
};

// Builds the skeleton of the mode's level scene (controller, groups, screen) from its content. The scene
// builder calls it inside its build batch.
Level_Skeleton Build_Level_Skeleton(Scene_Kit& kit, Level_Mode mode, const Level_Content& content);

}  // namespace content
