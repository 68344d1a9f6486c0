#pragma once
// The skeleton of a level scene: every object the level controller's groups reference, named after its
// field (an array entry as Field[i], a button after the operation it is bound to, sprites and clips
// after their fields), with the UI, the eight sound slots, cameras, sun, sky materials, weather
// objects, the five buses and the per-level arrays, all wired into the controller's groups.
//
// The 3D world (streets, terrain, bus models, people figures, cut-scene paths) hangs on the handles
// returned here; the route volumes of each leg go under first_checkpoint[i] / second_checkpoint[i].
// The level scenes then place and dress the UI for the screen (content/Level_Layout.h): the rectangles
// given here are only where each object starts.

#include <array>

#include "content/level/Level_Data.h"
#include "engine/GameObject.h"

namespace engine {
class World;
}
class Weather_Change_And_Gameplay;
class Offroad_Gameplay;

namespace content {

enum class Level_Mode { City, Offroad };

struct Level_Skeleton {
  Level_Mode mode = Level_Mode::City;
  Level_Data data;
  Weather_Change_And_Gameplay* city = nullptr;            // the City controller (City mode)
  Offroad_Gameplay* offroad = nullptr;                    // the Off-road controller (Off-road mode)
  engine::GameObject* controller = nullptr;               // the controller's object
  engine::GameObject* environment = nullptr;              // Env.Environment: the level's lasting 3D world
  engine::GameObject* bus_all_level = nullptr;            // SILO.Bus_All_Level: root of every level's content
  engine::GameObject* canvas = nullptr;                   // the level's UI canvas
  std::array<engine::GameObject*, kLevelCount> levels{};  // SILO.Levels[i]
  std::array<engine::GameObject*, kLevelCount> first_checkpoint{};   // route objects of the first leg
  std::array<engine::GameObject*, kLevelCount> second_checkpoint{};  // route objects of the second leg
  std::array<engine::GameObject*, kLevelCount> first_scene{};        // opening cut-scene roots
  std::array<engine::GameObject*, kLevelCount> second_scene{};       // middle cut-scene roots
  std::array<engine::GameObject*, kLevelCount> third_scene{};        // closing cut-scene roots
  std::array<engine::GameObject*, 4> extra_scene{};                  // City en-route cut-scenes
  std::array<engine::GameObject*, 5> buses{};                        // BSP.Player[b]
};

// Both build the skeleton from the mode's level file (assets/levels/city.json, offroad.json); a bad
// file throws ContentError.
Level_Skeleton BuildCityLevelSkeleton(engine::World& world);
Level_Skeleton BuildOffroadLevelSkeleton(engine::World& world);
// The same from level data already read (tests).
Level_Skeleton BuildLevelSkeleton(engine::World& world, Level_Mode mode, const Level_Data& data);

// Adds the route handler (Bus_Offline_Player / Offroad_Player) to each bus and wires it to the
// controller's groups. Called by the builders above once every group is wired.
void InstallRouteHandlers(Level_Skeleton& skeleton);

}  // namespace content
