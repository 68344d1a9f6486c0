#include "platform/crash/FatalSignals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::crash {
namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kMaxFrames = 64;

// Written before any crash, read only by the handler.
char gLogPath[4096] = {};
// The handler's own stack (a stack overflow leaves none to run on).
alignas(16) char gAltStack[64 * 1024];
volatile sig_atomic_t gInside = 0;

void WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, text, size);
    if (n <= 0) return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

void WriteText(int fd, const char* text) {
  WriteAll(fd, text, std::strlen(text));
}

// The decimal form of a signal number, without snprintf (which is not async-signal-safe).
void WriteNumber(int fd, int value) {
  char digits[16];
  std::size_t n = 0;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < sizeof digits);
  std::reverse(digits, digits + n);
  WriteAll(fd, digits, n);
}

void Report(int fd, int signal, void* const* frames, int frameCount) {
  WriteText(fd, "busline crashed (signal ");
  WriteNumber(fd, signal);
  WriteText(fd, "); log: ");
  WriteText(fd, gLogPath[0] ? gLogPath : "none");
  WriteText(fd, "\n");
  backtrace_symbols_fd(frames, frameCount, fd);
}

void OnFatalSignal(int signal) {
  // A crash inside the report itself ends the process at once.
  if (gInside) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  gInside = 1;
  void* frames[kMaxFrames];
  const int frameCount = backtrace(frames, static_cast<int>(kMaxFrames));
  Report(STDERR_FILENO, signal, frames, frameCount);
  if (gLogPath[0]) {
    const int log = ::open(gLogPath, O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (log >= 0) {
      Report(log, signal, frames, frameCount);
      ::close(log);
    }
  }
  // Let the signal do what it would have done: the status and core dump are the system's.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void InstallFatalSignalHandler() {
  // backtrace() loads libgcc on its first call, which allocates: done here, never in the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action{};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

void SetCrashLogPath(std::string_view path) {
  const std::size_t n = std::min(path.size(), sizeof gLogPath - 1);
  std::memcpy(gLogPath, path.data(), n);
  gLogPath[n] = '\0';
}

}  // namespace platform::crash
