#pragma once
// A fresh, empty directory for one test, removed again when the test ends. It lives under
// $BUSLINE_TEST_TMP (set by CTest) or the system temp directory, with a name unique to this process.

#include <filesystem>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(std::string_view label = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
