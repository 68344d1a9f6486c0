// What a relaunched process takes from its predecessor: the resume text (checked strictly, since
// anyone can pass --resume) and the earlier log lines through an inherited sealed memfd. Nothing on
// disk is named, read or removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ResumePoint.h"
#include "app/RunLogChannel.h"
#include "app/Runner.h"
#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "support/TempDir.h"

using namespace app;

namespace {

// The members without their braces, so that Resume can append a further field. The negative mark
// is deliberate input: preference marks may go below zero, while the cases below refuse that for
// ad marks.
const std::string kGood =
    R"("nextLine": 4, "passed": 1, "failed": 0, "prefMarks": {"Bus_Coins": -50}, "adMarks": {},
       "adRequestsBefore": {"banner": 2})";

// Puts the braces round kGood and adds extra as one more member: "ramMb": 0 gives {..., "ramMb":
// 0}. The comma is written only when there is something after it, since JSON allows no trailing
// comma.
std::string Resume(const std::string& extra) {
  return "{" + kGood + (extra.empty() ? "" : ", " + extra) + "}";
}

TEST(RelaunchChannelTest, BadResumeTextsAreRefusedWithTheirReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // The reasons are fragments: "passed must be 0 to" stops before the upper limit, so the limit
  // can change without touching the table. Some numbers sit on edges: 1e30 has no fraction but is
  // written as a floating-point number, so it counts as not whole; 18446744073709551615 is 2^64 -
  // 1, an integer that is too large; 4294967296 is 2^32, one more than 32 bits hold. Descriptors 0
  // to 2 are the standard streams, so logFd starts at 3.
  const std::vector<Case> cases = {
      {R"({"nextLine": 1})", "key 'passed' not found"},
      {"[1, 2]", "not a JSON object"},
      {"{nextLine", "parse error"},
      {Resume(R"("logFile": "/home/player/keep.txt")"), "unknown field \"logFile\""},
      {R"({"nextLine": 4, "passed": -1, "failed": 0, "prefMarks": {}, "adMarks": {}, "adRequestsBefore": {}})",
       "passed must be 0 to"},
      {R"({"nextLine": 4, "passed": 0, "failed": -3, "prefMarks": {}, "adMarks": {}, "adRequestsBefore": {}})",
       "failed must be 0 to"},
      {R"({"nextLine": -2, "passed": 0, "failed": 0, "prefMarks": {}, "adMarks": {}, "adRequestsBefore": {}})",
       "nextLine must be 0 to"},
      {R"({"nextLine": 1.5, "passed": 0, "failed": 0, "prefMarks": {}, "adMarks": {}, "adRequestsBefore": {}})",
       "nextLine is not a whole number"},
      {R"({"nextLine": 1, "passed": 1e30, "failed": 0, "prefMarks": {}, "adMarks": {}, "adRequestsBefore": {}})",
       "passed is not a whole number"},
      {R"({"nextLine": 1, "passed": 18446744073709551615, "failed": 0, "prefMarks": {}, "adMarks": {},
           "adRequestsBefore": {}})",
       "passed is out of range"},
      {R"({"nextLine": 1, "passed": 0, "failed": 0, "prefMarks": {"K": 4294967296}, "adMarks": {},
           "adRequestsBefore": {}})",
       "prefMarks \"K\" is out of range"},
      {R"({"nextLine": 1, "passed": 0, "failed": 0, "prefMarks": {}, "adMarks": {"banner": -1},
           "adRequestsBefore": {}})",
       "adMarks \"banner\" must be 0 to"},
      {Resume(R"("logFd": 0)"), "logFd must be 3 to"},
      {Resume(R"("ramMb": 0)"), "ramMb must be 1 to"},
      {Resume(R"("clock": "noon")"), "clock is not a number"},
      {Resume(R"("online": 1)"), "online is not true or false"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by the one before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(DecodeResumePoint(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  // The same base text with two acceptable extra fields decodes, which shows that the refusals
  // above come from the fields they name and not from kGood.
  const auto good = DecodeResumePoint(Resume(R"("logFd": 7, "ramMb": 512)"), &error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->logFd, 7);
  EXPECT_EQ(good->memory.prefMarks.at("Bus_Coins"), -50);
}

// A resume text naming a file of the player's is a usage error, and the file is left alone.
TEST(RelaunchChannelTest, AResumeTextNamingAFileNeitherReadsNorRemovesIt) {
  engine::Log::SetEcho(false);
  const testsupport::TempDir tmp("resume");
  const std::filesystem::path victim = tmp / "keep.txt";
  std::ofstream(victim) << "the player's own file";
  Options options;
  options.headless = true;
  options.dataDir = (tmp / "data").string();
  // The path is pasted into the JSON unescaped, so it must hold no quote or backslash.
  options.resume = Resume(R"("logFile": ")" + victim.string() + "\"");
  testing::internal::CaptureStderr();
  Runner runner(options);
  // The refusal comes from Prepare, so a bad resume text stops the program before Run is reached.
  EXPECT_EQ(runner.Prepare(), kExitUsage);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("--resume: unknown field \"logFile\""),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(victim));
}

