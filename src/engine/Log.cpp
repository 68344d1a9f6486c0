#include "engine/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::ofstream file;
  bool echo = true;
  std::vector<std::string> history;  // lines since the last mark
  std::size_t errors = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogKind kind, std::string_view line) {
  LogState& s = State();
  if (kind == LogKind::Error) ++s.errors;
  if (s.echo) {
    std::FILE* out = kind == LogKind::Error ? stderr : stdout;
    std::fprintf(out, "%s%.*s\n", kind == LogKind::Error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
    std::fflush(out);
  }
  if (s.file.is_open()) {
    s.file << (kind == LogKind::Error ? "error: " : "") << line << '\n';
    s.file.flush();
  }
  // The history is bounded so a long run cannot grow it without limit.
  constexpr std::size_t kMaxHistory = 200000;
  if (s.history.size() >= kMaxHistory)
    s.history.erase(s.history.begin(), s.history.begin() + kMaxHistory / 2);
  s.history.emplace_back(line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}

bool Log::HistoryContains(std::string_view text) {
  return CountSinceMark(text) > 0;
}

std::size_t Log::CountSinceMark(std::string_view text) {
  std::size_t n = 0;
  for (const std::string& line : State().history)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

const std::vector<std::string>& Log::HistoryLines() {
  return State().history;
}

void Log::MarkHistory() {
  State().history.clear();
}

std::size_t Log::ErrorCount() {
  return State().errors;
}

}  // namespace engine
