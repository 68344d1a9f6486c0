#pragma once
// Places a level scene's route: for each of the five levels the start and stop poses, the trigger
// volumes of both legs (tagged, on the layer ray queries ignore, under the leg's route root), the
// driver's route and the minimap's road graph; the guard post; the door panel with its two buttons and
// three faces, the stop sounds and the direction clips; and on each bus its route handler with its
// hostess figures and Dummy0.

namespace content {
struct Level_Skeleton;
}

namespace content::route {

void Install_Route(Level_Skeleton& skeleton);

}  // namespace content::route
