#include "app/window/MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/VehicleController.h"

namespace window {
namespace {

platform::MinimapRoute* ActiveRoute(engine::World& world) {
  for (auto* route : world.FindComponents<platform::MinimapRoute>())
    if (route->Enabled()) return route;
  return nullptr;
}

}  // namespace

bool MinimapPainter::HasRoute(engine::World& world) {
  return ActiveRoute(world) != nullptr;
}

void MinimapPainter::Draw(ImDrawList& dl, engine::World& world, ImVec2 min, ImVec2 max) {
  platform::MinimapRoute* route = ActiveRoute(world);
  if (!route) return;
  const engine::GameObject* bus = route->vehicle.TryGet();
  if (!bus) {
    if (auto* active = platform::VehicleController::Active(world)) bus = &active->Object();
  }
  const std::vector<engine::Vec3>& line = route->Polyline();
  if (!bus && line.empty()) return;
  const engine::Vec3 centre = bus ? bus->Position() : line.front();
  const engine::Vec3 forward = bus ? bus->Forward() : engine::Vec3(0, 0, 1);
  const float heading = std::atan2(forward.x, forward.z);
  const float c = std::cos(heading), s = std::sin(heading);
  const ImVec2 mid((min.x + max.x) / 2, (min.y + max.y) / 2);
  const float radiusPx = std::min(max.x - min.x, max.y - min.y) / 2;
  const float scale = radiusPx / kRadiusMetres;
  // World to map: the bus at the centre, its heading pointing up.
  auto toMap = [&](const engine::Vec3& p) {
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    const float right = dx * c - dz * s;
    const float ahead = dx * s + dz * c;
    return ImVec2(mid.x + right * scale, mid.y - ahead * scale);
  };

  dl.AddCircleFilled(mid, radiusPx, IM_COL32(28, 36, 44, 215), 64);
  dl.PushClipRect(min, max, true);
  const platform::RoadGraph* graph = route->graph.TryGet();
  if (!graph) {
    auto graphs = world.FindComponents<platform::RoadGraph>();
    if (!graphs.empty()) graph = graphs.front();
  }
  if (graph) {
    const float roadWidth = std::max(3.0f, 7.0f * scale);
    for (int i = 0; i < static_cast<int>(graph->WaypointCount()); ++i) {
      for (const auto& edge : graph->LinksOf(i)) {
        if (edge.to < i) continue;  // each two-way road once
        dl.AddLine(toMap(graph->Waypoint(i)), toMap(graph->Waypoint(edge.to)), IM_COL32(120, 128, 138, 255),
                   roadWidth);
      }
    }
  }
  for (std::size_t i = 1; i < line.size(); ++i) {
    dl.AddLine(toMap(line[i - 1]), toMap(line[i]), IM_COL32(40, 170, 255, 255),
               std::max(3.0f, radiusPx * 0.04f));
  }
  if (!line.empty()) {
    const ImVec2 goal = toMap(line.back());
    dl.AddCircleFilled(goal, radiusPx * 0.07f, IM_COL32(255, 80, 60, 255), 20);
    dl.AddCircle(goal, radiusPx * 0.07f, IM_COL32(255, 255, 255, 255), 20, 2);
  }
  dl.PopClipRect();
  // The bus: an arrow pointing up (its heading).
  const float a = radiusPx * 0.09f;
  dl.AddTriangleFilled(ImVec2(mid.x, mid.y - a * 1.3f), ImVec2(mid.x + a, mid.y + a),
                       ImVec2(mid.x - a, mid.y + a), IM_COL32(255, 210, 40, 255));
  dl.AddCircle(mid, radiusPx, IM_COL32(255, 255, 255, 200), 64, std::max(2.0f, radiusPx * 0.025f));
}

}  // namespace window