TEST(RelaunchChannelTest, LogLinesCrossThroughASealedMemfdThatIsClosedOnceRead) {
  engine::Log::SetEcho(false);
  // It has to exist before the Info call, because that line is expected in the handed-over log.
  engine::LogHistory history;  // this process's lines, as the runner keeps them
  engine::Log::Info("this process: scene 1");
  // The quotes in the second line check that the text survives being encoded and read back.
  const int fd = HandOverRunLog({"earlier: line one", "earlier: \"quoted\" line"});
  // Matches the decoder's rule for logFd, which refuses anything below 3.
  ASSERT_GE(fd, 3);
  // exec closes descriptors that carry this flag, so it has to be cleared before the relaunch.
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "the new process image must inherit it";
  // With a write seal the kernel fails the call; without one it would return 1, the byte written.
  EXPECT_EQ(::write(fd, "x", 1), -1) << "sealed: nobody appends to it";
  const std::vector<std::string> lines = TakeOverRunLog(fd);
  // The order matters: the lines from earlier processes come first, then the ones this process
  // logged.
  EXPECT_EQ(lines, (std::vector<std::string>{"earlier: line one", "earlier: \"quoted\" line",
                                             "this process: scene 1"}));
  // fcntl gives -1 for a descriptor that is no longer open.
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the receiver closes it";
}

// Descriptors that are not a handed-over log: nothing is read, and each is left open for its owner.
TEST(RelaunchChannelTest, AnyOtherDescriptorIsIgnoredAndLeftOpen) {
  engine::Log::SetEcho(false);
  const testsupport::TempDir tmp("channel");
  const std::string file = (tmp / "plain.json").string();
  // The text is a well-formed JSON array of strings, yet its line must not come back as log
  // history.
  std::ofstream(file) << R"(["forged line"])";
  const int plain = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  int pipeFds[2];
  ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
  engine::LogHistory history;
  // A regular file, a pipe and a number this test never opened. Reading from the empty pipe would
  // block while its write end is open, so it has to be turned away before any read.
  for (const int fd : {plain, pipeFds[0], 1000}) {
    history.Mark();
    EXPECT_TRUE(TakeOverRunLog(fd).empty()) << fd;
    EXPECT_TRUE(history.Contains("is not the log an earlier process handed over")) << fd;
  }
  // Checked before the closes below: had the call closed a descriptor it does not own, fcntl would
  // return -1 here.
  EXPECT_NE(::fcntl(plain, F_GETFD), -1);
  EXPECT_NE(::fcntl(pipeFds[0], F_GETFD), -1);
  ::close(plain);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(RelaunchChannelTest, StaleLogFilesOfEarlierVersionsAreCleanedAtStart) {
  engine::Log::SetEcho(false);
  const testsupport::TempDir tmp("stale-logs");
  namespace fs = std::filesystem;
  // The time is set back after the write, because writing sets it to now. The temporary stream is
  // closed at the end of its own statement, so nothing is written later.
  const auto make = [&tmp](const std::string& name, std::chrono::hours age) {
    std::ofstream(tmp / name) << "[]";
    fs::last_write_time(tmp / name, fs::file_time_type::clock::now() - age);
  };
  make("busline-run-log-aB3xYz", std::chrono::hours(5));  // left by a kill long ago
  make("busline-run-log-Qw8rTy", std::chrono::hours(0));  // may still be on its way
  // Old enough, but its ending has ten characters where mkstemp fills in six, so the name does not
  // fit.
  make("busline-run-log-notmkstemp", std::chrono::hours(5));
  make("other-file", std::chrono::hours(5));
  // The name fits and the age is set to five hours, so being a directory is what must spare it.
  fs::create_directory(tmp / "busline-run-log-dir123");
  fs::last_write_time(tmp / "busline-run-log-dir123",
                      fs::file_time_type::clock::now() - std::chrono::hours(5));
  // The result counts the files removed: of the five entries just one has a fitting name, enough
  // age and is a plain file.
  EXPECT_EQ(RemoveStaleRunLogFiles(tmp.Path()), 1);
  EXPECT_FALSE(fs::exists(tmp / "busline-run-log-aB3xYz"));
  for (const char* kept :
       {"busline-run-log-Qw8rTy", "busline-run-log-notmkstemp", "other-file", "busline-run-log-dir123"})
    EXPECT_TRUE(fs::exists(tmp / kept)) << kept;
}

}  // namespace
