#pragma once
// The one way content reads a data file: whole, as text. Only a regular file of at most
// kMaxContentFileBytes is read (a FIFO would block the scene build, a device would never end); anything
// else throws ContentError naming the file: "the file is not a regular file (it is a directory)".

#include <cstddef>
#include <filesystem>
#include <string>

namespace content {

inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;

std::string Read_Content_File(const std::filesystem::path& file);

}  // namespace content
