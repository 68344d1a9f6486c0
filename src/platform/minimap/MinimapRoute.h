#pragma once
// The minimap's route: from the bus, along the level's road graph, to the destination (a scene object's
// transform, so a moving destination is followed). It recomputes a few times a second (every
// refreshInterval seconds of game time) and whenever the destination changes. Polyline() is what the
// minimap draws: the bus's position, the graph's waypoints from the one nearest the bus to the one
// nearest the destination, and the destination's position. With no graph the line runs straight; with
// no destination it is empty.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace platform {

class RoadGraph;

class MinimapRoute : public engine::Component {
 public:
  engine::Ref<RoadGraph> graph;             // the level's roads; when unset, the first RoadGraph found
  engine::Ref<engine::GameObject> vehicle;  // when unset, the active bus (VehicleController::Active)
  float refreshInterval = 0.25f;

  void SetDestination(engine::GameObject* destination);
  engine::GameObject* Destination() const { return destination_.TryGet(); }

  const std::vector<engine::Vec3>& Polyline() const { return polyline_; }
  // Length of the polyline in metres.
  float RemainingDistance() const;
  // Recomputes now.
  void Refresh();

  void OnEnable() override;
  void Update() override;

 private:
  RoadGraph* Graph();
  engine::GameObject* Vehicle() const;

  engine::Ref<engine::GameObject> destination_;
  std::vector<engine::Vec3> polyline_;
  double sinceRefresh_ = 0;
};

}  // namespace platform
