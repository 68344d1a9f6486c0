#pragma once
// The one way content reads a data file: whole, as text. A file that is missing, not a regular file, or
// larger than content files ever are throws ContentError naming it.

#include <filesystem>
#include <string>

namespace content {

std::string Read_Content_File(const std::filesystem::path& file);

}  // namespace content
