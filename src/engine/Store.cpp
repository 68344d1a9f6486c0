#include "engine/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";
// Written into the file header so that a SQLite database of some other program is never taken for ours.
constexpr int kApplicationId = 0x42534C4E;  // "BSLN"
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeText = "text";

// The whole schema of a store file: this table and the index SQLite makes for its primary key. SQLite
// keeps the statement's text as written, so a file of ours shows exactly this text.
constexpr std::string_view kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, ival INTEGER, sval TEXT)";
constexpr std::string_view kKeyIndex = "sqlite_autoindex_prefs_1";
// The statements that give a new, empty file the schema (kApplicationId in decimal).
std::string CreateSchemaSql() {
  return fmt::format("BEGIN IMMEDIATE;{};PRAGMA application_id = 1112755278;COMMIT;", kTableSql);
}
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, ival, sval) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, sval = excluded.sval";
constexpr const char* kSelectOne = "SELECT type, ival, sval FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, ival, sval FROM prefs";

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A file that is not a usable store is moved aside; any other failure (no permission, a full disk, a
// path that cannot be a directory) leaves the file alone, and the values wait in memory for a flush.
// Something that is not a regular file at all (a FIFO, a device, a link) is neither read nor moved:
// reading it could block the game before its first frame, and it is not ours to move.
enum class OpenOutcome { NotAStore, Unavailable, NotARegularFile };

struct OpenError {
  OpenOutcome outcome;
  std::string reason;
};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

OpenError SqliteFailure(sqlite3* db, int rc, std::string_view doing) {
  return {IsCorruption(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unavailable,
          fmt::format("{}: {}", doing, ErrorText(db, rc))};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
              : std::string();
}

// Reads a stored value from three columns (type, ival, sval) starting at firstColumn.
std::optional<StoreValue> DecodeValue(sqlite3_stmt* statement, int firstColumn) {
  const std::string type = ColumnText(statement, firstColumn);
  if (type == kTypeInt && sqlite3_column_type(statement, firstColumn + 1) == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(statement, firstColumn + 1);
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
      return StoreValue(static_cast<std::int32_t>(value));
    return std::nullopt;
  }
  if (type == kTypeText && sqlite3_column_type(statement, firstColumn + 2) == SQLITE_TEXT)
    return StoreValue(ColumnText(statement, firstColumn + 2));
  return std::nullopt;
}

// The first column of the first row of a fixed statement ("" when it yields no row).
struct QueryResult {
  int rc = SQLITE_OK;
  std::string text;
};

QueryResult QueryFirst(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  QueryResult result;
  result.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  if (result.rc != SQLITE_OK) return result;
  const int step = sqlite3_step(statement.get());
  if (step == SQLITE_ROW)
    result.text = ColumnText(statement.get(), 0);
  else if (step != SQLITE_DONE)
    result.rc = step;
  return result;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The store file and its side files are regular files or absent: SQLite would block reading a FIFO,
// read a device forever or write through a link to wherever it points.
std::optional<OpenError> CheckRegularFiles(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string path = file.string() + suffix;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;  // absent (or unreadable: the open says why)
    if (!S_ISREG(st.st_mode))
      return OpenError{OpenOutcome::NotARegularFile,
                       fmt::format("{} is {}, not a regular file", path, FileKindName(st.st_mode))};
  }
  return std::nullopt;
}

// Extended error codes for the log; no schema tricks from a file we did not write; a short wait when
// another process (a second game instance) holds the file.
void SetUpConnection(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 2000);
}

// A read-only, no-locking URI for the file, with every byte outside a safe set percent-encoded.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-')
      uri += c;
    else
      uri += fmt::format("%{:02X}", byte);
  }
  return uri + "?mode=ro&immutable=1";
}

// The data directory is private to the player: created with mode 0700.
std::optional<OpenError> CreatePrivateDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty() || std::filesystem::is_directory(dir, ec)) return std::nullopt;  // "" is the current one
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return OpenError{OpenOutcome::Unavailable,
                     fmt::format("cannot create directory {}: {}", dir.string(), std::strerror(errno))};
  if (!std::filesystem::is_directory(dir, ec))
    return OpenError{OpenOutcome::Unavailable, fmt::format("{} is not a directory", dir.string())};
  return std::nullopt;
}

