// The route and road graph readers on any bytes: data within the caps, or an error with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/route/Route_Data.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using content::route::Route_Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  for (const Route_Mode mode : {Route_Mode::City, Route_Mode::Offroad}) {
    for (int level = 0; level < 5; ++level) {
      const auto route = content::route::Parse_Route(text, mode, level, &error);
      if (!route) {
        if (error.empty()) __builtin_trap();
        continue;
      }
      if (route->legs[0].size() > content::route::kMaxPathPoints ||
          route->volumes.size() > content::route::kMaxVolumes)
        __builtin_trap();
      route->JoinedPath();
      route->StopDistances();
    }
  }
  if (const auto graph = content::route::Parse_Road_Graph(text, &error)) {
    for (const auto& edge : graph->edges)
      if (edge[0] < 0 || edge[1] < 0 || static_cast<std::size_t>(edge[0]) >= graph->nodes.size() ||
          static_cast<std::size_t>(edge[1]) >= graph->nodes.size())
        __builtin_trap();
  }
  engine::Log::MarkHistory();  // keeps the in-memory history small across millions of runs
  return 0;
}
