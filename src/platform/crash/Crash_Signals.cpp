/*
 * Catches fatal signals, writes a short text and a backtrace to stderr and the log, leaves a JSON
 * report, and then lets the signal end the process. Ordinary code prepares everything beforehand:
 * the setters store paths and an open log descriptor in g_state under a mutex, and installation
 * adds the build id and the program's base address. The handler takes no lock; it reads that state
 * and the engine's breadcrumbs, and builds its text in static buffers. Those buffers are used more
 * than once, so the order of the handler's steps matters.
 */
#include "platform/crash/Crash_Signals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <typeinfo>

#include "engine/Breadcrumbs.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/crash/Crash_Report.h"

namespace platform::crash {
namespace {

// Room for the closing zero included: a path longer than 1023 bytes is cut.
constexpr std::size_t kPathCapacity = 1024;
// SIGABRT is here because abort() raises it, and std::terminate ends in abort() by default.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A path kept where the handler can read it: the length goes to 0 while the text is rewritten.
struct Fixed_Path {
  char text[kPathCapacity] = {};
  std::atomic<std::size_t> length{0};

  // The fences keep the compiler from moving the copy past either store of the length. A handler
  // that interrupts this thread midway sees length 0, which reads as no path, and not a mix of two
  // paths. Callers hold g_setterMutex, so two rewrites can't overlap.
  void Set(std::string_view path) {
    length.store(0, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const std::size_t n = std::min(path.size(), kPathCapacity - 1);
    std::memcpy(text, path.data(), n);
    text[n] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    length.store(n, std::memory_order_relaxed);
  }
  std::string_view View() const { return {text, length.load(std::memory_order_relaxed)}; }
};

struct Handler_State {
  std::atomic<bool> installed{false};
  std::atomic<int> logFd{-1};
  Fixed_Path logPath;
  Fixed_Path reportsDir;
  Fixed_Path recordingPath;
  char build[80] = {};
  std::uintptr_t programBase = 0;
  std::atomic<int> reports{0};
};

// constinit rules out initialisation at run time, so the state is usable before any constructor
// has run.
constinit Handler_State g_state;
std::mutex g_setterMutex;  // setters only; the handler takes no lock
// 64 KiB for the handler to run on. After a stack overflow the normal stack has no room left for
// it.
alignas(16) char g_altStack[1 << 16];

// --- async-signal-safe text -----------------------------------------------------------------------

class Line {
 public:
  // Text that no longer fits is cut, so a full buffer drops the rest and never writes past its
  // end.
  void Add(std::string_view s) {
    const std::size_t n = std::min(s.size(), sizeof(buf_) - len_);
    std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
  }
  void Add(const char* s) { Add(std::string_view(s ? s : "")); }
  void Char(char c) { Add(std::string_view(&c, 1)); }
  void Number(std::uint64_t v) { Padded(v, 0); }
  // Digits come out lowest first and are then added in reverse. Padded(7, 2) gives "07", and 0
  // with width 0 still gives "0" because the loop runs at least once.
  void Padded(std::uint64_t v, int width) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    for (int i = n; i < width; ++i) Char('0');
    while (n) Char(digits[--n]);
  }
  void Hex(std::uintptr_t v) {
    Add("0x");
    char digits[20];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v);
    while (n) Char(digits[--n]);
  }
  // A name kept as a C string (the running hook), null while there is none: a signal from outside
  // can come between hooks.
  void Json(const char* s) { Json(std::string_view(s ? s : "")); }
  // A JSON string, or null for empty text.
  void Json(std::string_view s) {
    if (s.empty()) return Add("null");
    Char('"');
    for (char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        Char('\\');
        Char(c);
      } else if (u < 0x20) {
        Add("\\u00");
        Char("0123456789abcdef"[u >> 4]);
        Char("0123456789abcdef"[u & 15]);
      } else {
        Char(c);
      }
    }
    Char('"');
  }
  // write() may take only part of the text, so the loop goes on from where it stopped. An
  // interrupted call is tried again; on another error the rest is given up.
  void WriteTo(int fd) const {
    std::size_t done = 0;
    while (done < len_) {
      const ssize_t n = ::write(fd, buf_ + done, len_ - done);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  std::string_view View() const { return {buf_, len_}; }
  void Clear() { len_ = 0; }

 private:
  // A full stack of 64 frames needs at most 64 * 22 = 1408 of these bytes in the report: 18 for an
  // address, 4 for quotes and separator.
  char buf_[16384];
  std::size_t len_ = 0;
};

// The handler's own buffers (it may run on the small alternate stack).
Line g_line;
Line g_report;
void* g_frames[64];

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (segmentation fault)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (abort)";
    default:
      return "signal";
  }
}

// "12Bus_Offline_Player" -> "Bus_Offline_Player", "N8platform17VehicleControllerE" -> the last name.
std::string_view PlainTypeName(const char* mangled) {
  std::string_view s(mangled ? mangled : "");
  std::string_view last = s;
  std::size_t i = s.starts_with('N') ? 1 : 0;
  // Each turn reads a length and steps over that many characters. In
  // "N8platform17VehicleControllerE" it takes 8 for "platform", then 17 for "VehicleController",
  // and stops at the E. A length that runs past the end returns the whole text instead.
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    std::size_t len = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
      len = len * 10 + static_cast<std::size_t>(s[i++] - '0');
    if (i + len > s.size()) return s;
    last = s.substr(i, len);
    i += len;
  }
  return last;
}

