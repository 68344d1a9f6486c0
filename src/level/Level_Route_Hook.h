#pragma once
// What the level controllers call on the route handler of the selected bus: the per-frame camera hook
// and hiding its Dummy0 object when the level completes.
// A bus without its handler is a scene fault like any other missing reference.

#include "engine/GameObject.h"

class Weather_Change_And_Gameplay;
class Offroad_Gameplay;

namespace level_route_hook {

// The handler's Camera_Set on bus (City: Bus_Offline_Player, Off-road: Offroad_Player).
void Camera_Set(const Weather_Change_And_Gameplay& mode, engine::GameObject& bus);
void Camera_Set(const Offroad_Gameplay& mode, engine::GameObject& bus);
// The handler's Dummy0 switched off.
void Dummy0_Off(const Weather_Change_And_Gameplay& mode, engine::GameObject& bus);
void Dummy0_Off(const Offroad_Gameplay& mode, engine::GameObject& bus);

}  // namespace level_route_hook
