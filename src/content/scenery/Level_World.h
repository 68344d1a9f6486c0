#pragma once
// The 3D world of the two level scenes, hung on the level skeleton's objects: the City's streets,
// blocks and lamps or the Off-road hills and dirt tracks, the five bus models, the cut-scene cameras
// and figures, the per-level people and traffic, and the weather dressing.
//
// Roads are laid from the route data (assets/routes/<mode>_roads.json and <mode>_<level>.json) so the
// streets and tracks are where the routes go. A missing or broken route file throws ContentError naming
// the file and the field at fault.

#include <array>
#include <filesystem>
#include <functional>

#include "content/level/Level_Skeleton.h"
#include "content/route/Route_Data.h"

namespace engine {
class World;
}

namespace content {

struct World_Routes {
  route::Road_Graph roads;
  std::array<route::Route_Data, kLevelCount> levels;
};

// Reads the road graph and the five level routes of a mode from `dir`; throws ContentError.
World_Routes Load_World_Routes(route::Route_Mode mode,
                               const std::filesystem::path& dir = route::Routes_Dir());

void Build_City_World(engine::World& world, const Level_Skeleton& skeleton, const World_Routes& routes);
void Build_Offroad_World(engine::World& world, const Level_Skeleton& skeleton, const World_Routes& routes);

// The parts both modes share (Level_Dressing.cpp). `ground` gives the surface height at (x, z).
using Ground_Height = std::function<float(float, float)>;
class World_Kit;
void Dress_Buses(World_Kit& kit, const Level_Skeleton& skeleton);
void Dress_Cutscenes(World_Kit& kit, const Level_Skeleton& skeleton, const World_Routes& routes,
                     const Ground_Height& ground);
void Dress_Skies(World_Kit& kit, bool offroad);

}  // namespace content
