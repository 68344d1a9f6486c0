/*
 * Lists the reports of a data directory on a stream. ListCrashReports asks the crash platform code
 * for the file paths, prints a count, then reads the files one at a time and hands each parsed
 * report to Print. One that cannot be parsed gets a line with the reason, and the loop goes on.
 */
#include "app/Crash_Report_List.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Log.h"
#include "platform/crash/Crash_Report.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::crash::Crash_Report;

// Report text comes from a file: shown escaped, one line each.
std::string Shown(const std::string& text) {
  return engine::Log::Escaped(text);
}

void Print(const Crash_Report& r, std::ostream& out) {
  const std::string scene =
      r.sceneName.empty() ? "no scene" : fmt::format("{} ({})", Shown(r.sceneName), r.sceneIndex);
  out << fmt::format("{}  {}  {}  frame {}\n", Shown(r.time), Shown(r.kind), scene, r.frame);
  // Built up from whichever parts exist. With no component, object "Bus" and hook "Update" it
  // becomes "? on Bus, in Update"; with the hook alone, "in Update"; with none of them the message
  // stands without a prefix.
  std::string where;
  if (!r.component.empty() || !r.object.empty())
    where = fmt::format("{} on {}", Shown(r.component.empty() ? "?" : r.component),
                        Shown(r.object.empty() ? "?" : r.object));
  if (!r.hook.empty()) where += (where.empty() ? "in " : ", in ") + Shown(r.hook);
  out << fmt::format("  {}{}\n", where.empty() ? "" : where + ": ", Shown(r.message));
  out << fmt::format("  recording: {}\n", r.recording.empty() ? "none" : Shown(r.recording));
  out << fmt::format("  stack: {} frames, from the {}\n", r.stack.size(),
                     r.stackOrigin.empty() ? std::string("?") : Shown(r.stackOrigin));
  // The innermost frames say most; the file holds them all.
  constexpr std::size_t kShownFrames = 3;
  for (std::size_t i = 0; i < r.stack.size() && i < kShownFrames; ++i)
    out << "    " << Shown(r.stack[i]) << '\n';
  out << fmt::format("  file: {}\n", r.file.string());
}

}  // namespace

int ListCrashReports(const std::string& dataDir, std::ostream& out) {
  const fs::path dir = fs::path(dataDir) / "crashes";
  const std::vector<fs::path> files = platform::crash::ReportFiles(dir);
  if (files.empty()) {
    out << fmt::format("No crash reports in {}\n", dir.string());
    return 0;
  }
  // The count is of files found, so it includes those that turn out unreadable below.
  out << fmt::format("{} crash report{} in {} (oldest first):\n", files.size(), files.size() == 1 ? "" : "s",
                     dir.string());
  for (const fs::path& file : files) {
    // Fresh for each file, so one file's reason cannot carry over to the next.
    std::string error;
    if (std::optional<Crash_Report> report = platform::crash::ReadReport(file, &error))
      Print(*report, out);
    else
      out << fmt::format("{}: not a readable report: {}\n", file.string(), error);
  }
  return 0;
}

}  // namespace app
