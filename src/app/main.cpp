// The busline executable: the command line (CLI11 lives in this file only: it is slow to compile),
// then the runner.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>

#include "app/Options.h"
#include "app/Runner.h"
#include "content/ContentError.h"
#include "engine/Log.h"

namespace {

// Fills options from the command line. Returns -1 to go on, or the exit status.
int ParseCommandLine(int argc, char** argv, app::Options& o) {
  CLI::App cli{"busline"};
  cli.set_help_flag();
  bool help = false;
  std::uint64_t seed = 0;
  int ramMb = 0, level = 0, bus = 0;
  cli.add_flag("-h,--help", help);
  cli.add_flag("--headless", o.headless);
  cli.add_option("--dt", o.dt);
  cli.add_option("--data-dir", o.dataDir);
  cli.add_option("--script", o.script);
  cli.add_flag("--autoplay", o.autoplay);
  // A negative seed would wrap around silently in the unsigned seed.
  const CLI::Validator digitsOnly(
      [](std::string& value) -> std::string {
        std::uint64_t parsed = 0;
        const char* end = value.data() + value.size();
        const auto [at, error] = std::from_chars(value.data(), end, parsed);
        const bool whole = !value.empty() && error == std::errc() && at == end;
        return whole ? std::string() : "must be a whole number from 0 to 2^64-1, not " + value;
      },
      "N");
  auto* seedOpt = cli.add_option("--seed", seed)->check(digitsOnly);
  auto* ramOpt = cli.add_option("--ram-mb", ramMb);
  cli.add_flag("--offline", o.offline);
  cli.add_option("--clock", o.clock);
  cli.add_option("--scene", o.scene);
  auto* levelOpt = cli.add_option("--level", level);
  auto* busOpt = cli.add_option("--bus", bus);
  cli.add_option("--ads", o.ads);
  cli.add_option("--log", o.logFile);
  // A relaunched process's place in its script; not for people.
  cli.add_option("--resume", o.resume)->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::cerr << "busline: " << e.what() << "\n(see busline --help)\n";
    return app::kExitUsage;
  }
  if (help) {
    std::cout << app::UsageText();
    return app::kExitOk;
  }
  if (seedOpt->count()) o.seed = seed;
  if (ramOpt->count()) o.ramMb = ramMb;
  if (levelOpt->count()) o.level = level;
  if (busOpt->count()) o.bus = bus;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (const int status = ParseCommandLine(argc, argv, options); status >= 0) return status;
  try {
    app::Runner runner(options);
    return runner.Run();
  } catch (const content::ContentError& e) {
    // A scene's data file is broken: nothing of that scene was built; the run cannot go on.
    engine::Log::Errorf("{}", e.what());
    std::cerr << "busline: cannot build the scene: " << e.what() << '\n';
    return app::kExitUsage;
  } catch (const std::exception& e) {
    engine::Log::Errorf("uncaught error ended the run: {}", e.what());
    return app::kExitFailed;
  }
}
