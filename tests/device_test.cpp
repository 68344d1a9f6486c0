// Device facilities: which web addresses are opened and how, memory size, quitting.

#include "engine/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "support/TempDir.h"

namespace {

using engine::Device;
using engine::DeviceDef;
using engine::Log;
namespace fs = std::filesystem;

// Checks the device facilities against the log: a refused or failed request must show up both in
// the return value and as an error line. The fixture notes the error count before each test, and
// tests compare against that count because the log's total is shared and keeps growing. Most tests
// use a Device that launches nothing. The window tests turn headless off and control PATH, so that
// opening an address starts a small recording script or finds no opener at all.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    errorsBefore_ = Log::ErrorCount();
  }
  std::size_t NewErrors() const { return Log::ErrorCount() - errorsBefore_; }
  std::size_t errorsBefore_ = 0;
  engine::LogHistory log_;  // this test's log lines
};

// An address passes when its scheme is http or https in either letter case, something follows the
// "://", and no control character occurs. Spaces and shell characters are accepted, since they are
// legal input here and must reach the opener unchanged.
TEST_F(DeviceTest, OnlyWebAddressesWithoutControlCharactersAreOpened) {
  struct Case {
    // A std::string with an explicit length can carry a NUL in the middle: the last case is 19
    // characters, the NUL and 4 more, 24 in all. A plain C string would end at the NUL and look
    // like an accepted address.
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/privacy?lang=en&x=1", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"hTtP://example.com/a b", true},
      {"https://example.com/$(id);`id`|x", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"market://details?id=org.busline.game", false},
      {"", false},
      {"http://", false},
      {"http:/example.com", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"-https://example.com", false},
      {"https://example.com\n--new-window", false},
      {"https://example.com\r", false},
      {"https://exa\tmple.com", false},
      {"https://example.com\x7f", false},
      {std::string("https://example.com\0evil", 24), false},
  };
  for (const Case& c : cases) {
    // A new Device for each case, so that a refused address finds LastOpenedUrl empty rather than
    // holding an earlier accepted one.
    Device device;
    Log::MarkHistory();
    const std::size_t errors = Log::ErrorCount();
    EXPECT_EQ(device.OpenUrl(c.url), c.accepted) << c.url;
    if (c.accepted) {
      EXPECT_EQ(device.LastOpenedUrl(), c.url);
      EXPECT_TRUE(Log::HistoryContains("open url: " + c.url)) << c.url;
      EXPECT_EQ(Log::ErrorCount(), errors) << c.url;
    } else {
      EXPECT_EQ(device.LastOpenedUrl(), "") << c.url;
      // A refusal logs exactly one error.
      EXPECT_EQ(Log::ErrorCount(), errors + 1) << c.url;
      EXPECT_TRUE(Log::HistoryContains("open url: refused")) << c.url;
    }
  }
}

TEST_F(DeviceTest, RefusedAddressIsLoggedWithoutItsControlCharacters) {
  Device device;
  EXPECT_FALSE(device.OpenUrl("javascript:x\nerror: forged line"));
  // The line feed is written as \x0a, so the text after it cannot appear as a log line of its own.
  EXPECT_TRUE(Log::HistoryContains("javascript:x\\x0aerror: forged line"));
}

// Children of this process that have exited but were never reaped.
int ZombieChildren() {
  // Looks through /proc for processes in state Z whose parent is this process.
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries that are not processes have no readable stat line, and a process may end between the
    // listing and the read; both are skipped.
    if (!stat || !std::getline(stat, line)) continue;
    // The command name stands in parentheses and may itself contain spaces or a closing
    // parenthesis, so the fields are read after the last one. From "42 (sh) Z 7" the state is Z
    // and the parent 7.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (state == 'Z' && parent == ::getpid()) ++zombies;
  }
  return zombies;
}