// UTC civil time from the epoch (days to date as in the proleptic Gregorian calendar), no library call.
void AddUtc(Line& line, std::int64_t t, bool compact) {
  // Rounds down for times before 1970 too: t = -1 gives day -1 and second 86399.
  const std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  std::int64_t secs = t - days * 86400;
  // Counts days from 1 March of year 0, so a leap day falls at the end of its counted year; 146097
  // is the number of days in 400 years. For 2025-03-01, days is 20148 and z is 739616, which gives
  // era 5, doe 9131, yoe 25 and doy 0, hence month 3, day 1.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February still belong to the counted year that began the March before: 2025-02-28
  // arrives here with y = 2024.
  if (m <= 2) ++y;
  const char* dash = compact ? "" : "-";
  const char* colon = compact ? "" : ":";
  line.Padded(static_cast<std::uint64_t>(y), 4);
  line.Add(dash);
  line.Padded(static_cast<std::uint64_t>(m), 2);
  line.Add(dash);
  line.Padded(static_cast<std::uint64_t>(d), 2);
  line.Char('T');
  line.Padded(static_cast<std::uint64_t>(secs / 3600), 2);
  line.Add(colon);
  secs %= 3600;
  line.Padded(static_cast<std::uint64_t>(secs / 60), 2);
  line.Add(colon);
  line.Padded(static_cast<std::uint64_t>(secs % 60), 2);
  line.Char('Z');
}

void WriteSignalReport(int sig, int frames, std::int64_t now) {
  const std::string_view dir = g_state.reportsDir.View();
  // An empty folder is how reporting is switched off, so only the stderr and log text remain.
  if (dir.empty()) return;
  const engine::Breadcrumbs& crumbs = engine::g_breadcrumbs;
  // The file name first (in g_line), then the report (in g_report).
  Line& name = g_line;
  name.Clear();
  name.Add(dir);
  name.Add("/crash-");
  AddUtc(name, now, true);
  name.Char('-');
  name.Number(static_cast<std::uint64_t>(::getpid()));
  name.Add("-sig");
  // The counter keeps names apart when one process writes two reports within the same second.
  name.Number(static_cast<std::uint64_t>(g_state.reports.fetch_add(1)));
  name.Add(".json");
  // The final name is copied out before ".part" is added, since the same buffer then serves as the
  // temporary name.
  char finalName[kPathCapacity + 64];
  const std::size_t n = std::min(name.View().size(), sizeof(finalName) - 1);
  std::memcpy(finalName, name.View().data(), n);
  finalName[n] = '\0';
  name.Add(".part");
  // View() carries no terminator of its own, and open and rename need a C string.
  name.Char('\0');

  Line& r = g_report;
  r.Clear();
  r.Add("{\n  \"format\": \"busline-crash-report\",\n  \"version\": 1,\n  \"kind\": \"signal\",\n");
  r.Add("  \"fatal\": true,\n  \"signal\": ");
  r.Number(static_cast<std::uint64_t>(sig));
  r.Add(",\n  \"message\": ");
  r.Json(SignalName(sig));
  r.Add(",\n  \"time\": \"");
  AddUtc(r, now, false);
  r.Add("\",\n  \"frame\": ");
  r.Number(crumbs.frame.load(std::memory_order_relaxed));
  r.Add(",\n  \"scene\": {\"name\": ");
  r.Json(std::string_view(crumbs.scene, crumbs.sceneLength.load(std::memory_order_relaxed)));
  r.Add(", \"index\": ");
  const int sceneIndex = crumbs.sceneIndex.load(std::memory_order_relaxed);
  // Number takes unsigned values only, so a negative index is written as text.
  if (sceneIndex < 0)
    r.Add("-1");
  else
    r.Number(static_cast<std::uint64_t>(sceneIndex));
  r.Add("},\n  \"recording\": ");
  r.Json(g_state.recordingPath.View());
  r.Add(",\n  \"log\": ");
  r.Json(g_state.logPath.View());
  r.Add(",\n  \"pid\": ");
  r.Number(static_cast<std::uint64_t>(::getpid()));
  r.Add(",\n  \"build\": ");
  r.Json(g_state.build);
  // Lets a reader turn the bare addresses into offsets within the program: 0x555555560123 with
  // base 0x555555554000 is offset 0xc123.
  r.Add(",\n  \"program_base\": \"");
  r.Hex(g_state.programBase);
  r.Add("\",\n  \"stack_origin\": \"signal\",\n  \"stack\": [");
  for (int i = 0; i < frames; ++i) {
    r.Add(i ? ", \"" : "\"");
    r.Hex(reinterpret_cast<std::uintptr_t>(g_frames[i]));
    r.Char('"');
  }
  r.Add("],\n  \"hook\": ");
  r.Json(crumbs.hook.load(std::memory_order_relaxed));
  // Last, as the one part that reads the game's own memory: should that memory be what broke, the
  // report above is already whole but for these two fields and the closing brace.
  const engine::Component* c = crumbs.component.load(std::memory_order_relaxed);
  const int fd = ::open(name.View().data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // This part must reach the file before the component is touched, because a fault there would end
  // the handler's work with the buffer unwritten.
  r.WriteTo(fd);
  r.Clear();
  r.Add(",\n  \"component\": ");
  r.Json(c ? PlainTypeName(typeid(*c).name()) : std::string_view());
  r.Add(",\n  \"object\": ");
  r.Json(c ? std::string_view(c->Object().Name()) : std::string_view());
  r.Add("\n}\n");
  r.WriteTo(fd);
  ::fsync(fd);
  ::close(fd);
  ::rename(name.View().data(), finalName);
}

void OnCrashSignal(int sig, siginfo_t* /*info*/, void* /*context*/) {
  const int saved = errno;
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  const int frames = ::backtrace(g_frames, static_cast<int>(std::size(g_frames)));
  Line& line = g_line;
  line.Clear();
  line.Add("busline crashed (signal ");
  line.Number(static_cast<std::uint64_t>(sig));
  line.Add("); log: ");
  const std::string_view log = g_state.logPath.View();
  line.Add(log.empty() ? std::string_view("none (no log file)") : log);
  line.Add("\nbacktrace:\n");
  line.WriteTo(STDERR_FILENO);
  ::backtrace_symbols_fd(g_frames, frames, STDERR_FILENO);
  if (const int fd = g_state.logFd.load(std::memory_order_relaxed); fd >= 0) {
    Line& prefixed = g_report;  // not in use yet: the report is written after this
    prefixed.Clear();
    prefixed.Add("error: ");
    prefixed.Add(line.View());
    prefixed.WriteTo(fd);
    ::backtrace_symbols_fd(g_frames, frames, fd);
  }
  // Comes after the log text: it clears both g_line and g_report, which that text was built in.
  WriteSignalReport(sig, frames, static_cast<std::int64_t>(ts.tv_sec));
  // Now the signal does what it would have done: end the process (with its core, where kept).
  struct sigaction dfl {};
  // The signal stays blocked while its handler runs, so the raise below takes effect only once the
  // handler returns, and by then the default action is in place.
  dfl.sa_handler = SIG_DFL;
  ::sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  errno = saved;
  ::raise(sig);
}

int ProgramBase(dl_phdr_info* info, std::size_t /*size*/, void* out) {
  *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
  return 1;  // the first module is the program
}

}  // namespace

