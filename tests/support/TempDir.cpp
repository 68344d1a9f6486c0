/*
 * Creates a per-test directory and deletes it with the object.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

std::filesystem::path BaseDir() {
  // An empty variable counts as unset.
  if (const char* base = std::getenv("BUSLINE_TEST_TMP"); base && *base) return base;
  return std::filesystem::temp_directory_path();
}

}  // namespace

TempDir::TempDir(std::string_view label) {
  static std::atomic<int> counter{0};
  path_ =
      BaseDir() / (std::string(label) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
