#include "app/Options.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace app {

std::vector<std::string> Options::ToArguments() const {
  std::vector<std::string> args;
  if (headless) args.push_back("--headless");
  args.insert(args.end(), {"--dt", fmt::format("{:.17g}", dt)});
  if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
  if (!script.empty()) args.insert(args.end(), {"--script", script});
  if (autoplay) args.push_back("--autoplay");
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
  if (!resume.empty()) args.insert(args.end(), {"--resume", resume});
  return args;
}

std::string ResolveDataDir(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "busline").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local" / "share" / "busline").string();
  // No home at all (a bare service account): the working directory still gives a usable store.
  return (std::filesystem::current_path() / "busline-data").string();
}

const char* UsageText() {
  return R"(busline [options]
  --headless             no window, no audio device; frames advance at a fixed step
  --dt SECONDS           frame step, 0.001 to 1 (default 1/60); in a window, the fixed step is used only while a script runs
  --data-dir DIR         where the persistent store lives (default: $XDG_DATA_HOME/busline, else ~/.local/share/busline)
  --script FILE          run an automation script (below), then quit
  --autoplay             the built-in player plays: profile, menu, every City level, then every Off-road level
  --seed N               seed of the game's random source (default: from the clock; a script run defaults to 1)
  --ram-mb N             total system memory the device reports, in MB (default: this machine's)
  --offline              the device reports no network reachability
  --clock ISO-8601       the local clock starts at this date-time and then advances with the game's real time
  --scene NAME|INDEX     start in this scene instead of scene index 0 (a level scene: with the service objects of the boot scene kept as usual)
  --level N --bus N      the cross-scene selection before the first scene starts (the City or Off-road level index and the bus)
  --ads SETTINGS         the simulated ad network: comma-separated key=value (see the project's docs), e.g. fill=1,latency=0.5
  --log FILE             also write the ordinary and error logs to FILE
  --record FILE          record the run (seed, options, clock, every input per frame) for --replay; in a
                         window every run is recorded into the data directory's replays/ (the last 5 kept)
  --replay FILE          play a recorded run back, headless or in a window, to the same end state (0: the
                         same end state, 1: it went astray, 2: a file that cannot be replayed or stops short)
  --crash-reports        list the crash reports in the data directory and exit
  -h, --help             usage

Exit status: 0 when the run (or every expect of the script) held, 1 when an expect failed or the game
raised an uncaught error that ended the run, 2 for a usage error, a script that cannot be parsed or a
level data file that cannot be built from (the file and the field on standard error).
Scripts and their commands: docs/automation.md.
)";
}

}  // namespace app
