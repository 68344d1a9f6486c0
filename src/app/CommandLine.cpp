/*
 * Turns argv into Options in two stages. ParseCommandLine declares the options to CLI11, lets it
 * refuse malformed values and copies over what was given; CheckOptions then tests values and
 * combinations, whoever filled the Options. Several options are parsed into locals first and
 * copied only when they were on the command line, so "not given" stays distinct from zero or
 * false. ParseWindowSize serves both the --size validator and the final conversion, so the two
 * cannot disagree.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/ResumePoint.h"
#include "engine/LocalClock.h"

namespace app {
namespace {

constexpr int kExitOk = 0;
// The same status the help footer documents for a usage error; change both together.
constexpr int kExitUsage = 2;
// The highest index, not the count: 0 to 4 gives five choices.
constexpr int kSelectionMax = 4;  // five levels per mode and five buses

// Group names double as headings in the help, and options with the same name are listed together.
constexpr const char* kPlayGroup = "Playing";
constexpr const char* kWindowGroup = "Window";
constexpr const char* kTestGroup = "Testing and automation";

constexpr const char* kAbout =
    "Busline, a 3D bus-driving game: make a driver's profile, pick a bus, and drive City and Off-road\n"
    "routes from stop to stop. Without options it opens a window and starts from the beginning (the\n"
    "splash, the profile, the menu); with --headless it runs without a window at a fixed frame step,\n"
    "for automation scripts and the built-in player.";

// A raw string, so its spaces and line breaks are printed as typed. The defaults, ranges and key
// names in it are plain text: a change to the settings or exit statuses has to be repeated here by
// hand.
constexpr const char* kFooter = R"(
Exit status: 0 when the run (or every expect of a script) held, 1 when an expect failed or the game
raised an uncaught error that ended the run, 2 for a usage error, a script that cannot be parsed or a
level data file that cannot be built from (the file and the field on standard error), 128+N after
signal N (SIGTERM, SIGINT) ended the run the way a quit does (progress is saved).

Files:
  $XDG_DATA_HOME/busline/prefs.db      the saved progress (else ~/.local/share/busline; --data-dir)
  $XDG_STATE_HOME/busline/busline.log  this run's log, time-stamped (else ~/.local/state/busline);
                                       the previous run's is busline.log.1
  $XDG_CONFIG_HOME/busline/settings.json
                                       the window's player settings (else ~/.config/busline), kept
                                       when the window closes:
      "master_volume"  0 to 1 (1)          "fullscreen"  true|false (false)
      "window_size"    [width, height] ([1280, 720], at least 320x240)
      "vsync"          true|false (true)   "frame_cap"  frames per second when vsync is off or not
                                                        available, 15 to 1000, or 0 for none (60)
      "captions"       true|false (true): spoken cues written on screen
      "key_bindings"   {"ACTION": ["KEY", ...]}, keys by their SDL scancode names ("W", "Up",
                       "Space", "Left Shift", "F11"); actions and their keys: throttle W Up,
                       reverse S Down, steer_left A Left, steer_right D Right, brake Space,
                       camera C, back Escape (pause and resume), fullscreen F11
                       (Alt+Enter toggles full screen too)
    A value that is missing, of the wrong kind or out of range is its default (with a warning in
    the log); the rest of the file is kept.

Scripts and their commands: docs/automation.md (installed with the game's documentation).
)";

// "1280x720" into a window size, within what a screen can hold.
CLI::Validator WindowSizeValidator() {
  // CLI11 takes an empty string from a validator as acceptance and anything else as the error to
  // show. The last argument is the validator's description, left empty so that it adds nothing to
  // the help.
  return CLI::Validator(
      [](std::string& value) -> std::string {
        return ParseWindowSize(value)
                   ? std::string()
                   : fmt::format("must be WIDTHxHEIGHT from {}x{} to {}x{}, not {}", kMinWindowWidth,
                                 kMinWindowHeight, kMaxWindowSide, kMaxWindowSide, value);
      },
      "");
}

// A negative seed would wrap around silently in the unsigned seed.
CLI::Validator DigitsOnly() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // The number is parsed for checking and then dropped; CLI11 converts the text into the
        // seed itself.
        std::uint64_t parsed = 0;
        const char* end = value.data() + value.size();
        const auto [at, error] = std::from_chars(value.data(), end, parsed);
        // All three tests are needed: "-1" is an error because from_chars takes no sign for an
        // unsigned type, "12x" parses but stops before the end, and 18446744073709551616 (2^64) is
        // out of range.
        const bool whole = !value.empty() && error == std::errc() && at == end;
        return whole ? std::string() : "must be a whole number from 0 to 2^64-1, not " + value;
      },
      "");
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  // Splits at the first x of either case. A second one lands in the height and fails there:
  // "1280x720x2" leaves "720x2", which is not a whole number.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  WindowSize size;
  // Accepts the digits only when they fill their whole part, so "1280 x720" fails at the space. A
  // minus sign does parse into an int, which leaves negative sizes to the range check below.
  const auto whole = [](std::string_view digits, int& out) {
    const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return !digits.empty() && error == std::errc() && at == digits.data() + digits.size();
  };
  if (!whole(text.substr(0, x), size.width) || !whole(text.substr(x + 1), size.height)) return std::nullopt;
  // The bounds are inclusive: a size exactly at the minimum or maximum passes.
  if (size.width < kMinWindowWidth || size.height < kMinWindowHeight || size.width > kMaxWindowSide ||
      size.height > kMaxWindowSide)
    return std::nullopt;
  return size;
}

std::string VersionText() {
  return fmt::format("busline {}\n", BUSLINE_VERSION);
}

// Options bound directly to o, such as the scene and the frame step, keep the value they came in
// with when they are not given. After a usage error o may be partly filled, so go on with it only
// when -1 comes back.
int ParseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err) {
  CLI::App cli{kAbout, "busline"};
  // Removes CLI11's own help flag, which reports by throwing a ParseError and would end in the
  // catch below as a usage error. The plain -h,--help flag declared next is tested after parsing
  // instead.
  cli.set_help_flag();
  cli.footer(kFooter);
  cli.get_formatter()->column_width(28);
  bool help = false, version = false, fullscreen = false, windowed = false;
  std::uint64_t seed = 0;
  // These zeros are placeholders and reach the options only if the matching flag was counted.
  int ramMb = 0, level = 0, bus = 0;
  std::string size;
  cli.add_flag("-h,--help", help, "print this help and exit");
  cli.add_flag("--version", version, "print the version and exit");

  // The option pointer is kept so that its count can be asked after parsing; an empty string alone
  // would not tell "--scene ''" from no --scene.
  auto* sceneOpt =
      cli.add_option("--scene", o.scene,
                     "start in this scene instead of the beginning (services kept as at a launch)")
          ->type_name("NAME|INDEX")
          ->group(kPlayGroup);
  auto* levelOpt = cli.add_option("--level", level, "the City or Off-road level a level scene plays")
                       ->check(CLI::Range(0, kSelectionMax))
                       ->type_name("N")
                       ->group(kPlayGroup);
  auto* busOpt = cli.add_option("--bus", bus, "the bus a level is driven with")
                     ->check(CLI::Range(0, kSelectionMax))
                     ->type_name("N")
                     ->group(kPlayGroup);
  cli.add_option("--data-dir", o.dataDir, "where the saved progress lives (see Files below)")
      ->type_name("DIR")
      ->group(kPlayGroup);
  cli.add_option("--log", o.logFile, "also write the log to FILE (appended, time-stamped)")
      ->type_name("FILE")
      ->group(kPlayGroup);

  auto* fullOpt =
      cli.add_flag("--fullscreen", fullscreen, "open the window full screen (F11 or Alt+Enter toggle)")
          ->group(kWindowGroup);
  auto* windowedOpt = cli.add_flag("--windowed", windowed, "open a window, not full screen")
                          ->excludes(fullOpt)
                          ->group(kWindowGroup);
  // The exclusion is stated from this side too, which has to wait until both options exist. Giving
  // both flags is a usage error, so the order of the two copies into o.fullscreen further down
  // does not matter.
  fullOpt->excludes(windowedOpt);
  // Kept as text here; the validator vets it, and it becomes a WindowSize once parsing has
  // succeeded.
  auto* sizeOpt = cli.add_option("--size", size, "the window's size in pixels, like 1600x900")
                      ->check(WindowSizeValidator())
                      ->type_name("WxH")
                      ->group(kWindowGroup);

  cli.add_flag("--headless", o.headless, "no window and no audio device; frames advance at a fixed step")
      ->group(kTestGroup);
  cli.add_option("--dt", o.dt, "the frame step (default 1/60); a window uses it only while a script runs")
      ->check(CLI::Range(kMinFrameStep, kMaxFrameStep))
      ->type_name("SECONDS")
      ->group(kTestGroup);
  cli.add_option("--script", o.script, "run an automation script (docs/automation.md), then quit")
      ->type_name("FILE")
      ->group(kTestGroup);
  cli.add_flag("--autoplay", o.autoplay,
               "the built-in player plays the profile and every City and Off-road level")
      ->group(kTestGroup);
  auto* seedOpt =
      cli.add_option("--seed", seed, "seed of the game's random source (default: the clock; a script: 1)")
          ->check(DigitsOnly())
          ->type_name("N")
          ->group(kTestGroup);
  auto* ramOpt =
      cli.add_option("--ram-mb", ramMb, "the memory the device reports, in MB (default: this machine's)")
          ->check(CLI::Range(1, std::numeric_limits<int>::max()))
          ->type_name("N")
          ->group(kTestGroup);
  cli.add_flag("--offline", o.offline, "the device reports no network")->group(kTestGroup);
  cli.add_option("--clock", o.clock,
                 "start the local clock here (like 2026-12-23T10:00:00); it runs on in real time")
      ->type_name("ISO-8601")
      ->group(kTestGroup);
  cli.add_option("--ads", o.ads,
                 "the simulated ad network: key=value,... like fill=1,latency=0.5 (docs/ads.md)")
      ->type_name("SETTINGS")
      ->group(kTestGroup);
  cli.add_flag("--crash-reports", o.crashReports, "list the crash reports in the data directory and exit")
      ->group(kTestGroup);
  cli.add_option("--record", o.record,
                 "record the run for --replay (docs/replay.md); a window records every run into replays/")
      ->type_name("FILE")
      ->group(kTestGroup);
  cli.add_option("--replay", o.replay,
                 "play a recorded run back to the same end state (0: matched, 1: went astray, 2: unplayable)")
      ->type_name("FILE")
      ->group(kTestGroup);
  // A relaunched process's place in its script; not for people.
  cli.add_option("--resume", o.resume)->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The reason and the hint go to err, which keeps out free for the help and version text.
    err << "busline: " << e.what() << "\n(see busline --help)\n";
    return kExitUsage;
  }
  // Help and version are answered after the whole line has parsed, so "--help --bus 9" is still a
  // usage error. With both flags given, help wins.
  if (help) {
    out << cli.help();
    return kExitOk;
  }
  if (version) {
    out << VersionText();
    return kExitOk;
  }
  // An empty name is no scene at all, not "no --scene".
  if (sceneOpt->count() && o.scene.empty()) {
    err << "busline: --scene needs a scene name or index\n(see busline --help)\n";
    return kExitUsage;
  }
  // The count, not the value, decides what is copied: "--seed 0" sets the seed to 0, while leaving
  // --seed out keeps o.seed as it was. The lines below follow the same rule.
  if (seedOpt->count()) o.seed = seed;
  if (ramOpt->count()) o.ramMb = ramMb;
  if (levelOpt->count()) o.level = level;
  if (busOpt->count()) o.bus = bus;
  if (fullOpt->count()) o.fullscreen = true;
  // --windowed stores an explicit false. With neither flag o.fullscreen is left untouched, which
  // is a different case.
  if (windowedOpt->count()) o.fullscreen = false;
  // The validator has already accepted this text through the same function, so a size comes back
  // here.
  if (sizeOpt->count()) o.windowSize = ParseWindowSize(size);
  // Not an exit status, so the caller can tell "go on" from the 0 and 2 returned above.
  return -1;
}

// Tests run in a fixed order and the first failure is returned, so a caller sees one reason at a
// time. An empty result means the options passed.
std::optional<std::string> CheckOptions(const Options& o) {
  // CLI11's range lets a NaN through, and the fuzz target fills options the same way.
  if (!(o.dt >= kMinFrameStep && o.dt <= kMaxFrameStep))
    return fmt::format("--dt must be from {} to {} second", kMinFrameStep, kMaxFrameStep);
  if (o.ramMb && *o.ramMb <= 0) return std::string("--ram-mb must be a positive number of MB");
  // Parsed for its validity alone; the time itself is not kept here.
  if (!o.clock.empty() && !engine::DateTime::Parse(o.clock))
    return fmt::format("--clock: bad date-time '{}' (like 2026-12-23T10:00:00)", o.clock);
  // Both selections share one limit and one message, so a bus of 5 gives "--bus must be 0 to 4". A
  // selection that was not given is skipped.
  for (const auto& [value, name] : {std::pair{o.level, "--level"}, std::pair{o.bus, "--bus"}})
    if (value && (*value < 0 || *value > kSelectionMax))
      return fmt::format("{} must be 0 to {}", name, kSelectionMax);
  if (!o.script.empty() && o.autoplay)
    return std::string(
        "--script and --autoplay cannot be combined: a script drives the game itself (autodrive)");
  if (!o.resume.empty()) {
    std::string error;
    // A trial decoding: the resume point is thrown away and just the error text is used.
    if (!DecodeResumePoint(o.resume, &error)) return fmt::format("--resume: {}", error);
  }
  if (!o.replay.empty()) {
    // A replay plays what its recording holds: the run's settings and inputs come from there.
    if (!o.record.empty()) return std::string("--record and --replay cannot be combined");
    if (!o.script.empty() || o.autoplay)
      return std::string("--replay plays the recorded inputs back: it takes no --script or --autoplay");
    // Level, bus and memory are tested for being present, so even "--level 0" is refused. The
    // frame step, data directory, log file and window options are not in this list and may stand
    // beside --replay.
    if (!o.scene.empty() || o.level || o.bus || o.seed || o.ramMb || o.offline || !o.clock.empty() ||
        !o.ads.empty())
      return std::string(
          "--replay takes the scene, selection, seed, memory, network, clock and ad settings from its "
          "recording");
  }
  return std::nullopt;
}

}  // namespace app
