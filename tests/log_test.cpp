// The logs: one written line is one line, whatever outside text it carries.
#include "engine/Log.h"
#include "engine/LogHistory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::LogHistory;

const std::regex kStamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");

struct LineCase {
  std::string written;
  std::string shown;  // what the file, the console and the history hold
};

TEST(LogTest, ControlCharactersCannotForgeLinesOrDriveTheTerminal) {
  const std::vector<LineCase> cases = {
      {"plain text \\ stays", "plain text \\ stays"},
      {"key\nerror: forged line", "key\\x0aerror: forged line"},
      {"over\rwrite", "over\\x0dwrite"},
      {"bell\a and \x1b[2J clear", "bell\\x07 and \\x1b[2J clear"},
      {"c1 \xc2\x9b"
       "2J csi",
       "c1 \\xc2\\x9b2J csi"},
      {"delete\x7f", "delete\\x7f"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"caf\xc3\xa9 and \xe2\x82\xac", "caf\xc3\xa9 and \xe2\x82\xac"},  // other UTF-8 is left alone
  };
  const testsupport::TempDir tmp("log");
  const std::string file = (tmp / "run.log").string();
  Log::SetEcho(false);
  Log::SetFile(file);
  LogHistory history;
  for (const LineCase& c : cases) Log::Info(c.written);
  Log::SetFile("");

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), cases.size());
  ASSERT_EQ(history.Lines().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The file's lines carry their time in front: "2026-12-24 16:35:29.888 text".
    ASSERT_TRUE(std::regex_match(lines[i].substr(0, 24), kStamp)) << lines[i];
    EXPECT_EQ(lines[i].substr(24), cases[i].shown);
    EXPECT_EQ(history.Lines()[i], cases[i].shown);
  }
}

// The run log: the previous run's becomes .1, this run's lines are time-stamped, errors say so, and
// the path is told to whoever names it (the crash line).
TEST(LogTest, TheRunLogKeepsThePreviousRunAsDotOneAndStampsEveryLine) {
  const testsupport::TempDir tmp("runlog");
  std::ofstream(tmp / "busline.log") << "the previous run\n";
  Log::SetEcho(false);
  const std::optional<std::string> path = Log::OpenRunLog(tmp.Path());
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (tmp / "busline.log").string());
  EXPECT_EQ(Log::RunLogPath(), *path);
  Log::Info("this run");
  Log::Error("went wrong");

  std::ifstream previous(tmp / "busline.log.1");
  std::string line;
  ASSERT_TRUE(std::getline(previous, line));
  EXPECT_EQ(line, "the previous run");
  std::ifstream current(*path);
  std::vector<std::string> lines;
  for (; std::getline(current, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0].substr(0, 24), kStamp));
  EXPECT_EQ(lines[0].substr(24), "this run");
  EXPECT_EQ(lines[1].substr(24), "error: went wrong");
}

TEST(LogTest, EscapedOutsideTextAlsoShowsItsBackslashes) {
  EXPECT_EQ(Log::Escaped("a\\x0ab"), "a\\x5cx0ab");  // never mistaken for an escaped newline
  EXPECT_EQ(Log::Escaped("a\nb"), "a\\x0ab");
  EXPECT_EQ(Log::Escaped("Bus_Coins"), "Bus_Coins");
}

// Each live history keeps every line; the queries reach the newest, and its mark is its own.
TEST(LogTest, EveryLiveHistoryKeepsTheLinesAndTheQueriesReachTheNewest) {
  Log::SetEcho(false);
  LogHistory outer;
  Log::Info("first line");
  {
    LogHistory inner;
    Log::Info("second line");
    EXPECT_FALSE(Log::HistoryContains("first line")) << "lines from before it began are not its own";
    EXPECT_TRUE(Log::HistoryContains("second line"));
    Log::MarkHistory();
    EXPECT_FALSE(Log::HistoryContains("second line"));
  }
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"first line", "second line"}));
  EXPECT_TRUE(Log::HistoryContains("second line")) << "the newest live history is the outer one again";
}

}  // namespace
