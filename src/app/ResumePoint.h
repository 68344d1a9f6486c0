#pragma once
// Where a relaunched process picks its script up: the `relaunch` command ends the process and starts a
// new one with the hidden option `--resume TEXT`. The text is JSON and is checked strictly before it is
// used (known fields only, no negative counts, values in range): it is a command-line argument, so
// anyone can write one.
//
// The log lines of the earlier processes do not travel in the text (an argument is limited in size):
// they come through an inherited, sealed in-memory file (RunLogChannel.h) whose descriptor the text
// names. No file on disk is named, made or removed.

#include <optional>
#include <string>

#include "app/Conditions.h"

namespace app {

// Where a relaunched process picks the script up, and the machine state that outlives a process
// (the local clock, the device's memory and network, the ad network's settings).
struct ResumePoint {
  int nextLine = 0;  // the first script line the new process runs
  int passed = 0;
  int failed = 0;
  ScriptMemory memory;
  std::optional<double> clockEpochSeconds;
  std::optional<int> ramMb;
  std::optional<bool> online;
  std::string adSettings;
  // The inherited descriptor of the earlier processes' log lines (RunLogChannel.h), or -1.
  int logFd = -1;
};

// JSON text for carrying a resume point to the next process, and back.
std::string EncodeResumePoint(const ResumePoint& point);
std::optional<ResumePoint> DecodeResumePoint(const std::string& text, std::string* error);

}  // namespace app
