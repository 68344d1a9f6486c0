/*
 * Makes a uniquely named empty directory for a world's store; the caller gets only the path, and
 * nothing here removes it later.
 */
#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>

namespace testing_support {

std::filesystem::path FreshTempDir(const std::string& name) {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("BUSLINE_TEST_TMP");
  std::filesystem::path root =
      base ? std::filesystem::path(base) : std::filesystem::temp_directory_path() / "busline-tests";
  std::filesystem::path dir =
      root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears leftovers from an earlier process that had the same id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testing_support
