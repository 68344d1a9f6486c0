#pragma once
// The engine's two logs: the ordinary log and the error log. Every line goes to the terminal (ordinary
// lines on stdout, errors on stderr with "error: "), to the optional files (the --log file and the
// run log, each line with its time), and to the live log histories (LogHistory.h) that automation
// conditions and tests search. spdlog's sinks do the writing.
//
// A line is one line: control characters in it (a newline, a carriage return, a terminal escape)
// are written as \xNN, so no text from outside (a stored key, a file name, an address) can forge a
// line of its own or drive the terminal. Outside text quoted in a line goes through Escaped().

#include <fmt/format.h>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogHistory;

enum class LogKind { Info, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogKind::Info, line); }
  static void Error(std::string_view line) { Write(LogKind::Error, line); }
  template <class... Args>
  static void Infof(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogKind::Info, fmt::format(pattern, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Errorf(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogKind::Error, fmt::format(pattern, std::forward<Args>(args)...));
  }

  static void Write(LogKind kind, std::string_view line);

  // Outside text for a log line: control characters and the backslash as \xNN, so what is shown
  // reads back unambiguously.
  static std::string Escaped(std::string_view text);

  // Also append every line to this file, time-stamped ("" closes it).
  static void SetFile(const std::string& path);
  // The run's own log, time-stamped: dir/busline.log, the previous run's kept as busline.log.1 (a run
  // that logs more than 64 MiB stops writing it there, with a line that says so). Returns its path;
  // nothing when another busline holds it or it cannot be written (one line says which).
  static std::optional<std::string> OpenRunLog(const std::filesystem::path& dir);
  // The run log's path, or "" when there is none.
  static const std::string& RunLogPath();
  // Print lines to stdout/stderr (on by default; tests turn it off to keep output short).
  static void SetEcho(bool echo);

  // The newest live history (LogHistory.h): lines written since its last mark (both logs), for "log~"
  // conditions and tests. With no history alive, nothing is found and a mark does nothing.
  static bool HistoryContains(std::string_view text);
  static std::size_t CountSinceMark(std::string_view text);
  static void MarkHistory();
  // The lines since the last mark, oldest first (a relaunched script run carries them on).
  static const std::vector<std::string>& HistoryLines();
  // Error lines written by this process (tests compare counts before and after).
  static std::size_t ErrorCount();

 private:
  friend class LogHistory;
  static void Attach(LogHistory& history);
  static void Detach(LogHistory& history);
};

}  // namespace engine
