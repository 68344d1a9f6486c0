#include "content/Content_File.h"

#include <fmt/format.h>

#include "content/ContentError.h"
#include "engine/FileRead.h"

namespace content {

std::string Read_Content_File(const std::filesystem::path& file, std::string_view what) {
  engine::FileText read = engine::ReadRegularFile(file, kMaxContentFileBytes);
  if (!read.text) throw ContentError(fmt::format("{} {}: the file {}", what, file.string(), read.error));
  return std::move(*read.text);
}

}  // namespace content
