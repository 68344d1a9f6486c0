#pragma once
// Places a level scene's route from its content: for each of the five levels the trigger volumes of both
// legs (tagged, on the layer ray queries ignore, under the leg's route root) and the driver's route; the
// guard post; the ground and the minimap's road graph; the door panel with its two buttons and three
// faces, the stop sounds and the direction clips; and on each bus its route handler with its hostess
// figures and Dummy0. The start and stop poses are the skeleton's (set from the same content).

namespace content {

class Scene_Kit;
struct Level_Content;
struct Level_Skeleton;

void Install_Route(Scene_Kit& kit, Level_Skeleton& skeleton, const Level_Content& content);

}  // namespace content
