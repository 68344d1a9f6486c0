// The persistent store: pending values against the file, crashes, corrupt files, key families, types,
// file modes, failed writes and keys that look like SQL.

#include "engine/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <random>
#include <regex>
#include <vector>

#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::Store;
using engine::StoreValue;
namespace fs = std::filesystem;

// Leaves opening the store to each test, so that a test can first put any file it likes in the
// data directory. Every test gets its own temporary directory.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The error count belongs to the whole process, so tests compare against this starting value
    // instead of zero.
    errorsBefore_ = Log::ErrorCount();
  }
  std::size_t NewErrors() const { return Log::ErrorCount() - errorsBefore_; }
  fs::path StoreFile() const { return dir_ / "prefs.db"; }

  engine::LogHistory log_;  // this test's log lines
  testsupport::TempDir tmp_{"store"};
  // Must be declared after tmp_, from which it is initialised. The directory does not exist yet;
  // opening a store creates it.
  fs::path dir_ = tmp_ / "data";
  std::size_t errorsBefore_ = 0;
};

// Masks off the file type and keeps the permission bits: a regular file's 0100600 becomes 0600. It
// follows links, as stat does.
unsigned Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Gives an empty string when the file cannot be opened, so callers that need content must check
// for it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files in dir whose names look like "prefs.db.corrupt-YYYYMMDD-HHMMSS<suffix>".
std::vector<fs::path> AsideFiles(const fs::path& dir, const std::string& suffix = "") {
  // The suffix is used as regular expression text. The whole name has to match, so without a
  // suffix a side file ending in -wal is not counted.
  const std::regex pattern("prefs\\.db\\.corrupt-[0-9]{8}-[0-9]{6}" + suffix);
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
  return found;
}

// Reads see pending values first, while ReadOnDisk shows what the file holds. The two differ from
// a Set until the next Flush.
TEST_F(StoreTest, ValuesAreLiveAtOnceAndReachTheFileOnlyWithFlush) {
  Store store(dir_);
  store.SetInt("Bus_Coins", 1100);
  store.SetString("User_Name", "Ada");
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1100);
  EXPECT_EQ(store.GetString("User_Name"), "Ada");
  EXPECT_TRUE(store.HasKey("User_Name"));
  EXPECT_EQ(store.PendingCount(), 2u);
  EXPECT_FALSE(store.ReadOnDisk("Bus_Coins"));
  EXPECT_FALSE(store.ReadOnDisk("User_Name"));

  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(1100));
  EXPECT_EQ(store.ReadOnDisk("User_Name"), StoreValue(std::string("Ada")));

  store.SetInt("Bus_Coins", 1130);  // a checkpoint award: no flush
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1130);
  // The pending 1130 hides the flushed 1100 from GetInt but not from ReadOnDisk.
  EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(1100));
  EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(StoreTest, AbsentKeysReadAsTheDefault) {
  Store store(dir_);
  EXPECT_FALSE(store.HasKey("Bus_Coins"));
  EXPECT_EQ(store.GetInt("Bus_Coins"), 0);
  // The caller's default wins over the built-in 0, negative numbers included.
  EXPECT_EQ(store.GetInt("Bus_Coins", -7), -7);
  EXPECT_EQ(store.GetString("User_Name"), "");
  EXPECT_EQ(store.GetString("User_Name", "none"), "none");
  EXPECT_FALSE(store.ReadOnDisk("Bus_Coins"));
}

