// The command line: what is refused before anything is built, with the reason a person can act on.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace app;

namespace {

struct LineCase {
  std::vector<std::string> args;
  std::string reason;  // a part of the usage error; empty: accepted
};

// Parses and checks the arguments as main does; returns the usage error, or "" when accepted.
std::string Refusal(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"busline"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  Options options;
  std::ostringstream out, err;
  const int status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  if (status >= 0) return status == 2 ? err.str() : "";
  const std::optional<std::string> error = CheckOptions(options);
  return error ? *error : "";
}

TEST(CommandLineTest, BadValuesAreUsageErrorsWithTheirReason) {
  const std::vector<LineCase> cases = {
      {{"--scene", ""}, "--scene needs a scene name or index"},
      {{"--dt", "0"}, "--dt must be from 0.001 to 1 second"},
      {{"--dt", "1e-300"}, "--dt must be from 0.001"},
      {{"--dt", "0.0009"}, "--dt must be from 0.001"},
      {{"--dt", "nan"}, "--dt must be from 0.001"},
      {{"--dt", "2"}, "--dt must be from 0.001"},
      {{"--level", "5"}, "--level must be 0 to 4"},
      {{"--bus", "-1"}, "--bus must be 0 to 4"},
      {{"--ram-mb", "0"}, "--ram-mb must be a positive number"},
      {{"--clock", "yesterday"}, "--clock: bad date-time"},
      {{"--seed", "-1"}, "must be a whole number"},
      {{"--script", "x.busl", "--autoplay"}, "cannot be combined"},
      {{"--resume", R"({"nextLine": 0, "passed": -1})"}, "--resume: passed must be 0 to"},
      {{"--fly"}, "--fly"},
      {{"--dt", "0.001", "--scene", "0", "--level", "4"}, ""},
      {{"--dt", "1"}, ""},
  };
  for (const LineCase& c : cases) {
    const std::string refusal = Refusal(c.args);
    if (c.reason.empty()) {
      EXPECT_EQ(refusal, "") << c.args.front();
    } else {
      EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.args.front() << " gave: " << refusal;
    }
  }
}

}  // namespace
