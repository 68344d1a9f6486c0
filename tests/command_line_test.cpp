// The command line: what is refused before anything is built, with the reason a person can act on.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace app;

namespace {

// The arguments leave out the program name, which Refusal puts in front.
struct LineCase {
  std::vector<std::string> args;
  std::string reason;  // a part of the usage error; empty: accepted
};

// Parses and checks the arguments as main does; returns the usage error, or "" when accepted.
std::string Refusal(const std::vector<std::string>& args) {
  // The pointers refer to the strings in args, which outlive the call, so nothing is copied.
  std::vector<const char*> argv = {"busline"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  Options options;
  std::ostringstream out, err;
  const int status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  // A status of 0 or more means the parser has finished the run itself: 2 is a usage error with
  // its text in err, while others, such as 0 for help, count as accepted. A negative status means
  // carry on, and only then does CheckOptions look at the options.
  if (status >= 0) return status == 2 ? err.str() : "";
  const std::optional<std::string> error = CheckOptions(options);
  return error ? *error : "";
}

TEST(CommandLineTest, BadValuesAreUsageErrorsWithTheirReason) {
  // Rows with an empty reason must be accepted; they include both ends of the --dt range, 0.001
  // and 1. The nan row expects a different text from the other --dt rows: comparisons with NaN are
  // false, so a plain range test does not catch it.
  const std::vector<LineCase> cases = {
      {{"--scene", ""}, "--scene needs a scene name or index"},
      {{"--dt", "0"}, "--dt: Value 0 not in range 0.001"},
      {{"--dt", "1e-300"}, "--dt: Value 1e-300 not in range"},
      {{"--dt", "0.0009"}, "--dt: Value 0.0009 not in range"},
      {{"--dt", "nan"}, "--dt must be from 0.001"},
      {{"--dt", "2"}, "--dt: Value 2 not in range"},
      {{"--level", "5"}, "--level: Value 5 not in range 0 to 4"},
      {{"--bus", "-1"}, "--bus: Value -1 not in range 0 to 4"},
      {{"--ram-mb", "0"}, "--ram-mb: Value 0 not in range 1 to"},
      {{"--clock", "yesterday"}, "--clock: bad date-time"},
      {{"--seed", "-1"}, "must be a whole number"},
      {{"--script", "x.busl", "--autoplay"}, "cannot be combined"},
      {{"--resume", R"({"nextLine": 0, "passed": -1})"}, "--resume: passed must be 0 to"},
      {{"--fly"}, "--fly"},
      {{"--size", "100x100"}, "--size: must be WIDTHxHEIGHT from 320x240"},
      {{"--size", "1280"}, "--size: must be WIDTHxHEIGHT"},
      {{"--size", "1280x-720"}, "--size: must be WIDTHxHEIGHT"},
      {{"--fullscreen", "--windowed"}, "--fullscreen excludes --windowed"},
      {{"--size", "1600x900", "--fullscreen"}, ""},
      {{"--dt", "0.001", "--scene", "0", "--level", "4"}, ""},
      {{"--dt", "1"}, ""},
  };
  for (const LineCase& c : cases) {
    // The reason needs to be only a part of the message. Each row needs at least one argument,
    // because front() names the row on failure.
    const std::string refusal = Refusal(c.args);
    if (c.reason.empty()) {
      EXPECT_EQ(refusal, "") << c.args.front();
    } else {
      EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.args.front() << " gave: " << refusal;
    }
  }
}

// What the window flags leave in the options, and how a relaunch carries them on.
TEST(CommandLineTest, WindowFlagsFillTheOptionsAndTravelWithARelaunch) {
  std::vector<const char*> argv = {"busline", "--windowed", "--size", "1600x900"};
  Options options;
  std::ostringstream out, err;
  // -1 means the program should go on; the options are worth reading only then, so this one stops
  // the test.
  ASSERT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err), -1) << err.str();
  EXPECT_EQ(options.fullscreen, false);
  EXPECT_EQ(options.windowSize, (WindowSize{1600, 900}));
  // The flag and the size are looked for as separate arguments, at whatever position they come.
  const std::vector<std::string> again = options.ToArguments();
  EXPECT_NE(std::find(again.begin(), again.end(), "--windowed"), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), "1600x900"), again.end());
}

// The help is CLI11's, in groups, and --version is one line.
TEST(CommandLineTest, HelpListsTheGroupsAndVersionIsOneLine) {
  for (const char* flag : {"--help", "--version"}) {
    std::vector<const char*> argv = {"busline", flag};
    Options options;
    std::ostringstream out, err;
    // Both flags end the run with status 0 and write to out, not err.
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err), 0);
    if (std::string(flag) == "--version") {
      EXPECT_EQ(out.str(), VersionText());
      // rfind with position 0 can match only at the start, so this checks the prefix.
      EXPECT_EQ(out.str().rfind("busline ", 0), 0u);
    } else {
      for (const char* text : {"Usage: busline", "Playing:", "Window:", "Testing and automation:",
                               "--scene NAME|INDEX", "--size WxH", "settings.json", "key_bindings"})
        EXPECT_NE(out.str().find(text), std::string::npos) << text;
    }
  }
}

}  // namespace
