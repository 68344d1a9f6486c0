#include "content/Content_File.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "content/ContentError.h"

namespace content {
namespace {

// The game's largest level file is well under a megabyte.
constexpr std::uintmax_t kMaxBytes = 16u << 20;

}  // namespace

std::string Read_Content_File(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status))
    throw ContentError(file.string(), "", "the file cannot be read");
  // A FIFO would block the load and a device might never end: only a regular file is read.
  if (!std::filesystem::is_regular_file(status))
    throw ContentError(file.string(), "", "is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) throw ContentError(file.string(), "", "the file cannot be read");
  if (size > kMaxBytes)
    throw ContentError(file.string(), "", fmt::format("is larger than {} bytes", kMaxBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string(), "", "the file cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace content
