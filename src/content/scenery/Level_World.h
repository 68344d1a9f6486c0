#pragma once
// The 3D world of the two level scenes, hung on the level skeleton's objects: the City's streets,
// blocks and lamps or the Off-road hills and dirt tracks, the five bus models, the cut-scene cameras
// and figures, the per-level people and traffic, and the weather dressing.
//
// Roads are laid from the scene's level content (its road graph and the five routes) so the streets and
// tracks are where the routes go. The world hangs on the skeleton's handles.

#include <functional>

#include "content/level/Level_Content.h"
#include "content/level/Level_Skeleton.h"

namespace engine {
class World;
}

namespace content {

class Scene_Kit;

void Build_City_World(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content);
void Build_Offroad_World(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content);

// The parts both modes share (Level_Dressing.cpp). `ground` gives the surface height at (x, z).
using Ground_Height = std::function<float(float, float)>;
void Dress_Buses(Scene_Kit& kit, const Level_Skeleton& skeleton);
void Dress_Cutscenes(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content,
                     const Ground_Height& ground);
void Dress_Skies(Scene_Kit& kit, const Level_Skeleton& skeleton);

// The traffic (Traffic_Scenery.cpp): cars on the level content's traffic loops, and the City's signal
// posts with their stop lines. `ground` lifts the waypoints onto the surface (null: as the file has them).
void Build_Traffic(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content,
                   const Ground_Height& ground);
// The ambient effects (Ambient_Scenery.cpp): lightning under the rain, spinning parts, a scrolling screen,
// and over each bus a compass arrow that keeps its world orientation, drawn on the interface layer.
void Build_Ambient(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content,
                   const Ground_Height& ground);

}  // namespace content
