#pragma once
// Hands the log lines of a script run to the process that a `relaunch` starts, so its `log~`
// conditions see what the earlier processes wrote.
//
// The lines go into a sealed in-memory file (memfd) that the new process inherits across exec: nothing
// is written to disk, so a kill at any moment of a relaunch leaves no file behind, and the receiving
// side takes only a descriptor that is such a sealed file (never a path, never anything it would
// remove). The receiver closes the descriptor once it has read it.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The earlier lines and this process's own (the last 200,000 at most), in a sealed memfd that stays
// open across exec. Returns its descriptor, or -1 (logged) when it cannot be made.
int HandOverRunLog(const std::vector<std::string>& earlier);

// Reads the lines from a descriptor named by --resume and closes it. A descriptor that is not a sealed
// memfd, or whose content is not a list of lines, gives nothing (logged) and is left open.
std::vector<std::string> TakeOverRunLog(int fd);

// Earlier versions handed the lines over in files named busline-run-log-XXXXXX in the temp folder, and
// a kill during a relaunch left them there. Removes those of this user that are older than an hour
// (younger ones may still be on their way to a process of such a version). Returns how many went.
int RemoveStaleRunLogFiles(const std::filesystem::path& tempDir);

}  // namespace app
