// The level content reader (roads, traffic lights and every level's route, poses, volumes and traffic
// loops) on any bytes, in both modes: content within its caps, or a ContentError naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/ContentError.h"
#include "content/level/Level_Content.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const content::Level_Mode mode : {content::Level_Mode::City, content::Level_Mode::Offroad}) {
    try {
      const content::Level_Content level = content::Parse_Level_Content(text, mode, "fuzz.json");
      for (const auto& edge : level.roads.edges)
        if (edge[0] < 0 || edge[1] < 0 || static_cast<std::size_t>(edge[0]) >= level.roads.nodes.size() ||
            static_cast<std::size_t>(edge[1]) >= level.roads.nodes.size())
          __builtin_trap();
    } catch (const content::ContentError& e) {
      if (std::string_view(e.what()).find("fuzz.json") == std::string_view::npos) __builtin_trap();
    }
  }
  engine::Log::MarkHistory();  // keeps the in-memory history small across millions of runs
  return 0;
}
