#pragma once
// One crash report: a JSON file per crash in the reports folder (the data directory's "crashes/"),
// written whole under a temporary name and then renamed, so a reader never sees half a report. Names
// sort by time ("crash-20250301T101502Z-000007.json"), and the folder keeps at most a cap of them: the
// oldest go first. The fields:
//
//   format "busline-crash-report", version 1
//   kind        "exception" (caught by the engine around a hook or sequence step) or "signal"
//   fatal       true: reported as a fatal crash
//   time        UTC, ISO-8601; clock: the game's local clock then (exceptions only)
//   scene       {name, index}; frame: the frame number
//   hook        what the engine was running ("Update", "sequence step", ...)
//   object, component   where (the object's path and the component's type)
//   message     the exception's text, or the signal's name
//   signal      its number (signal reports only)
//   recording   the run's recording that replays to this crash, or null
//   log         the run's log file, or null
//   stack       native frames, innermost first; stack_origin "throw" (where it was thrown) or "catch"
//   pid, build  the process and the binary's build id
//
// Signal reports are written from the signal handler itself (Crash_Signals) with a subset of these
// fields and the stack as bare addresses.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::crash {

struct Crash_Report {
  std::string kind = "exception";
  bool fatal = true;
  std::string time;
  std::string clock;
  std::string sceneName;
  int sceneIndex = -1;
  std::uint64_t frame = 0;
  std::string hook;
  std::string object;
  std::string component;
  std::string message;
  std::optional<int> signal;
  std::string recording;
  std::string log;
  std::vector<std::string> stack;
  std::string stackOrigin;
  long pid = 0;
  std::string build;
  std::filesystem::path file;  // where it was read from or written to
};

inline constexpr int kDefaultReportCap = 50;

// Writes the report into dir (created when missing), then drops the oldest reports beyond cap.
// Returns the file, or nullopt with *error.
std::optional<std::filesystem::path> WriteReport(const std::filesystem::path& dir, Crash_Report report,
                                                 int cap, std::string* error);

// The report files in dir, oldest first (names that are not reports are left alone).
std::vector<std::filesystem::path> ReportFiles(const std::filesystem::path& dir);
// Removes the oldest report files until at most cap remain.
void PruneReports(const std::filesystem::path& dir, int cap);

// Reads one report; nullopt with *error for a file that is not a readable report (too big, not JSON,
// not a report, or cut short).
std::optional<Crash_Report> ReadReport(const std::filesystem::path& file, std::string* error);

// UTC now as ISO-8601 with seconds ("2025-03-01T10:15:02Z").
std::string UtcNow();
// This binary's build id (the linker's), as hex; empty when it has none.
std::string BuildId();

}  // namespace platform::crash