TEST_F(StoreTest, ReopenKeepsFlushedValuesAndTheirTypes) {
  {
    // The inner scope closes this store, so the one below can get its values only from the file.
    Store store(dir_);
    store.SetInt("Bus_Coins", -50);  // the balance may go below zero
    // Both ends of the 32-bit range must come back without being cut or changing sign.
    store.SetInt("Max", INT32_MAX);
    store.SetInt("Min", INT32_MIN);
    store.SetString("DailyRewardLastClaim", "2026-12-23T10:00:00");
    store.SetString("Empty", "");
    ASSERT_TRUE(store.Flush());
  }
  Store store(dir_);
  EXPECT_EQ(store.GetInt("Bus_Coins"), -50);
  EXPECT_EQ(store.GetInt("Max"), INT32_MAX);
  EXPECT_EQ(store.GetInt("Min"), INT32_MIN);
  EXPECT_EQ(store.GetString("DailyRewardLastClaim"), "2026-12-23T10:00:00");
  // An empty string is a value, not an absence: the key exists and the default "x" is not used.
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Empty", "x"), "");
  // Loading values from the file must not mark them as changed.
  EXPECT_EQ(store.PendingCount(), 0u);
}

// The destructor does not flush: the coins fall back from 1130 to the flushed 1100, and the unlock
// key was never written at all.
TEST_F(StoreTest, DestroyingWithoutFlushLosesOnlyWhatWasNeverFlushed) {
  {
    Store store(dir_);
    store.SetInt("Bus_Coins", 1100);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Bus_Coins", 1130);
    store.SetInt("UnlockLevel_City2", 1);
  }
  Store store(dir_);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1100);
  EXPECT_FALSE(store.HasKey("UnlockLevel_City2"));
}

// Unlike the test above, no destructor runs here, so the file has to be complete from the moment
// Flush returns.
TEST_F(StoreTest, KilledProcessLosesOnlyWhatWasNeverFlushed) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens its own connection (none is carried across the fork) and dies mid-run.
    Store store(dir_);
    store.SetInt("Bus_Coins", 1100);
    store.SetString("User_Name", "Ada");
    // _exit ends the child without running the test program's own clean-up or the remaining tests
    // a second time.
    if (!store.Flush()) ::_exit(3);
    store.SetInt("Bus_Coins", 2300);
    store.SetInt("Vehicle_No1", 1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // True only if a signal ended the child. A failed flush would show here as exit status 3.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);

  Store store(dir_);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1100);
  EXPECT_EQ(store.GetString("User_Name"), "Ada");
  EXPECT_FALSE(store.HasKey("Vehicle_No1"));
  EXPECT_EQ(NewErrors(), 0u);
}

// Keys match exactly, never by prefix. Vehicle_No holds the selection, while Vehicle_No0 and
// Vehicle0 are separate entries that merely share its beginning.
TEST_F(StoreTest, SelectionKeyAndOwnershipKeysAreDistinct) {
  {
    Store store(dir_);
    store.SetInt("Vehicle_No", 0);
    EXPECT_FALSE(store.HasKey("Vehicle_No0"));
    EXPECT_EQ(store.GetInt("Vehicle_No0"), 0);
    // Built the way a numbered key is, by appending the index: "Vehicle_No" + "0".
    store.SetInt("Vehicle_No" + std::to_string(0), 1);
    store.SetInt("Vehicle_No", 3);
    store.SetInt("Vehicle0", 1);
    ASSERT_TRUE(store.Flush());
  }
  Store store(dir_);
  EXPECT_EQ(store.GetInt("Vehicle_No"), 3);
  EXPECT_EQ(store.GetInt("Vehicle_No0"), 1);
  EXPECT_EQ(store.GetInt("Vehicle0"), 1);
  EXPECT_FALSE(store.HasKey("Vehicle_No00"));
  EXPECT_FALSE(store.HasKey("Vehicle"));
}

