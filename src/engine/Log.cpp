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
