/*
 * Resolves each folder in two stages: an environment variable with an absolute path wins, else a
 * fixed subpath is joined to the home folder. Nothing here creates a folder or checks that it
 * exists; an empty optional means neither stage gave a path.
 */
#include "engine/UserDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine::user_dirs {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> Under(const char* variable, const fs::path& belowHome) {
  if (auto chosen = AbsoluteFromEnvironment(variable)) return chosen;
  const std::optional<fs::path> home = Home();
  if (!home) return std::nullopt;
  return *home / belowHome;
}

}  // namespace

std::optional<fs::path> Home() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return home;
  // getpwuid_r with a buffer of the size the system suggests (getpwuid's static one is not ours).
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user with no entry gives a return of 0 and a null found, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return std::nullopt;
  if (!found->pw_dir || found->pw_dir[0] != '/') return std::nullopt;
  // pw_dir points into buffer, so the path takes its own copy before buffer goes.
  return fs::path(found->pw_dir);
}

std::optional<fs::path> DataHome() {
  return Under("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::optional<fs::path> ConfigHome() {
  return Under("XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> StateHome() {
  return Under("XDG_STATE_HOME", fs::path(".local") / "state");
}

}  // namespace engine::user_dirs
