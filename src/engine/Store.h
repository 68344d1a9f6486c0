#pragma once
// The persistent key-value store: 32-bit integers and strings under text keys.
// Values are live in memory as soon as they are set; Flush() writes every pending value to disk in one
// transaction. What was never flushed is lost by a crash; an orderly quit flushes.
//
// Backed by SQLite: one connection, WAL, synchronous=FULL, bound parameters only, file mode 0600.
// A file that is corrupt or not a store is moved aside (time-stamped name), logged once, and replaced
// by a fresh empty store; the game goes on.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::int32_t, std::string>;

class Store {
 public:
  // An in-memory store that never touches disk (tests that do not care about persistence).
  Store();
  // Opens (or creates) the store file "prefs.db" inside dataDir, creating the directory if needed.
  explicit Store(const std::filesystem::path& dataDir);
  ~Store();  // does not flush: callers decide (quit flushes, a simulated crash does not)
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Writes all pending values in one transaction. Returns false (and logs) when the disk write failed;
  // the values stay pending and a later flush tries again.
  bool Flush();

  std::size_t PendingCount() const;
  // False while a store on disk could not be opened: what is set lives for this run only (each flush
  // tries to open it again). The in-memory store always counts as saving.
  bool Saving() const;
  const std::filesystem::path& FilePath() const;
  // Every value as the game reads it now (flushed or pending), by key.
  const std::map<std::string, StoreValue, std::less<>>& Values() const;

  // What the file holds right now (flushed values only), read with a query on the store's one
  // connection: pending values live in memory, never in the file. Nothing for the in-memory store.
  // Used by tests and by the automation "disk" conditions.
  std::optional<StoreValue> ReadOnDisk(std::string_view key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
