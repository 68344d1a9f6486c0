#pragma once
// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C) end the run the way the player's quit does: the
// handler only notes the signal; the runner sees it between two frames, quits the game through the
// device (the store is flushed) and ends with status 128+N. A second signal of either kind, while the
// first is still being handled, ends the process at once.

namespace app {

void InstallQuitSignalHandlers();

// The signal that asked for the quit, or 0.
int PendingQuitSignal();

}  // namespace app
