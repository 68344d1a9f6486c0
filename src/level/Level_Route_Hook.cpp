/*
 * Forwards the level controllers' calls to the route handler on the bus. The controller argument
 * is unused at run time: its type alone selects the overload, and with it the handler class.
 */
#include "level/Level_Route_Hook.h"

#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"

namespace level_route_hook {
namespace {

// Throws with the bus's name when the handler is absent, so the calls below can use it unchecked.
template <class Handler>
Handler& HandlerOn(engine::GameObject& bus) {
  Handler* handler = bus.GetComponent<Handler>();
  if (!handler) throw engine::MissingReference(bus.Name() + " has no route handler");
  return *handler;
}

}  // namespace

void Camera_Set(const Weather_Change_And_Gameplay&, engine::GameObject& bus) {
  HandlerOn<Bus_Offline_Player>(bus).Camera_Set();
}
void Camera_Set(const Offroad_Gameplay&, engine::GameObject& bus) {
  HandlerOn<Offroad_Player>(bus).Camera_Set();
}
void Dummy0_Off(const Weather_Change_And_Gameplay&, engine::GameObject& bus) {
  HandlerOn<Bus_Offline_Player>(bus).Dummy0->SetActive(false);
}
void Dummy0_Off(const Offroad_Gameplay&, engine::GameObject& bus) {
  HandlerOn<Offroad_Player>(bus).Dummy0->SetActive(false);
}

}  // namespace level_route_hook