// A key holds one value of one type. Setting the other type drops the old value, both while
// pending and once flushed.
TEST_F(StoreTest, SettingTheOtherTypeReplacesTheValue) {
  {
    Store store(dir_);
    store.SetString("Gender", "Male");
    store.SetInt("Gender", 1);
    EXPECT_EQ(store.GetInt("Gender"), 1);
    // Reading with the wrong type gives the default; the integer 1 is not converted to "1".
    EXPECT_EQ(store.GetString("Gender", "dflt"), "dflt");
    store.SetInt("Avatar_Pic", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.ReadOnDisk("Gender"), StoreValue(1));
    store.SetString("Avatar_Pic", "two");  // replaces the flushed integer
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.ReadOnDisk("Avatar_Pic"), StoreValue(std::string("two")));
  }
  Store store(dir_);
  EXPECT_EQ(store.GetInt("Gender", -1), 1);
  EXPECT_EQ(store.GetString("Gender", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("Avatar_Pic", -1), -1);
  EXPECT_EQ(store.GetString("Avatar_Pic"), "two");
}

TEST_F(StoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
  // Quotes, comment marks, LIKE wildcards, a parameter marker, the empty key and a key with a zero
  // byte. The explicit length 10 keeps the part after that byte: 3 + 1 + 6 characters.
  const std::vector<std::string> keys = {"x'); DROP TABLE prefs; --",
                                         "Robert\"; DELETE FROM prefs WHERE 1=1; --",
                                         "%",
                                         "_",
                                         "a%",
                                         "",
                                         "key with\nnewline",
                                         std::string("nul\0inside", 10),
                                         "?1",
                                         "'"};
  {
    Store store(dir_);
    // Every value is derived from its key, so two keys that got mixed up would show: "%" holds "%'
    // OR '1'='1".
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[i] + "' OR '1'='1");
    store.SetInt("Bus_Coins", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.ReadOnDisk("%"), StoreValue(std::string("%' OR '1'='1")));
    // With LIKE in place of equality, this would find Bus_Coins.
    EXPECT_FALSE(store.ReadOnDisk("Bus_Coin%"));
    // A key cut off at its zero byte would be found under "nul".
    EXPECT_FALSE(store.ReadOnDisk("nul"));
  }
  Store store(dir_);
  for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), key + "' OR '1'='1") << key;
  EXPECT_EQ(store.GetInt("Bus_Coins"), 5);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(StoreTest, FilesArePrivateWhateverTheUmask) {
  // With an empty umask nothing is masked out, so the modes below are the ones the store itself
  // asks for. The umask is process-wide and has to be put back at the end.
  const mode_t old = ::umask(0);
  {
    Store store(dir_);
    store.SetInt("Bus_Coins", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Mode(dir_), 0700u);
    EXPECT_EQ(Mode(StoreFile()), 0600u);
    // Checked while the store is open, because SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    ASSERT_TRUE(fs::exists(dir_ / "prefs.db-wal"));
    EXPECT_EQ(Mode(dir_ / "prefs.db-wal"), 0600u);
    ASSERT_TRUE(fs::exists(dir_ / "prefs.db-shm"));
    EXPECT_EQ(Mode(dir_ / "prefs.db-shm"), 0600u);
  }
  ::umask(old);
}

TEST_F(StoreTest, ExistingWiderFileIsNarrowedToOwnerOnly) {
  {
    Store store(dir_);
    store.SetInt("Bus_Coins", 1);
    ASSERT_TRUE(store.Flush());
  }
  ASSERT_EQ(::chmod(StoreFile().c_str(), 0644), 0);
  Store store(dir_);
  // Opening alone narrows the mode; no flush is needed.
  EXPECT_EQ(Mode(StoreFile()), 0600u);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1);
}

// Files that are no store: each is moved aside with a time-stamped name, logged once, and replaced.
struct BadFile {
  // Doubles as the test name's suffix, so it may hold only letters, digits and underscores.
  const char* label;
  void (*make)(const fs::path& file);
  // GoogleTest finds this by argument lookup and prints the label instead of the struct's raw
  // bytes.
  friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.label; }
};

// The fixed seed gives the same 8192 bytes on each run. The side file is there to show that it
// moves along with the main file.
void MakeRandomBytes(const fs::path& file) {
  std::mt19937 bytes(7);
  std::string data(8192, '\0');
  for (char& c : data) c = static_cast<char>(bytes());
  WriteFile(file, data);
  WriteFile(file.string() + "-wal", "junk write-ahead log");
}