// The file is created with mode 0600 before SQLite sees it; SQLite gives its -wal and -shm files the
// mode of the database file. Files left by an older run are narrowed to 0600 as well.
// Opening never blocks (O_NONBLOCK: a FIFO put there since the check would otherwise wait for a writer).
std::optional<OpenError> CreatePrivateFile(const std::filesystem::path& file) {
  const auto narrow = [](const std::string& path, int flags) -> std::optional<OpenError> {
    const int fd = ::open(path.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
      if (errno == ENOENT && !(flags & O_CREAT)) return std::nullopt;
      if (errno == ELOOP)
        return OpenError{OpenOutcome::NotARegularFile, fmt::format("{} is a symbolic link", path)};
      return OpenError{OpenOutcome::Unavailable,
                       fmt::format("cannot create {}: {}", path, std::strerror(errno))};
    }
    struct stat st {};
    std::optional<OpenError> error;
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode))
      error = OpenError{OpenOutcome::NotARegularFile,
                        fmt::format("{} is {}, not a regular file", path, FileKindName(st.st_mode))};
    else
      ::fchmod(fd, 0600);
    ::close(fd);
    return error;
  };
  if (auto error = narrow(file.string(), O_CREAT)) return error;
  for (const char* suffix : {"-wal", "-shm"})
    if (auto error = narrow(file.string() + suffix, 0)) return error;
  return std::nullopt;
}

}  // namespace

struct Store::Impl {
  std::filesystem::path file;  // empty for the in-memory store
  Database db;
  bool isEmpty = false;        // the file opened holds no schema yet
  bool triedReadOnly = false;  // a read-only look at an unwritable file was taken
  Statement upsert;
  Statement selectOne;
  std::map<std::string, StoreValue, std::less<>> values;  // everything the game reads
  std::set<std::string, std::less<>> pending;             // keys set since the last good flush

  bool OnDisk() const { return !file.empty(); }
  bool Open();
  std::optional<OpenError> TryOpen();
  std::optional<OpenError> CheckIntegrity();
  std::optional<OpenError> CheckSchema();
  std::optional<OpenError> Configure();
  std::optional<OpenError> CreateSchemaIfEmpty();
  std::optional<OpenError> PrepareStatements();
  std::optional<OpenError> Load();
  std::optional<std::string> MoveAside();
  void Close();
  void LoadReadOnlyOnce();
  std::optional<std::string> WritePending();
  std::optional<std::string> WriteOne(const std::string& key, const StoreValue& value);
  void Rollback();
};

bool Store::Impl::Open() {
  std::optional<OpenError> error = TryOpen();
  if (!error) return true;
  Close();
  if (error->outcome == OpenOutcome::NotARegularFile) {
    Log::Errorf(
        "store: cannot open {}: {}; it is left as it is, and values are kept in memory until a flush "
        "succeeds",
        file.string(), error->reason);
    return false;
  }
  if (error->outcome == OpenOutcome::Unavailable) {
    Log::Errorf("store: cannot open {}: {}; values are kept in memory until a flush succeeds", file.string(),
                error->reason);
    LoadReadOnlyOnce();
    return false;
  }
  const std::optional<std::string> aside = MoveAside();
  if (!aside) return false;
  Log::Errorf("store: {} is not a usable store ({}); moved it aside to {} and started an empty store",
              file.string(), error->reason, *aside);
  // Whatever the game holds in memory is the truth now: the fresh file gets all of it at the next flush.
  for (const auto& [key, value] : values) pending.insert(key);
  error = TryOpen();
  if (!error) return true;
  Close();
  Log::Errorf("store: cannot create a fresh store at {}: {}; values are kept in memory", file.string(),
              error->reason);
  return false;
}

std::optional<OpenError> Store::Impl::TryOpen() {
  isEmpty = false;
  if (auto error = CreatePrivateDirectory(file.parent_path())) return error;
  if (auto error = CheckRegularFiles(file)) return error;
  if (auto error = CreatePrivateFile(file)) return error;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  db.reset(raw);  // SQLite hands out a handle even when the open fails; it must be closed either way
  if (rc != SQLITE_OK) return SqliteFailure(db.get(), rc, "open");
  SetUpConnection(db.get());
  // Everything is checked by reading first, and a rejected file's write-ahead log is neither applied
  // nor deleted on close: a file that is not ours is moved aside exactly as it was.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (auto error = CheckIntegrity()) return error;
  if (auto error = CheckSchema()) return error;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (auto error = Configure()) return error;
  if (auto error = CreateSchemaIfEmpty()) return error;
  if (auto error = PrepareStatements()) return error;
  return Load();
}

std::optional<OpenError> Store::Impl::CheckIntegrity() {
  // Damage deep in the file would otherwise surface only at some later read.
  const QueryResult check = QueryFirst(db.get(), "PRAGMA quick_check");
  if (check.rc != SQLITE_OK) return SqliteFailure(db.get(), check.rc, "integrity check");
  if (check.text != "ok")
    return OpenError{OpenOutcome::NotAStore, fmt::format("integrity check: {}", check.text)};
  return std::nullopt;
}