// A stand-in xdg-open on PATH records its arguments: the address arrives as one argument, untouched by
// any shell.
class WindowOpenTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", tmp_.Path().c_str(), 1);  // no xdg-open until a test installs its own
  }
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

  // Puts the temporary directory in front of the old PATH and writes an executable script there,
  // which prints each argument in brackets on its own line.
  void InstallOpener() {
    ::setenv("PATH", (tmp_.Path().string() + ":" + oldPath_).c_str(),
             1);  // ours first, then the tools it uses
    const fs::path opener = tmp_ / "xdg-open";
    // The script writes to a .part file and renames it when done, so once the record exists it is
    // complete and a waiting test can read it at once.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \""
                          << Record().string() << ".part\"\nmv \"" << Record().string() << ".part\" \""
                          << Record().string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
  }
  fs::path Record() const { return tmp_ / "args.txt"; }

  testsupport::TempDir tmp_{"device"};
  std::string oldPath_;
};

TEST_F(WindowOpenTest, SpawnsXdgOpenWithTheAddressAsOneArgument) {
  InstallOpener();
  DeviceDef def;
  // A headless Device would not launch the opener.
  def.headless = false;
  Device device(def);
  // A shell that expanded this address would run the touch commands, or split it at the spaces and
  // quotes.
  const std::string url = "https://example.com/?q=$(touch pwned)&x=`touch pwned2`;touch pwned3 'a b'";
  ASSERT_TRUE(device.OpenUrl(url));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // OpenUrl does not wait for the opener to finish, so the record is polled for, up to 10 seconds.
  while (!fs::exists(Record()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(Record()));
  std::ifstream in(Record());
  const std::string recorded((std::istreambuf_iterator<char>(in)), {});
  // One bracketed line means one argument, with each character as given.
  EXPECT_EQ(recorded, "[" + url + "]\n");
  for (const char* file : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(tmp_ / file));
  // The touch commands use relative names, so a file they made would land in the working
  // directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_EQ(NewErrors(), 0u);
  // The finished opener is reaped in the background: no zombie stays behind.
  const auto reapDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ZombieChildren() > 0 && std::chrono::steady_clock::now() < reapDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ZombieChildren(), 0);
}

// SetUp has left only the empty temporary directory on PATH, so the lookup of xdg-open fails;
// OpenUrl returns false and logs one error.
TEST_F(WindowOpenTest, MissingOpenerIsAnErrorNotACrash) {
  DeviceDef def;
  def.headless = false;
  Device device(def);
  EXPECT_FALSE(device.OpenUrl("https://example.com"));
  EXPECT_EQ(NewErrors(), 1u);
  EXPECT_TRUE(Log::HistoryContains("cannot start xdg-open"));
}

TEST_F(DeviceTest, MemoryComesFromTheDefinitionOrTheMachine) {
  const int machine = Device::ReadMachineMemoryMb();
  EXPECT_GT(machine, 0);
  // With no memory size in the definition, the Device reports the machine's own; a size in the
  // definition replaces it, and a later setter call replaces that.
  EXPECT_EQ(Device().SystemMemoryMb(), machine);
  DeviceDef def;
  def.systemMemoryMb = 2048;
  Device device(def);
  EXPECT_EQ(device.SystemMemoryMb(), 2048);
  device.SetSystemMemoryMb(512);
  EXPECT_EQ(device.SystemMemoryMb(), 512);
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(DeviceTest, QuitSetsTheFlagAndRunsTheHandler) {
  Device device;
  int calls = 0;
  device.SetQuitHandler([&] { ++calls; });
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_EQ(calls, 1);
  Device bare;  // no handler: still no crash
  bare.Quit();
  EXPECT_TRUE(bare.QuitRequested());
}

TEST_F(DeviceTest, KeepsTheDefinitionsReachabilityAndPackage) {
  DeviceDef def;
  def.reachability = engine::NetworkReachability::NotReachable;
  Device device(def);
  EXPECT_EQ(device.Reachability(), engine::NetworkReachability::NotReachable);
  device.SetReachability(engine::NetworkReachability::ViaCarrier);
  EXPECT_EQ(device.Reachability(), engine::NetworkReachability::ViaCarrier);
  // The definition above leaves the package unset, so this is its default value.
  EXPECT_EQ(device.PackageId(), "org.busline.game");
  device.SetKeepScreenAwake(true);
  EXPECT_TRUE(device.KeepScreenAwake());
}

}  // namespace
