#include "app/window/MinimapPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/window/ImGuiLayer.h"
#include "engine/World.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapView.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/VehicleController.h"

namespace window {
namespace {

// Cuts the segment a-b to the part inside the disc (centre c, radius r); false when none is inside.
// The map is round, so roads must end at its rim, not at the corners of its square.
bool ClipToDisc(ImVec2& a, ImVec2& b, ImVec2 c, float r) {
  const float dx = b.x - a.x, dy = b.y - a.y, fx = a.x - c.x, fy = a.y - c.y;
  const float qa = dx * dx + dy * dy;
  const float qb = 2 * (fx * dx + fy * dy);
  const float qc = fx * fx + fy * fy - r * r;
  if (qa < 1e-6f) return qc <= 0;
  const float disc = qb * qb - 4 * qa * qc;
  if (disc <= 0) return false;
  const float root = std::sqrt(disc);
  const float t0 = std::max(0.0f, (-qb - root) / (2 * qa));
  const float t1 = std::min(1.0f, (-qb + root) / (2 * qa));
  if (t0 >= t1) return false;
  const ImVec2 start = a;
  a = ImVec2(start.x + dx * t0, start.y + dy * t0);
  b = ImVec2(start.x + dx * t1, start.y + dy * t1);
  return true;
}

void DiscLine(ImDrawList& dl, ImVec2 a, ImVec2 b, ImVec2 c, float r, ImU32 colour, float width) {
  if (ClipToDisc(a, b, c, r - width / 2)) dl.AddLine(a, b, colour, width);
}

}  // namespace

void MinimapPainter::Draw(ImDrawList& dl, const ImGuiLayer& fonts, engine::World& world,
                          const platform::MinimapView& view, const platform::MinimapRoute& route, ImVec2 min,
                          ImVec2 max) {
  const engine::GameObject* bus = route.vehicle.TryGet();
  if (!bus) {
    if (auto* active = platform::VehicleController::Active(world)) bus = &active->Object();
  }
  const std::vector<engine::Vec3>& line = route.Polyline();
  if (!bus && line.empty()) return;
  const engine::Vec3 centre = bus ? bus->Position() : line.front();
  const engine::Vec3 forward = bus ? bus->Forward() : engine::Vec3(0, 0, 1);
  const float busHeading = std::atan2(forward.x, forward.z);
  // The map's up: the bus's heading, or north (+z) when the view keeps north up.
  const float heading = view.northUp ? 0.0f : busHeading;
  const float c = std::cos(heading), s = std::sin(heading);
  const ImVec2 mid((min.x + max.x) / 2, (min.y + max.y) / 2);
  const float radiusPx = std::min(max.x - min.x, max.y - min.y) / 2;
  const float scale = radiusPx / platform::MinimapView::kRadiusMetres;
  // World to map: the bus at the centre, its heading pointing up.
  auto toMap = [&](const engine::Vec3& p) {
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    const float right = dx * c - dz * s;
    const float ahead = dx * s + dz * c;
    return ImVec2(mid.x + right * scale, mid.y - ahead * scale);
  };

  dl.AddCircleFilled(mid, radiusPx, IM_COL32(28, 36, 44, 215), 64);
  const platform::RoadGraph* graph = route.graph.TryGet();
  if (!graph) {
    auto graphs = world.FindComponents<platform::RoadGraph>();
    if (!graphs.empty()) graph = graphs.front();
  }
  if (graph) {
    const float roadWidth = std::max(3.0f, 7.0f * scale);
    for (int i = 0; i < static_cast<int>(graph->WaypointCount()); ++i) {
      for (const auto& edge : graph->LinksOf(i)) {
        if (edge.to < i) continue;  // each two-way road once
        DiscLine(dl, toMap(graph->Waypoint(i)), toMap(graph->Waypoint(edge.to)), mid, radiusPx,
                 IM_COL32(120, 128, 138, 255), roadWidth);
      }
    }
  }
  for (std::size_t i = 1; i < line.size(); ++i) {
    DiscLine(dl, toMap(line[i - 1]), toMap(line[i]), mid, radiusPx, IM_COL32(40, 170, 255, 255),
             std::max(3.0f, radiusPx * 0.04f));
  }
  if (!line.empty()) {
    // The goal stays on the rim while it is off the map, so it still shows the way.
    ImVec2 goal = toMap(line.back());
    const float dot = radiusPx * 0.07f;
    const float gx = goal.x - mid.x, gy = goal.y - mid.y, distance = std::sqrt(gx * gx + gy * gy);
    if (distance > radiusPx - dot && distance > 0) {
      const float k = (radiusPx - dot) / distance;
      goal = ImVec2(mid.x + gx * k, mid.y + gy * k);
    }
    dl.AddCircleFilled(goal, dot, IM_COL32(255, 80, 60, 255), 20);
    dl.AddCircle(goal, dot, IM_COL32(255, 255, 255, 255), 20, 2);
  }
  // The bus: an arrow along its heading (straight up on a heading-up map).
  const float a = radiusPx * 0.09f;
  const float turn = busHeading - heading;
  const auto arrow = [&](float x, float y) {
    const float ct = std::cos(turn), st = std::sin(turn);
    return ImVec2(mid.x + x * ct - y * st, mid.y + x * st + y * ct);
  };
  dl.AddTriangleFilled(arrow(0, -a * 1.3f), arrow(a, a), arrow(-a, a), IM_COL32(255, 210, 40, 255));
  dl.AddCircle(mid, radiusPx, IM_COL32(255, 255, 255, 200), 64, std::max(2.0f, radiusPx * 0.025f));

  // North on the rim: where +z lies on this map.
  const ImVec2 north(mid.x - s * radiusPx, mid.y - c * radiusPx);
  const float badge = std::max(8.0f, radiusPx * 0.13f);
  dl.AddCircleFilled(north, badge, IM_COL32(200, 40, 40, 255), 24);
  dl.AddCircle(north, badge, IM_COL32(255, 255, 255, 230), 24, 1.5f);
  const float px = badge * 1.4f;
  ImFont* bold = fonts.FontFor(px, true);
  const ImVec2 size = bold->CalcTextSizeA(px, FLT_MAX, 0, "N");
  dl.AddText(bold, px, ImVec2(north.x - size.x / 2, north.y - size.y / 2), IM_COL32(255, 255, 255, 255), "N");

  // A 50 m scale bar inside the foot of the disc.
  const float bar = 50 * scale;
  const float y = mid.y + radiusPx * 0.78f;
  const ImVec2 l(mid.x - bar / 2, y), r(mid.x + bar / 2, y);
  const ImU32 ink = IM_COL32(235, 240, 245, 230);
  dl.AddLine(l, r, ink, 2);
  dl.AddLine(ImVec2(l.x, y - 4), ImVec2(l.x, y + 1), ink, 2);
  dl.AddLine(ImVec2(r.x, y - 4), ImVec2(r.x, y + 1), ink, 2);
  const float small = std::max(9.0f, radiusPx * 0.1f);
  ImFont* font = fonts.FontFor(small, false);
  const ImVec2 ts = font->CalcTextSizeA(small, FLT_MAX, 0, "50 m");
  dl.AddText(font, small, ImVec2(mid.x - ts.x / 2, y - ts.y - 3), ink, "50 m");
}

}  // namespace window
