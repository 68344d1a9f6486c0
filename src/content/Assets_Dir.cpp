#include "content/Assets_Dir.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace content {
namespace {

namespace fs = std::filesystem;

// The folder of the running binary; empty when /proc is not there.
const fs::path& Binary_Dir() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
  }();
  return dir;
}

bool Holds_Level_Data(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "levels", ec);
}

// The build tree counts only for a binary inside it: an installed or copied binary never reads the
// sources it happened to be built from.
bool Runs_In_Build_Tree() {
  const fs::path build = fs::path(BUSLINE_BUILD_DIR).lexically_normal();
  const fs::path here = Binary_Dir().lexically_normal();
  return !build.empty() &&
         std::mismatch(build.begin(), build.end(), here.begin(), here.end()).first == build.end();
}

}  // namespace

Assets_Location Find_Assets() {
  if (const char* chosen = std::getenv("BUSLINE_ASSETS_DIR"); chosen && *chosen)
    return {chosen, "BUSLINE_ASSETS_DIR"};
  const fs::path installed =
      Binary_Dir().empty() ? fs::path() : (Binary_Dir() / ".." / "share" / "busline").lexically_normal();
  if (!installed.empty() && Holds_Level_Data(installed)) return {installed, "next to the binary"};
  if (Runs_In_Build_Tree() && Holds_Level_Data(BUSLINE_SOURCE_ASSETS_DIR))
    return {BUSLINE_SOURCE_ASSETS_DIR, "the source tree"};
  return {installed.empty() ? fs::path("/usr/share/busline") : installed, "not found"};
}

std::filesystem::path Assets_Dir() {
  return Find_Assets().dir;
}

}  // namespace content