void InstallCrashSignalHandler() {
  std::lock_guard lock(g_setterMutex);
  if (g_state.installed.load()) return;
  // Loads the unwinder now: the first backtrace in a process may allocate, which a handler may not.
  void* warm[2];
  ::backtrace(warm, 2);
  const std::string build = BuildId();
  // At most 79 bytes are copied into a zeroed array, so the text keeps its terminator.
  std::memcpy(g_state.build, build.data(), std::min(build.size(), sizeof(g_state.build) - 1));
  ::dl_iterate_phdr(ProgramBase, &g_state.programBase);
  // SA_ONSTACK has an effect only where such a stack is registered, and sigaltstack registers it
  // for the calling thread alone.
  stack_t alt{};
  alt.ss_sp = g_altStack;
  alt.ss_size = sizeof(g_altStack);
  ::sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnCrashSignal;
  // SA_RESETHAND puts the default action back on entry, so the same signal doesn't start this
  // handler a second time.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  ::sigemptyset(&action.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
  g_state.installed.store(true);
}

bool CrashSignalHandlerInstalled() {
  return g_state.installed.load();
}

void SetCrashLogPath(std::string_view path) {
  std::lock_guard lock(g_setterMutex);
  // The descriptor is taken out of the state before it is closed, so a handler that interrupts
  // here doesn't write to a closed one.
  const int old = g_state.logFd.exchange(-1);
  if (old >= 0) ::close(old);
  g_state.logPath.Set(path);
  if (path.empty()) return;
  const std::string p(path);
  // Opened ahead of time so the handler only has to write. Append mode puts its text after what
  // the log already holds, and a failed open stores -1, which the handler skips.
  g_state.logFd.store(::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
}

std::string CrashLogPath() {
  std::lock_guard lock(g_setterMutex);
  return std::string(g_state.logPath.View());
}

void SetCrashReportsDir(std::string_view dir) {
  std::lock_guard lock(g_setterMutex);
  g_state.reportsDir.Set(dir);
}

void SetCrashRecordingPath(std::string_view path) {
  std::lock_guard lock(g_setterMutex);
  g_state.recordingPath.Set(path);
}

std::string CrashRecordingPath() {
  std::lock_guard lock(g_setterMutex);
  // Copied while the lock is held, since the view points into a buffer that the next setter
  // overwrites.
  return std::string(g_state.recordingPath.View());
}

}  // namespace platform::crash
