#pragma once
// The busline command line: CLI11 fills the options (CLI11 lives in CommandLine.cpp only: it is slow to
// compile), then the values are checked before anything is built or opened.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/Options.h"

namespace app {

// Fills options from argv. Returns -1 to go on, or the exit status: 0 after --help or --version
// (printed on out), 2 for a usage error (the reason on err).
int ParseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                     std::ostream& err);

// "WIDTHxHEIGHT" within the window's bounds (Options.h), or nothing.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// "busline 0.5.0" and a newline: what --version prints.
std::string VersionText();

// The checks of option values that need no file, display or store: the reason of the first failure.
std::optional<std::string> CheckOptions(const Options& options);

}  // namespace app
