#include "app/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int signal) {
  if (gQuitSignal != 0) {
    // The orderly quit did not come round (a frame that never ends): stop now.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  gQuitSignal = signal;
}

}  // namespace

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

int PendingQuitSignal() {
  return gQuitSignal;
}

}  // namespace app
