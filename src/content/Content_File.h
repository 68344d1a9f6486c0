#pragma once
// Reading a level or route data file. Only a regular file of at most kMaxContentFileBytes is read (a
// FIFO would block the scene build, a device would never end); anything else throws ContentError
// naming the file: "<what> <file>: it is a directory".

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;

std::string Read_Content_File(const std::filesystem::path& file, std::string_view what);

}  // namespace content
