/*
 * Answers questions about the machine and passes web addresses to the desktop's opener. An address
 * goes through IsOpenableUrl first, is then remembered in lastUrl_, and is logged when headless or
 * given to a child process otherwise. Memory size is read from the system only when the definition
 * gives no positive value.
 */
#include "engine/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr int kFallbackMemoryMb = 4096;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative and count
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

// Starts xdg-open with the address as its one argument (no shell ever sees it) and reaps the child
// from a detached thread, so neither the frame loop waits nor a zombie is left behind.
bool SpawnOpener(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  // The argument array must end in a null pointer, and the strings it points to must outlive the
  // spawn call.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc is what goes to strerror, not errno.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Errorf("open url: cannot start xdg-open: {}", std::strerror(rc));
    return false;
  }
  // The pid is captured by value because this function returns while the thread may still be
  // waiting; a wait interrupted by a signal is repeated.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

Device::Device(const DeviceDef& def)
    : memoryMb_(def.systemMemoryMb > 0 ? def.systemMemoryMb : ReadMachineMemoryMb()),
      reachability_(def.reachability),
      packageId_(def.packageId),
      headless_(def.headless) {}

bool Device::IsOpenableUrl(std::string_view url) {
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  const std::size_t rest = url.find("://") + 3;
  return web && rest < url.size() && !HasControlCharacter(url);
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Errorf("open url: refused \"{}\": only http and https addresses are opened", Log::Escaped(url));
    return false;
  }
  lastUrl_ = std::string(url);
  if (headless_) {
    Log::Infof("open url: {}", lastUrl_);
    return true;
  }
  return SpawnOpener(lastUrl_);
}

void Device::Quit() {
  // Set before the handler runs, so a handler that asks QuitRequested gets true.
  quitRequested_ = true;
  if (quitHandler_) quitHandler_();
}

int Device::ReadMachineMemoryMb() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    // Widened before multiplying so the byte count does not overflow a 32-bit long: 4194304 pages
    // of 4096 bytes give 16384 MB.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    if (mb > 0 && mb <= std::numeric_limits<int>::max()) return static_cast<int>(mb);
  }
  Log::Errorf("device: the system does not say how much memory it has; reporting {} MB", kFallbackMemoryMb);
  return kFallbackMemoryMb;
}

}  // namespace engine
