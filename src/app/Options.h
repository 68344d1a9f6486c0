#pragma once
// The busline command line, parsed. main.cpp fills it (CLI11); the runner reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The frame step a run may take (--dt).
inline constexpr double kMinFrameStep = 0.001;
inline constexpr double kMaxFrameStep = 1;

// The window's size in pixels (--size, the settings file).
struct WindowSize {
  int width = 1280;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;
inline constexpr int kMaxWindowSide = 16384;

struct Options {
  bool headless = false;
  double dt = 1.0 / 60.0;
  std::string dataDir;  // empty: $XDG_DATA_HOME/busline, else ~/.local/share/busline (UserDirs.h)
  std::string script;
  bool autoplay = false;
  std::optional<std::uint64_t> seed;  // unset: a script run uses 1, any other run the clock
  std::optional<int> ramMb;
  bool offline = false;
  std::string clock;  // ISO-8601 start of the local clock, or empty
  std::string scene;  // name or index, or empty for scene index 0
  std::optional<int> level;
  std::optional<int> bus;
  std::string ads;  // simulated ad network settings
  std::string logFile;
  std::optional<bool> fullscreen;        // --fullscreen / --windowed; unset: the player's settings
  std::optional<WindowSize> windowSize;  // --size; unset: the player's settings
  bool crashReports = false;             // list the crash reports and exit
  std::string record;                    // --record FILE: record the run
  std::string replay;                    // --replay FILE: play a recorded run back
  // Hidden: a relaunched process picks its script up here (JSON, see ScriptRunner.h).
  std::string resume;

  // The arguments that start a process with these options (without argv[0]).
  std::vector<std::string> ToArguments() const;
};

// The data directory the options name, or the default one.
std::string ResolveDataDir(const Options& options);

}  // namespace app
