#pragma once
// `busline --crash-reports`: the crash reports in the data directory's crashes/ folder, oldest first,
// each with its time, kind, scene and frame, where it happened and what, and the recording that
// replays the run. A file that is not a readable report is named with the reason and skipped.

#include <ostream>
#include <string>

namespace app {

// Prints the listing; returns the exit status (0: listed, even when there is nothing to list).
int ListCrashReports(const std::string& dataDir, std::ostream& out);

}  // namespace app
