#pragma once
// The minimap's route: from the bus to the destination (a scene object's transform, so a moving
// destination is followed). It recomputes a few times a second (every refreshInterval seconds of game
// time) and whenever the destination changes. Polyline() is what the minimap draws, from the bus's
// position to the destination's.
//
// Where the level has laid a lane for the destination (`lanes`), the route runs along that lane from
// the bus's place on it to its end, so the minimap shows the way the level means; the place is looked
// for near the last one, so a lane that passes near itself is not mistaken for its other part. A bus
// farther than laneReach from its lane is routed over the road graph instead: from the bus's nearest
// road to the destination's nearest road, both entered where the bus and the destination are beside
// them, so the line runs to the destination and never doubles back past it. With no graph the line runs
// straight; with no destination it is empty.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "platform/minimap/Ground_Path.h"

namespace engine {
class GameObject;
}

namespace platform {

class RoadGraph;

class MinimapRoute : public engine::Component {
 public:
  struct Lane {
    engine::Ref<engine::GameObject> destination;
    Ground_Path path;
  };

  engine::Ref<RoadGraph> graph;             // the level's roads; when unset, the first RoadGraph found
  engine::Ref<engine::GameObject> vehicle;  // when unset, the active bus (VehicleController::Active)
  std::vector<Lane> lanes;
  float refreshInterval = 0.25f;
  float laneReach = 30;  // metres

  void SetDestination(engine::GameObject* destination);
  engine::GameObject* Destination() const { return destination_.TryGet(); }

  const std::vector<engine::Vec3>& Polyline() const { return polyline_; }
  // Length of the line from the bus's position now to the destination, metres.
  float RemainingDistance() const;
  // Where the line leads, as the player reads it off the map: the angle in degrees from the bus's
  // heading to the point `lookAhead` metres along the line (negative to the left, positive to the
  // right, -180..180); 0 with no line or no bus.
  float BearingAhead(float lookAhead = 25) const;
  // Recomputes now.
  void Refresh();

  void OnEnable() override;
  void Update() override;

 private:
  RoadGraph* Graph();
  engine::GameObject* Vehicle() const;
  const Lane* LaneOf(const engine::GameObject* destination) const;
  bool Along_Lane(const Lane& lane, engine::Vec2 bus);
  void Over_Graph(const engine::Vec3& from, const engine::Vec3& to);
  // The place of the bus's position now on the line, as metres along it.
  float Along_Line(engine::Vec2 bus) const;

  engine::Ref<engine::GameObject> destination_;
  std::vector<engine::Vec3> polyline_;
  double sinceRefresh_ = 0;
  const engine::GameObject* laneOf_ = nullptr;  // the destination whose lane laneAlong_ belongs to
  float laneAlong_ = -1;                        // the bus's last place on that lane; < 0: none yet
};

}  // namespace platform
