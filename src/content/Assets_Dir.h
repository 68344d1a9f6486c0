#pragma once
// Where the game's data files live: the build's assets folder, or the folder named by the environment
// variable BUSLINE_ASSETS_DIR when it is set (a packaged game, or a test that hands the binary a broken
// level file).

#include <filesystem>

namespace content {

std::filesystem::path Assets_Dir();

}  // namespace content
