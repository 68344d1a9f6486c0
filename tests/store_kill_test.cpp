// The store under SIGKILL: a child process writes and flushes in a loop and is killed at a random
// moment, again and again on the same data directory. After every kill the file passes SQLite's full
// integrity check and holds every value the child saw flushed, each flush whole or not at all.
//
// BUSLINE_KILL_CYCLES sets the number of kills (50 by default; tools/store-kill.sh runs 1,000) and
// BUSLINE_KILL_SEED the random moments (printed, so a failing run can be had again).

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

constexpr int kSpreadKeys = 40;  // every flush also rewrites one of these, so the file keeps growing

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string TextFor(std::int32_t n) {
  return fmt::format("value {} {}", n, std::string(static_cast<std::size_t>(n % 97), 'x'));
}

// The child: counts on from what the store holds, one flush per step, and reports each flushed count.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int report) {
  engine::Log::SetEcho(false);
  Store store(dir);
  for (std::int32_t n = store.GetInt("Counter") + 1;; ++n) {
    store.SetInt("Counter", n);
    store.SetString("Text", TextFor(n));
    store.SetInt(fmt::format("Spread{}", n % kSpreadKeys), n);
    if (!store.Flush()) ::_exit(3);
    const std::int64_t flushed = n;
    if (::write(report, &flushed, sizeof flushed) != sizeof flushed) ::_exit(4);
  }
}

// The last count the child reported before it died (0 when it flushed nothing).
std::int64_t LastReported(int report) {
  std::int64_t last = 0, value = 0;
  while (::read(report, &value, sizeof value) == sizeof value) last = value;
  return last;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);  // closed before the next fork: no connection is carried into a child
  return result;
}

TEST(StoreKillTest, EveryFlushedValueSurvivesSigkillAtRandomMoments) {
  engine::Log::SetEcho(false);
  const testsupport::TempDir tmp("store-kill");
  const fs::path dir = tmp / "data";
  const std::uint64_t cycles = EnvNumber("BUSLINE_KILL_CYCLES", 50);
  const std::uint64_t seed = EnvNumber("BUSLINE_KILL_SEED", std::random_device{}());
  SCOPED_TRACE(fmt::format("BUSLINE_KILL_SEED={} BUSLINE_KILL_CYCLES={}", seed, cycles));
  std::mt19937_64 random(seed);
  // From the fork: the child's open, its first flushes, or any later moment of its loop.
  std::uniform_int_distribution<int> delayMicros(0, 25000);
  const std::size_t errorsBefore = engine::Log::ErrorCount();

  std::int64_t flushedSoFar = 0;
  int killedWhileFlushing = 0;
  for (std::uint64_t cycle = 0; cycle < cycles; ++cycle) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      WriteUntilKilled(dir, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "cycle " << cycle << ": the child ended by itself, status "
                                     << WEXITSTATUS(status) << " (3: a flush failed)";
    const std::int64_t reported = LastReported(pipeFds[0]);
    ::close(pipeFds[0]);
    if (reported > 0) flushedSoFar = reported;
    if (!fs::exists(dir / "prefs.db")) continue;  // killed before the file was made

    ASSERT_EQ(IntegrityCheck(dir / "prefs.db"), "ok") << "cycle " << cycle;
    Store store(dir);
    const std::int32_t counter = store.GetInt("Counter");
    // The flush in flight at the kill may have committed too, whole.
    ASSERT_GE(counter, flushedSoFar) << "cycle " << cycle << ": a flushed value was lost";
    ASSERT_LE(counter, flushedSoFar + 1) << "cycle " << cycle;
    killedWhileFlushing += counter > flushedSoFar ? 1 : 0;
    flushedSoFar = counter;
    ASSERT_EQ(store.GetString("Text"), counter > 0 ? TextFor(counter) : "") << "cycle " << cycle;
    for (std::int32_t n = std::max(1, counter - kSpreadKeys + 1); n <= counter; ++n)
      ASSERT_EQ(store.GetInt(fmt::format("Spread{}", n % kSpreadKeys)), n) << "cycle " << cycle;
  }
  EXPECT_GT(flushedSoFar, 0) << "no kill came after a flush: the moments are too early to test anything";
  EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore) << "a reopened store reported a damaged or foreign file";
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  std::cout << fmt::format("{} kills, {} flushes survived, {} kills landed between a commit and its report\n",
                           cycles, flushedSoFar, killedWhileFlushing);
}

}  // namespace
