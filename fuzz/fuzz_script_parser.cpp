// The automation script parser on any bytes: every input parses to commands or errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::Script script = app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every command keeps the line it came from, and every error names one.
  for (const app::Command& c : script.commands)
    if (c.line < 1) __builtin_trap();
  for (const app::ParseError& e : script.errors)
    if (e.line < 1 || e.reason.empty()) __builtin_trap();
  return 0;
}
