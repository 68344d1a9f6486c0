/*
 * Turns a failed engine read into a thrown ContentError, so callers get the text or an exception,
 * never an error value.
 */
#include "content/Content_File.h"

#include "content/ContentError.h"
#include "engine/FileRead.h"

namespace content {

std::string Read_Content_File(const std::filesystem::path& file) {
  engine::FileText read = engine::ReadRegularFile(file, kMaxContentFileBytes);
  if (!read.text) throw ContentError(file.string(), "", "the file " + read.error);
  return std::move(*read.text);
}

}  // namespace content
