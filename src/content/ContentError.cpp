/*
 * Builds the one-line message of a content fault and keeps its file and field for callers.
 */
#include "content/ContentError.h"

#include <fmt/format.h>

namespace content {
namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& why) {
  if (field.empty()) return fmt::format("level content {}: {}", file, why);
  return fmt::format("level content {}: field \"{}\" {}", file, field, why);
}

}  // namespace

// The base class is initialised first, so Describe reads both strings before they are moved.
ContentError::ContentError(std::string file, std::string field, const std::string& why)
    : std::runtime_error(Describe(file, field, why)), file_(std::move(file)), field_(std::move(field)) {}

}  // namespace content
