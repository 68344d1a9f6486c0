#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>

#include "app/ResumePoint.h"
#include "engine/LocalClock.h"

namespace app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kSelectionMax = 4;  // five levels per mode and five buses

}  // namespace

int ParseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err) {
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
  auto* sceneOpt = cli.add_option("--scene", o.scene);
  auto* levelOpt = cli.add_option("--level", level);
  auto* busOpt = cli.add_option("--bus", bus);
  cli.add_option("--ads", o.ads);
  cli.add_option("--log", o.logFile);
  cli.add_flag("--crash-reports", o.crashReports);
  cli.add_option("--record", o.record);
  cli.add_option("--replay", o.replay);
  // A relaunched process's place in its script; not for people.
  cli.add_option("--resume", o.resume)->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    err << "busline: " << e.what() << "\n(see busline --help)\n";
    return kExitUsage;
  }
  if (help) {
    out << UsageText();
    return kExitOk;
  }
  // An empty name is no scene at all, not "no --scene".
  if (sceneOpt->count() && o.scene.empty()) {
    err << "busline: --scene needs a scene name or index\n(see busline --help)\n";
    return kExitUsage;
  }
  if (seedOpt->count()) o.seed = seed;
  if (ramOpt->count()) o.ramMb = ramMb;
  if (levelOpt->count()) o.level = level;
  if (busOpt->count()) o.bus = bus;
  return -1;
}

std::optional<std::string> CheckOptions(const Options& o) {
  // Below a millisecond a run's frames would never end (1e-300 s is accepted by the number parser).
  if (!(o.dt >= kMinFrameStep && o.dt <= kMaxFrameStep))
    return fmt::format("--dt must be from {} to {} second", kMinFrameStep, kMaxFrameStep);
  if (o.ramMb && *o.ramMb <= 0) return std::string("--ram-mb must be a positive number of MB");
  if (!o.clock.empty() && !engine::DateTime::Parse(o.clock))
    return fmt::format("--clock: bad date-time '{}' (like 2026-12-23T10:00:00)", o.clock);
  for (const auto& [value, name] : {std::pair{o.level, "--level"}, std::pair{o.bus, "--bus"}})
    if (value && (*value < 0 || *value > kSelectionMax))
      return fmt::format("{} must be 0 to {}", name, kSelectionMax);
  if (!o.script.empty() && o.autoplay)
    return std::string(
        "--script and --autoplay cannot be combined: a script drives the game itself (autodrive)");
  if (!o.resume.empty()) {
    std::string error;
    if (!DecodeResumePoint(o.resume, &error)) return fmt::format("--resume: {}", error);
  }
  if (!o.replay.empty()) {
    // A replay plays what its recording holds: the run's settings and inputs come from there.
    if (!o.record.empty()) return std::string("--record and --replay cannot be combined");
    if (!o.script.empty() || o.autoplay)
      return std::string("--replay plays the recorded inputs back: it takes no --script or --autoplay");
    if (!o.scene.empty() || o.level || o.bus || o.seed || o.ramMb || o.offline || !o.clock.empty() ||
        !o.ads.empty())
      return std::string(
          "--replay takes the scene, selection, seed, memory, network, clock and ad settings from its "
          "recording");
  }
  return std::nullopt;
}

}  // namespace app