std::optional<OpenError> Store::Impl::Configure() {
  const QueryResult mode = QueryFirst(db.get(), "PRAGMA journal_mode = WAL");
  if (mode.rc != SQLITE_OK) return SqliteFailure(db.get(), mode.rc, "journal mode");
  if (mode.text != "wal") Log::Errorf("store: {} cannot use WAL (journal mode {})", file.string(), mode.text);
  const QueryResult sync = QueryFirst(db.get(), "PRAGMA synchronous = FULL");
  if (sync.rc != SQLITE_OK) return SqliteFailure(db.get(), sync.rc, "synchronous");
  return std::nullopt;
}

std::optional<OpenError> Store::Impl::CheckSchema() {
  const QueryResult appId = QueryFirst(db.get(), "PRAGMA application_id");
  if (appId.rc != SQLITE_OK) return SqliteFailure(db.get(), appId.rc, "application id");
  const QueryResult objects = QueryFirst(db.get(), "SELECT count(*) FROM sqlite_master");
  if (objects.rc != SQLITE_OK) return SqliteFailure(db.get(), objects.rc, "schema");
  if (appId.text == "0" && objects.text == "0") {  // a new, empty file: the table comes after the pragmas
    isEmpty = true;
    return std::nullopt;
  }
  if (appId.text != std::to_string(kApplicationId))
    return OpenError{OpenOutcome::NotAStore, "a database of another program"};
  // Exactly our table and its key index, nothing else: a trigger on the table could swallow every write
  // (each flush would report success and keep nothing), a view or another table means another program.
  sqlite3_stmt* raw = nullptr;
  int rc =
      sqlite3_prepare_v2(db.get(), "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &raw, nullptr);
  const Statement entries(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db.get(), rc, "schema");
  bool table = false, index = false, other = false;
  while ((rc = sqlite3_step(entries.get())) == SQLITE_ROW) {
    const std::string type = ColumnText(entries.get(), 0), name = ColumnText(entries.get(), 1);
    const std::string owner = ColumnText(entries.get(), 2), sql = ColumnText(entries.get(), 3);
    if (type == "table" && name == "prefs" && sql == kTableSql && !table)
      table = true;
    else if (type == "index" && name == kKeyIndex && owner == "prefs" && sql.empty() && !index)
      index = true;
    else
      other = true;
  }
  if (rc != SQLITE_DONE) return SqliteFailure(db.get(), rc, "schema");
  if (!table || !index || other)
    return OpenError{OpenOutcome::NotAStore, "unexpected tables, triggers or columns"};
  return std::nullopt;
}

std::optional<OpenError> Store::Impl::CreateSchemaIfEmpty() {
  if (!isEmpty) return std::nullopt;
  const int rc = sqlite3_exec(db.get(), CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  Rollback();
  return SqliteFailure(db.get(), rc, "create table");
}

std::optional<OpenError> Store::Impl::PrepareStatements() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  upsert.reset(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db.get(), rc, "prepare");
  raw = nullptr;
  rc = sqlite3_prepare_v3(db.get(), kSelectOne, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  selectOne.reset(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db.get(), rc, "prepare");
  return std::nullopt;
}

std::optional<OpenError> Store::Impl::Load() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db.get(), kSelectAll, -1, &raw, nullptr);
  const Statement all(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db.get(), rc, "read");
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    std::string key = ColumnText(all.get(), 0);
    std::optional<StoreValue> value = DecodeValue(all.get(), 1);
    if (!value) {
      Log::Errorf("store: ignoring key \"{}\" in {}: its value is not a 32-bit integer or a text",
                  Log::Escaped(key), file.string());
      continue;
    }
    // A value set before the file could be opened is newer than the file's.
    values.try_emplace(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return SqliteFailure(db.get(), rc, "read");
  return std::nullopt;
}

std::optional<std::string> Store::Impl::MoveAside() {
  const std::string stamp = LocalTimeStamp();
  std::string aside = fmt::format("{}.corrupt-{}", file.string(), stamp);
  for (int n = 2; PathExists(aside); ++n) aside = fmt::format("{}.corrupt-{}-{}", file.string(), stamp, n);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Errorf("store: {} is not a usable store and cannot be moved aside: {}; values are kept in memory",
                file.string(), ec.message());
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = file.string() + suffix;
    if (!PathExists(side)) continue;
    std::filesystem::rename(side, aside + suffix, ec);
    if (ec) std::filesystem::remove(side, ec);  // a stale side file must not be applied to the fresh store
  }
  return std::filesystem::path(aside).filename().string();
}

