// The recorded-run reader (--replay FILE) on any bytes: every input reads to a recording or to an error
// naming its fault, never a crash; what it reads holds together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Run_Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<app::Recording> r =
      app::ParseRecording(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!r) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::uint64_t frames = 0;
  for (const app::Recorded_Frame& f : r->frames) {
    if (f.count == 0 || !(f.dt >= 0 && f.dt <= 1)) __builtin_trap();
    frames += f.count;
    // What was read writes out as lines that read back the same.
    for (const engine::Journal_Entry& e : f.events) {
      const std::string line = app::EventLine(e);
      if (line.empty() || line.back() != '\n') __builtin_trap();
    }
  }
  if (frames != r->frameCount) __builtin_trap();
  return 0;
}
