/*
 * Passes log lines between processes as a JSON array of strings in a memfd. HandOverRunLog writes
 * the array, seals it and returns the descriptor; TakeOverRunLog checks the seals, reads, closes
 * and parses. Failures to make or read the file are logged and answered with -1 or an empty list.
 * RemoveStaleRunLogFiles is separate from this path and only clears old files from the temp
 * folder.
 */
#include "app/RunLogChannel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/FileRead.h"
#include "engine/Log.h"

namespace app {
namespace {

constexpr std::size_t kMaxLines = 200000;
// 64 MiB, or 67108864 bytes. The writer and the reader share the limit, so raising it on one side
// alone would not let longer logs through.
constexpr std::size_t kMaxBytes = 64u << 20;
// The first three seals fix the seal set and the size, the last the content, so what the receiver
// reads cannot change after it has checked them.
constexpr unsigned kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

// write may take only part of the text, so the loop goes on from where it stopped. An interrupted
// call is retried; a result of 0 counts as failure, or the loop could spin forever.
bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int HandOverRunLog(const std::vector<std::string>& earlier) {
  const std::vector<std::string>& own = engine::Log::HistoryLines();
  nlohmann::json lines = nlohmann::json::array();
  const std::size_t total = earlier.size() + own.size();
  // The oldest lines go first, as earlier is walked before own: with 150000 earlier and 60000 own
  // lines, the first 10000 earlier ones are skipped.
  std::size_t skip = total > kMaxLines ? total - kMaxLines : 0;
  for (const auto* part : {&earlier, &own})
    for (const std::string& line : *part) {
      if (skip > 0) {
        --skip;
        continue;
      }
      lines.push_back(line);
    }
  // With the replace handler, bytes that are not valid UTF-8 become the replacement character; by
  // default dump would throw on them.
  std::string text = lines.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMaxBytes) text = "[]";  // far beyond any run; the next process keeps its own lines
  // Not close-on-exec: the new process image inherits it.
  const int fd = ::memfd_create("busline-run-log", MFD_ALLOW_SEALING);
  if (fd < 0) {
    engine::Log::Errorf("relaunch: cannot keep the log for the next process: {}", std::strerror(errno));
    return -1;
  }
  // Sealing has to follow the writing, because F_SEAL_WRITE makes every later write fail.
  if (!WriteAll(fd, text) || ::fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    engine::Log::Errorf("relaunch: cannot keep the log for the next process: {}", std::strerror(errno));
    ::close(fd);
    return -1;
  }
  return fd;
}

std::vector<std::string> TakeOverRunLog(int fd) {
  std::vector<std::string> lines;
  // Only a sealed memfd is taken: F_GET_SEALS fails on any other kind of file, so a descriptor some
  // caller happened to leave open (a terminal, a pipe, a file) is neither read nor closed.
  const int seals = ::fcntl(fd, F_GET_SEALS);
  if (seals < 0 || (static_cast<unsigned>(seals) & kSeals) != kSeals) {
    engine::Log::Errorf("relaunch: descriptor {} is not the log an earlier process handed over; ignored", fd);
    return lines;
  }
  const engine::FileText file = engine::ReadRegularDescriptor(fd, kMaxBytes);
  ::close(fd);
  try {
    if (!file.text) throw std::runtime_error(file.error);
    lines = nlohmann::json::parse(*file.text).get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    engine::Log::Errorf("relaunch: the earlier process's log cannot be read: {}", e.what());
    lines.clear();
  }
  return lines;
}

int RemoveStaleRunLogFiles(const std::filesystem::path& tempDir) {
  constexpr std::string_view kPrefix = "busline-run-log-";
  const auto now = std::filesystem::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(tempDir, ec)) {
    const std::string name = entry.path().filename().string();
    // Exactly the names mkstemp gave them: the prefix and six letters or digits.
    if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix)) continue;
    if (!std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    // lstat looks at a symbolic link itself, so a link with a matching name is no regular file and
    // stays, whatever it points to.
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    std::error_code timeError;
    const auto written = std::filesystem::last_write_time(entry.path(), timeError);
    // A file whose time cannot be read stays, and so does one dated in the future, as its age is
    // negative.
    if (timeError || now - written < std::chrono::hours(1)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError)) ++removed;
  }
  if (removed > 0)
    engine::Log::Infof("relaunch: removed {} stale log file(s) of an earlier version from {}", removed,
                       tempDir.string());
  return removed;
}

}  // namespace app
