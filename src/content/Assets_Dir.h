#pragma once
// Where the game's data files live. The first of these that holds the level data wins:
//   1. the folder named by the environment variable BUSLINE_ASSETS_DIR (a test that hands the binary a
//      broken level file, or a player's own copy of the data);
//   2. next to the binary: <binary's folder>/../share/busline, an installed game whatever its prefix
//      (the binary is found through /proc/self/exe, headless too);
//   3. the source tree's assets/, for a binary that runs inside the build tree it was built in.
// When none does, the installed place is named, so the error that follows says where data belongs.

#include <filesystem>
#include <string_view>

namespace content {

struct Assets_Location {
  std::filesystem::path dir;
  std::string_view how;  // "BUSLINE_ASSETS_DIR", "next to the binary", "the source tree", "not found"
};

Assets_Location Find_Assets();
std::filesystem::path Assets_Dir();

}  // namespace content