void MakeTextFile(const fs::path& file) {
  WriteFile(file, "Bus_Coins=1100\nUser_Name=Ada\n");
}

// A valid SQLite database, so opening it succeeds and only a look at its tables can tell that it
// is not a store.
void MakeForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(
                db, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1,'a');",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// The table has the right name but other columns, so checking the name alone would accept it.
void MakeForeignTableNamedLikeOurs(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(k TEXT, v BLOB);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A real store whose inner pages were overwritten: the header is fine, the damage shows only on reading.
void MakeDamagedStore(const fs::path& file) {
  {
    // Store takes the directory, not the file. The 400 values of 100 bytes come to at least 40,000
    // bytes, well over the 16,384 required below.
    Store store(file.parent_path());
    for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(store.Flush());
  }
  // Read after the scope has closed the store, when SQLite has moved the write-ahead log into the
  // main file.
  std::string data = ReadFile(file);
  ASSERT_GT(data.size(), 4096u * 4);
  // With 4096-byte pages, this leaves page 1 and its header alone and changes every seventh byte
  // from offset 4112 up to the end of page 3.
  for (std::size_t i = 4096 + 16; i < 4096 * 3; i += 7) data[i] = static_cast<char>(i * 31);
  WriteFile(file, data);
}

// A real store of ours with one statement run on it afterwards (another program, or a hostile file).
void AlterStore(const fs::path& file, const char* sql) {
  {
    Store store(file.parent_path());
    store.SetInt("Bus_Coins", 1100);
    ASSERT_TRUE(store.Flush());
  }
  // The store above is closed by now, so the statement runs on a finished file through a
  // connection of its own.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Each of these would let every flush vanish (or change what is kept) while it reports success; the
// triggers' names pass for the key index's under a loose pattern.
void MakeTriggerSwallowingWrites(const fs::path& file) {
  // RAISE(IGNORE) in a BEFORE trigger drops the row without an error, so the insert or update
  // still reports success. In a LIKE pattern an underscore matches any character, X included.
  AlterStore(
      file,
      "CREATE TRIGGER sqliteXautoindexXprefs_1 BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END;"
      "CREATE TRIGGER sqliteXautoindexXprefs_2 BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END;");
}
void MakeTriggerOnDelete(const fs::path& file) {
  AlterStore(file,
             "CREATE TABLE log(k); CREATE TRIGGER t AFTER DELETE ON prefs BEGIN INSERT INTO log "
             "VALUES(old.key); END;");
}
// Changes no value, but it is still an object the store did not create, which is enough to refuse
// the file.
void MakeExtraIndex(const fs::path& file) {
  AlterStore(file, "CREATE INDEX by_value ON prefs(ival);");
}
void MakeView(const fs::path& file) {
  AlterStore(file, "CREATE VIEW everything AS SELECT * FROM prefs;");
}
// With writable_schema on, the table's stored definition can be edited in place. The table keeps
// its name and columns, and the row with 1100 stays although it breaks the new check, so only the
// definition's text gives it away.
void MakeTableWithCheck(const fs::path& file) {
  AlterStore(file,
             "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY "
             "KEY NOT NULL, type TEXT NOT NULL, ival INTEGER CHECK(ival < 100), sval TEXT)' WHERE name = "
             "'prefs';");
}

// Takes the fixture's members from StoreTest and GetParam from GoogleTest's parameter interface.
class StoreBadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFileTest, IsMovedAsideLoggedOnceAndReplacedByAnEmptyStore) {
  // The makers write straight into the directory, before any store has had the chance to create
  // it.
  fs::create_directories(dir_);
  GetParam().make(StoreFile());
  const std::string original = ReadFile(StoreFile());
  // Some makers open a store themselves, so the log mark and the error count are taken after they
  // finish.
  Log::MarkHistory();
  errorsBefore_ = Log::ErrorCount();
  {
    Store store(dir_);
    EXPECT_EQ(NewErrors(), 1u);
    EXPECT_EQ(Log::CountSinceMark("is not a usable store"), 1u);
    EXPECT_TRUE(Log::HistoryContains("moved it aside to prefs.db.corrupt-"));
    const std::vector<fs::path> aside = AsideFiles(dir_);
    // Fatal on failure, because the next lines use aside[0].
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE, which keeps kilobytes of binary data out of a failure message.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the file moved aside must be left as it was";
    if (std::string(GetParam().label) == "random_bytes") {
      EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "junk write-ahead log");
    }

    // Some of the bad files did hold Bus_Coins or Key1. Nothing is salvaged from them: the
    // replacement starts empty.
    EXPECT_FALSE(store.HasKey("Bus_Coins"));
    EXPECT_FALSE(store.HasKey("Key1"));
    store.SetInt("Bus_Coins", 30);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(30));
  }
  Store reopened(dir_);
  EXPECT_EQ(reopened.GetInt("Bus_Coins"), 30);
  // Still the one error from the first opening: the replacement is accepted as a store and not
  // moved aside in turn.
  EXPECT_EQ(NewErrors(), 1u);
  EXPECT_EQ(AsideFiles(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreBadFileTest,
                         ::testing::Values(BadFile{"random_bytes", MakeRandomBytes},
                                           BadFile{"text_file", MakeTextFile},
                                           BadFile{"foreign_database", MakeForeignDatabase},
                                           BadFile{"foreign_prefs_table", MakeForeignTableNamedLikeOurs},
                                           BadFile{"damaged_pages", MakeDamagedStore},
                                           BadFile{"trigger_swallowing_writes", MakeTriggerSwallowingWrites},
                                           BadFile{"trigger_on_delete", MakeTriggerOnDelete},
                                           BadFile{"extra_index", MakeExtraIndex}, BadFile{"view", MakeView},
                                           BadFile{"table_with_check", MakeTableWithCheck}),
                         [](const auto& info) { return std::string(info.param.label); });

// Things that are no regular file where the store or its side files belong: nothing blocks (a FIFO
// would wait forever for a writer), nothing is read, moved or written through, one error says why, and
// the values wait in memory.
struct OddFile {
  // Used as the test name's suffix, like the label of BadFile.
  const char* label;
  const char* name;  // prefs.db, prefs.db-wal or prefs.db-shm
  void (*make)(const fs::path& path);
  friend void PrintTo(const OddFile& odd, std::ostream* out) { *out << odd.label; }
};

void MakeFifo(const fs::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}
void MakeDirectory(const fs::path& path) {
  fs::create_directory(path);
}
// Two levels above the path is the test's temporary directory, so the target lies outside the data
// directory. It starts empty, so any byte written through the link would show in its size.
void MakeLinkToElsewhere(const fs::path& path) {
  WriteFile(path.parent_path().parent_path() / "elsewhere", "");
  fs::create_symlink(path.parent_path().parent_path() / "elsewhere", path);
}

class StoreOddFileTest : public StoreTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(StoreOddFileTest, IsRefusedWithoutBlockingAndLeftAsItIs) {
  fs::create_directories(dir_);
  const fs::path odd = dir_ / GetParam().name;
  GetParam().make(odd);
  // symlink_status does not follow links, so a link that was replaced by its target would be
  // noticed.
  const auto before = fs::symlink_status(odd).type();
  // The store is opened in a child, so a store that blocks fails the test instead of hanging it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Checks in the child travel back as exit codes: 3 for a wrong log on opening, 4 for a wrong
  // flush, 0 when all is well. The alarm ends the child by signal if the store blocks for ten
  // seconds.
  if (child == 0) {
    ::alarm(10);
    Log::SetEcho(false);
    // Counted inside the child, since the fork gave it its own copy of the log's state.
    const std::size_t errors = Log::ErrorCount();
    Store store(dir_);
    if (Log::ErrorCount() != errors + 1 || !Log::HistoryContains("not a regular file") ||
        !Log::HistoryContains("left as it is"))
      ::_exit(3);
    // The refused file must not cost the player the value: the flush fails, yet the key stays
    // readable and counted as pending.
    store.SetInt("Bus_Coins", 1100);
    const bool flushed = store.Flush();
    ::_exit(!flushed && store.GetInt("Bus_Coins") == 1100 && store.PendingCount() == 1 ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // False when a signal ended the child, which covers both a crash and the alarm.
  ASSERT_TRUE(WIFEXITED(status)) << "the store blocked or crashed (signal " << WTERMSIG(status) << ")";
  EXPECT_NE(WEXITSTATUS(status), 3) << "opening did not log exactly one error saying what the file is";
  EXPECT_NE(WEXITSTATUS(status), 4) << "a flush did not fail and keep the value pending";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fs::symlink_status(odd).type(), before);
  EXPECT_TRUE(AsideFiles(dir_).empty());
  // The maker's address serves to pick out the two link cases, the only ones with a target to
  // inspect.
  if (GetParam().make == MakeLinkToElsewhere) {
    EXPECT_EQ(fs::file_size(tmp_ / "elsewhere"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StoreOddFileTest,
                         ::testing::Values(OddFile{"fifo", "prefs.db", MakeFifo},
                                           OddFile{"fifo_wal", "prefs.db-wal", MakeFifo},
                                           OddFile{"fifo_journal", "prefs.db-journal", MakeFifo},
                                           OddFile{"directory", "prefs.db", MakeDirectory},
                                           OddFile{"link", "prefs.db", MakeLinkToElsewhere},
                                           OddFile{"link_wal", "prefs.db-wal", MakeLinkToElsewhere}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreTest, RowWithAnUnreadableValueIsSkippedAndLogged) {
  {
    Store store(dir_);
    store.SetInt("Bus_Coins", 7);
    ASSERT_TRUE(store.Flush());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  // Three rows that fit the table but not the store: 1099511627776 is 2 to the power 40, too large
  // for 32 bits, and neither 'float' nor 'x' is a type it knows. Each costs one error.
  ASSERT_EQ(
      sqlite3_exec(db,
                   "INSERT INTO prefs VALUES('Huge', 'int', 1099511627776, NULL);"
                   "INSERT INTO prefs VALUES('Odd', 'float', NULL, NULL);"
                   "INSERT INTO prefs VALUES('Forged' || char(10) || 'error: store: lost', 'x', 1, NULL);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);

  Store store(dir_);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 7);
  EXPECT_FALSE(store.HasKey("Huge"));
  EXPECT_FALSE(store.HasKey("Odd"));
  EXPECT_EQ(NewErrors(), 3u);
  // A key from the file is outside text: its newline cannot start a log line of its own.
  EXPECT_TRUE(Log::HistoryContains("ignoring key \"Forged\\x0aerror: store: lost\""));
  for (const std::string& line : Log::HistoryLines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Bad rows are skipped one by one; they do not make the whole file unusable.
  EXPECT_TRUE(AsideFiles(dir_).empty());
}

TEST_F(StoreTest, UnusableDirectoryKeepsValuesPendingUntilAFlushCanWrite) {
  // A data directory below a regular file can never be created, even by root.
  const fs::path blocker = tmp_ / "blocker";
  // A regular file where a parent directory is needed makes creating the path fail for every user.
  WriteFile(blocker, "not a directory");
  const fs::path dir = blocker / "data";
  Store store(dir);
  EXPECT_GE(NewErrors(), 1u);
  store.SetInt("Bus_Coins", 1100);
  store.SetString("User_Name", "Ada");
  EXPECT_FALSE(store.Flush());
  // A failed flush gives up nothing: both values stay readable and pending.
  EXPECT_EQ(store.PendingCount(), 2u);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 1100);
  EXPECT_TRUE(Log::HistoryContains("they stay pending"));
  EXPECT_FALSE(store.ReadOnDisk("Bus_Coins"));

  fs::remove(blocker);  // the location becomes usable: the next flush opens the file and writes
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.ReadOnDisk("User_Name"), StoreValue(std::string("Ada")));
  // Opened while the first store still is, so it sees what was committed to the file and not the
  // other's memory.
  Store reopened(dir);
  EXPECT_EQ(reopened.GetInt("Bus_Coins"), 1100);
}

TEST_F(StoreTest, ReadOnlyDirectoryKeepsValuesPending) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  {
    Store store(dir_);
    store.SetInt("Bus_Coins", 1100);
    ASSERT_TRUE(store.Flush());
  }
  // Mode 0500 lets files be read but none be created in the directory, and SQLite needs its side
  // files there to write.
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  {
    Store store(dir_);
    EXPECT_EQ(store.GetInt("Bus_Coins"), 1100);  // progress is still shown
    store.SetInt("Bus_Coins", 1130);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.PendingCount(), 1u);
    EXPECT_EQ(store.GetInt("Bus_Coins"), 1130);
    // The same store object recovers: the flush after this one finds the directory writable and
    // saves the pending 1130.
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(1130));
  }
  ::chmod(dir_.c_str(), 0700);
}

// A write that fails half-way (the file-size limit stands in for a full disk): nothing of the
// transaction reaches the file, the values stay pending, and the next flush writes them all.
TEST_F(StoreTest, FailedWriteRollsBackAndKeepsValuesPending) {
  Store store(dir_);
  store.SetInt("Bus_Coins", 1);
  ASSERT_TRUE(store.Flush());

  // Twenty values of 2000 bytes make 40,000 bytes, far more than the 100 bytes of room left below.
  for (int i = 0; i < 20; ++i) store.SetString("Big" + std::to_string(i), std::string(2000, 'x'));
  store.SetInt("Bus_Coins", 2);
  const auto walSize = static_cast<rlim_t>(fs::file_size(dir_ / "prefs.db-wal"));
  const auto dbSize = static_cast<rlim_t>(fs::file_size(StoreFile()));
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ would kill the test process. Once ignored, it lets the write beyond the
  // limit fail with an error the store can handle.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // Measured from the larger of the two files, so neither can grow by even one SQLite page.
  tight.rlim_cur = std::max(walSize, dbSize) + 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  // The result is only kept here and checked later, because the limit covers every file this
  // process writes and should be lifted first.
  const bool flushed = store.Flush();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(flushed);
  // Twenty Big keys and Bus_Coins.
  EXPECT_EQ(store.PendingCount(), 21u);
  EXPECT_TRUE(Log::HistoryContains("they stay pending"));
  EXPECT_EQ(store.GetInt("Bus_Coins"), 2);
  // The file shows the state of the last complete flush, with none of the failed transaction's
  // rows.
  EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(1));
  EXPECT_FALSE(store.ReadOnDisk("Big0"));

  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.ReadOnDisk("Bus_Coins"), StoreValue(2));
  EXPECT_EQ(store.ReadOnDisk("Big19"), StoreValue(std::string(2000, 'x')));
}

// Without a directory there is no file to write, so Flush succeeds and clears the pending count,
// while the values stay readable for as long as the store lives.
TEST_F(StoreTest, DefaultStoreLivesInMemoryOnly) {
  Store store;
  EXPECT_TRUE(store.FilePath().empty());
  store.SetInt("Bus_Coins", 3);
  EXPECT_EQ(store.PendingCount(), 1u);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.GetInt("Bus_Coins"), 3);
  EXPECT_FALSE(store.ReadOnDisk("Bus_Coins"));
  EXPECT_EQ(NewErrors(), 0u);
}

}  // namespace
