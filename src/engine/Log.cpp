#include "engine/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/LogHistory.h"

namespace engine {
namespace {

// A run that logs past this much stops writing its run log (a log that fills the disk helps no one).
constexpr std::size_t kRunLogMaxBytes = 64 * 1024 * 1024;
// Files get the time of every line; the terminal gets the line as it is, as it always did.
constexpr const char* kFilePattern = "%Y-%m-%d %H:%M:%S.%e %v";

struct LogState {
  // spdlog's sinks do the writing: console lines on stdout (ordinary) and stderr (errors), the --log
  // file and the run log in the state folder, each flushed per line so a crash loses none.
  std::shared_ptr<spdlog::sinks::sink> out = MakeConsole<spdlog::sinks::stdout_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> err = MakeConsole<spdlog::sinks::stderr_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> file;
  std::shared_ptr<spdlog::sinks::sink> runLog;
  std::string runLogPath;
  std::size_t runLogBytes = 0;
  int runLogLock = -1;  // held for the run, so a second game running at once does not rotate ours
  bool echo = true;
  std::vector<LogHistory*> histories;  // the live ones, oldest first
  std::size_t errors = 0;

  template <class Sink>
  static std::shared_ptr<spdlog::sinks::sink> MakeConsole() {
    auto sink = std::make_shared<Sink>();
    sink->set_pattern("%v");
    return sink;
  }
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
  const std::string text = kind == LogKind::Error ? fmt::format("error: {}", line) : std::string(line);
  const spdlog::details::log_msg message(spdlog::string_view_t(),
                                         kind == LogKind::Error ? spdlog::level::err : spdlog::level::info,
                                         spdlog::string_view_t(text.data(), text.size()));
  if (s.echo) (kind == LogKind::Error ? s.err : s.out)->log(message);  // console sinks flush each line
  for (const auto& sink : {s.file, s.runLog}) {
    if (!sink) continue;
    sink->log(message);
    sink->flush();
  }
  if (s.runLog && (s.runLogBytes += text.size() + 25) > kRunLogMaxBytes) {
    const std::string last = fmt::format("log: the run log stops here, at {} MiB", kRunLogMaxBytes >> 20);
    s.runLog->log(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::info,
                                           spdlog::string_view_t(last.data(), last.size())));
    s.runLog->flush();
    s.runLog.reset();
  }
  for (LogHistory* history : s.histories) history->Add(line);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  s.file.reset();
  if (path.empty()) return;
  try {
    s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, /*truncate=*/false);
    s.file->set_pattern(kFilePattern);
  } catch (const spdlog::spdlog_ex& e) {
    Errorf("log: cannot write to {}: {}", path, e.what());
  }
}

std::optional<std::string> Log::OpenRunLog(const std::filesystem::path& dir) {
  LogState& s = State();
  if (s.runLog) return s.runLogPath;
  const std::filesystem::path path = dir / "busline.log";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A game already running keeps its log: this one then writes none of its own (and says so).
  const int lock =
      ::open((dir / "busline.log.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (lock >= 0) ::close(lock);
    Infof("log: {} is in use by another busline, or cannot be created: this run keeps no log file of its own",
          path.string());
    return std::nullopt;
  }
  // The previous run's log becomes busline.log.1 (spdlog's rotating sink would name it busline.1.log).
  std::filesystem::rename(path, path.string() + ".1", ec);
  try {
    s.runLog = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), /*truncate=*/true);
    s.runLog->set_pattern(kFilePattern);
  } catch (const spdlog::spdlog_ex& e) {
    ::close(lock);
    Errorf("log: cannot write {}: {}", path.string(), e.what());
    return std::nullopt;
  }
  s.runLogLock = lock;
  s.runLogPath = path.string();
  return s.runLogPath;
}

const std::string& Log::RunLogPath() {
  return State().runLogPath;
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
