/*
 * Turns an Options value back into command-line arguments for starting a new process, and settles
 * which data directory to use. Text options left empty and optionals left unset add no argument.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/UserDirs.h"

namespace app {

std::vector<std::string> Options::ToArguments() const {
  std::vector<std::string> args;
  if (headless) args.push_back("--headless");
  // Written in every case, with 17 significant digits so that the new process reads back exactly
  // the same double: 1/60 becomes 0.016666666666666666.
  args.insert(args.end(), {"--dt", fmt::format("{:.17g}", dt)});
  if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
  if (!script.empty()) args.insert(args.end(), {"--script", script});
  if (autoplay) args.push_back("--autoplay");
  // This tests whether a seed is set, not its value, so seed 0 is passed on too.
  if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
  if (ramMb) args.insert(args.end(), {"--ram-mb", std::to_string(*ramMb)});
  if (offline) args.push_back("--offline");
  if (!clock.empty()) args.insert(args.end(), {"--clock", clock});
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  if (level) args.insert(args.end(), {"--level", std::to_string(*level)});
  if (bus) args.insert(args.end(), {"--bus", std::to_string(*bus)});
  if (!ads.empty()) args.insert(args.end(), {"--ads", ads});
  if (!logFile.empty()) args.insert(args.end(), {"--log", logFile});
  if (!record.empty()) args.insert(args.end(), {"--record", record});
  if (!replay.empty()) args.insert(args.end(), {"--replay", replay});
  // Three cases: true gives --fullscreen, false gives --windowed, unset gives neither.
  if (fullscreen) args.push_back(*fullscreen ? "--fullscreen" : "--windowed");
  if (windowSize)
    args.insert(args.end(), {"--size", fmt::format("{}x{}", windowSize->width, windowSize->height)});
  if (!resume.empty()) args.insert(args.end(), {"--resume", resume});
  return args;
}

std::string ResolveDataDir(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (const auto data = engine::user_dirs::DataHome()) return (*data / "busline").string();
  // No home at all (not even in the password database): the working directory still gives a store.
  return (std::filesystem::current_path() / "busline-data").string();
}

}  // namespace app
