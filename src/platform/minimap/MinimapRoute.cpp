#include "platform/minimap/MinimapRoute.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void MinimapRoute::SetDestination(engine::GameObject* destination) {
  destination_.Set(destination);
  Refresh();
}

RoadGraph* MinimapRoute::Graph() {
  if (RoadGraph* g = graph.TryGet()) return g;
  std::vector<RoadGraph*> all = GetWorld().FindComponents<RoadGraph>(true);
  if (all.empty()) return nullptr;
  graph.Set(all.front());
  return all.front();
}

engine::GameObject* MinimapRoute::Vehicle() const {
  if (engine::GameObject* v = vehicle.TryGet()) return v;
  if (VehicleController* bus = VehicleController::Active(GetWorld())) return &bus->Object();
  return nullptr;
}

void MinimapRoute::Refresh() {
  sinceRefresh_ = 0;
  polyline_.clear();
  engine::GameObject* dest = destination_.TryGet();
  engine::GameObject* bus = Vehicle();
  if (!dest) return;
  const engine::Vec3 to = dest->Position();
  if (!bus) {
    polyline_.push_back(to);
    return;
  }
  const engine::Vec3 from = bus->Position();
  polyline_.push_back(from);
  if (RoadGraph* g = Graph(); g && g->WaypointCount() > 0) {
    const std::vector<int> path = g->FindPath(g->Nearest(from), g->Nearest(to));
    for (int i : path) polyline_.push_back(g->Waypoint(i));
  }
  polyline_.push_back(to);
}

float MinimapRoute::RemainingDistance() const {
  float d = 0;
  for (std::size_t i = 1; i < polyline_.size(); ++i) d += glm::distance(polyline_[i - 1], polyline_[i]);
  return d;
}

void MinimapRoute::OnEnable() {
  Refresh();
}

void MinimapRoute::Update() {
  sinceRefresh_ += GetWorld().time().deltaTime;
  if (sinceRefresh_ + 1e-9 >= refreshInterval) Refresh();
}

}  // namespace platform
