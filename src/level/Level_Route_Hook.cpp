#include "level/Level_Route_Hook.h"

// The handlers are used once their implementations are in the tree (their headers came first).
#if __has_include("route/Bus_Offline_Player.cpp") && __has_include("route/Offroad_Player.cpp")
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#define LEVEL_HAS_ROUTE_HANDLERS 1
#endif

namespace level_route_hook {

#ifdef LEVEL_HAS_ROUTE_HANDLERS
namespace {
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
#else
void Camera_Set(const Weather_Change_And_Gameplay&, engine::GameObject&) {}
void Camera_Set(const Offroad_Gameplay&, engine::GameObject&) {}
void Dummy0_Off(const Weather_Change_And_Gameplay&, engine::GameObject&) {}
void Dummy0_Off(const Offroad_Gameplay&, engine::GameObject&) {}
#endif

}  // namespace level_route_hook
