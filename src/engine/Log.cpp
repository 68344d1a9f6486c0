#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/LogHistory.h"

namespace engine {
namespace {

struct LogState {
  std::ofstream file;
  bool echo = true;
  std::vector<LogHistory*> histories;  // the live ones, oldest first
  std::size_t errors = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

// Also the C1 controls (U+0080 to U+009F, two bytes in UTF-8), which some terminals act on.
bool IsC1At(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xc2 &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

std::string EscapeControls(std::string_view text, bool backslash) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsC1At(text, i)) {
      out += fmt::format("\\xc2\\x{:02x}", static_cast<unsigned char>(text[++i]));
    } else if (IsControl(byte) || (backslash && byte == '\\')) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += text[i];
    }
  }
  return out;
}

bool NeedsEscape(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsControl(static_cast<unsigned char>(text[i])) || IsC1At(text, i)) return true;
  return false;
}

}  // namespace

std::string Log::Escaped(std::string_view text) {
  return EscapeControls(text, true);
}

void Log::Write(LogKind kind, std::string_view raw) {
  LogState& s = State();
  const std::string escaped = NeedsEscape(raw) ? EscapeControls(raw, false) : std::string();
  const std::string_view line = escaped.empty() ? raw : std::string_view(escaped);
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
  for (LogHistory* history : s.histories) history->Add(line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}

namespace {
LogHistory* Newest() {
  const std::vector<LogHistory*>& live = State().histories;
  return live.empty() ? nullptr : live.back();
}
}  // namespace

bool Log::HistoryContains(std::string_view text) {
  return CountSinceMark(text) > 0;
}

std::size_t Log::CountSinceMark(std::string_view text) {
  const LogHistory* history = Newest();
  return history ? history->Count(text) : 0;
}

const std::vector<std::string>& Log::HistoryLines() {
  static const std::vector<std::string> none;
  const LogHistory* history = Newest();
  return history ? history->Lines() : none;
}

void Log::MarkHistory() {
  if (LogHistory* history = Newest()) history->Mark();
}

void Log::Attach(LogHistory& history) {
  State().histories.push_back(&history);
}

void Log::Detach(LogHistory& history) {
  std::erase(State().histories, &history);
}

LogHistory::LogHistory() {
  Log::Attach(*this);
}

LogHistory::~LogHistory() {
  Log::Detach(*this);
}

std::size_t LogHistory::Count(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(),
                    [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogHistory::Add(std::string_view line) {
  // Bounded, so a long run cannot grow it without limit: the older half goes.
  constexpr std::size_t kMaxLines = 200000;
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
  lines_.emplace_back(line);
}

std::size_t Log::ErrorCount() {
  return State().errors;
}

}  // namespace engine