// A store that cannot be opened for writing (say, a read-only data directory) still shows the player's
// progress: its values are read through a short read-only connection, closed again before anything else
// opens the file. Writes keep failing, and keep being logged, until the location is writable.
void Store::Impl::LoadReadOnlyOnce() {
  if (triedReadOnly || !PathExists(file)) return;
  triedReadOnly = true;
  if (auto error = CheckRegularFiles(file)) {
    Log::Errorf("store: cannot read {}: {}", file.string(), error->reason);
    return;
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  db.reset(raw);
  if (rc == SQLITE_OK) SetUpConnection(db.get());
  if (rc == SQLITE_OK) rc = QueryFirst(db.get(), "PRAGMA quick_check").rc;
  if (rc != SQLITE_OK) {
    // Without a writable directory SQLite cannot create the shared-memory file a WAL reader needs; a
    // file closed cleanly holds everything in its main file, which an immutable open reads directly.
    Close();
    raw = nullptr;
    rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db.reset(raw);
  }
  if (rc == SQLITE_OK && !CheckSchema() && !isEmpty && !Load())
    Log::Infof("store: read {} value(s) from {} without write access", values.size(), file.string());
  Close();
}

void Store::Impl::Close() {
  upsert.reset();
  selectOne.reset();
  db.reset();
}

void Store::Impl::Rollback() {
  if (db && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::string> Store::Impl::WriteOne(const std::string& key, const StoreValue& value) {
  sqlite3_stmt* statement = upsert.get();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_text64(statement, 2, kTypeInt.data(), kTypeInt.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int64(statement, 3, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(statement, 2, kTypeText.data(), kTypeText.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(statement, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE) return std::nullopt;
  return ErrorText(db.get(), rc);
}

// Returns the reason when the transaction did not commit (it is then rolled back).
std::optional<std::string> Store::Impl::WritePending() {
  int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return ErrorText(db.get(), rc);
  for (const std::string& key : pending) {
    if (auto reason = WriteOne(key, values.at(key))) {
      Rollback();
      return reason;
    }
  }
  rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  std::string reason = ErrorText(db.get(), rc);
  Rollback();
  if (IsCorruption(rc)) Close();  // the next flush reopens, which moves the damaged file aside
  return reason;
}

Store::Store() : impl_(std::make_unique<Impl>()) {}

Store::Store(const std::filesystem::path& dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->file = dataDir / kFileName;
  impl_->Open();
}

Store::~Store() = default;

std::int32_t Store::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const auto* number = std::get_if<std::int32_t>(&it->second);
  return number ? *number : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(defaultValue);
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

void Store::SetInt(std::string_view key, std::int32_t value) {
  impl_->values.insert_or_assign(std::string(key), StoreValue(value));
  impl_->pending.emplace(key);
}

void Store::SetString(std::string_view key, std::string_view value) {
  impl_->values.insert_or_assign(std::string(key), StoreValue(std::string(value)));
  impl_->pending.emplace(key);
}

bool Store::HasKey(std::string_view key) const {
  return impl_->values.contains(key);
}

bool Store::Flush() {
  if (impl_->pending.empty()) return true;
  if (!impl_->OnDisk()) {
    impl_->pending.clear();
    return true;
  }
  if (!impl_->db && !impl_->Open()) {
    Log::Errorf("store: flush of {} value(s) failed: {} is not open; they stay pending",
                impl_->pending.size(), impl_->file.string());
    return false;
  }
  if (auto reason = impl_->WritePending()) {
    Log::Errorf("store: flush of {} value(s) to {} failed: {}; they stay pending", impl_->pending.size(),
                impl_->file.string(), *reason);
    return false;
  }
  impl_->pending.clear();
  return true;
}

bool Store::Saving() const {
  return !impl_->OnDisk() || impl_->db != nullptr;
}

std::size_t Store::PendingCount() const {
  return impl_->pending.size();
}

const std::map<std::string, StoreValue, std::less<>>& Store::Values() const {
  return impl_->values;
}

const std::filesystem::path& Store::FilePath() const {
  return impl_->file;
}

std::optional<StoreValue> Store::ReadOnDisk(std::string_view key) const {
  sqlite3_stmt* statement = impl_->selectOne.get();
  if (!statement) return std::nullopt;
  sqlite3_reset(statement);
  // A default string_view has no data pointer; SQLite would bind NULL instead of the empty key.
  sqlite3_bind_text64(statement, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::optional<StoreValue> value;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW)
    value = DecodeValue(statement, 0);
  else if (rc != SQLITE_DONE)
    Log::Errorf("store: reading \"{}\" from {} failed: {}", Log::Escaped(key), impl_->file.string(),
                ErrorText(impl_->db.get(), rc));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return value;
}

}  // namespace engine
