// The level pose file reader on any bytes: a level file or a ContentError naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/ContentError.h"
#include "content/level/Level_Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    content::ParseLevelData(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const content::ContentError& e) {
    if (std::string_view(e.what()).find("fuzz.json") == std::string_view::npos) __builtin_trap();
  }
  return 0;
}
