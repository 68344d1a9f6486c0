#include "content/Assets_Dir.h"

#include <cstdlib>

namespace content {

std::filesystem::path Assets_Dir() {
  const char* chosen = std::getenv("BUSLINE_ASSETS_DIR");
  if (chosen && *chosen) return chosen;
  return BUSLINE_ASSETS_DIR;
}

}  // namespace content
