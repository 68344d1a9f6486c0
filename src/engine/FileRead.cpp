/*
 * Reads a whole regular file into memory under a byte limit, reporting failure as text in the
 * result instead of throwing an error of its own. ReadRegularFile opens the path and leaves the
 * checks and the reading to ReadRegularDescriptor, which works on the open descriptor, so the file
 * checked is the file read. On failure, text stays unset and error says why.
 */
#include "engine/FileRead.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

const char* FileKindName(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return "a regular file";
    case S_IFDIR:
      return "a directory";
    case S_IFIFO:
      return "a FIFO";
    case S_IFCHR:
      return "a character device";
    case S_IFBLK:
      return "a block device";
    case S_IFSOCK:
      return "a socket";
    case S_IFLNK:
      return "a symbolic link";
    default:
      return "not a regular file";
  }
}

FileText ReadRegularDescriptor(int fd, std::size_t maxBytes) {
  FileText result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.error = fmt::format("cannot be read: {}", std::strerror(errno));
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = fmt::format("is not a regular file (it is {})", FileKindName(st.st_mode));
    return result;
  }
  const auto tooLarge = [&result, maxBytes] {
    result.error = fmt::format("is larger than {} bytes", maxBytes);
    return result;
  };
  // A file of exactly maxBytes is accepted. Testing here keeps an oversized file from being
  // allocated for.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  // The size is read again as the bytes come: a file that grows while it is read is still cut off.
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t have = 0;
  char chunk[16384];
  for (off_t offset = 0;;) {
    // pread takes its own offset, so reading starts at byte 0 wherever the descriptor stands and
    // leaves its position unchanged.
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = fmt::format("cannot be read: {}", std::strerror(errno));
      return result;
    }
    if (n == 0) break;
    // With a limit of 20000, a file that grew from 10000 to 25000 bytes passes the first chunk of
    // 16384, then is refused when the next 8616 would make 25000.
    if (have + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    if (text.size() < have + static_cast<std::size_t>(n)) text.resize(have + static_cast<std::size_t>(n));
    std::memcpy(text.data() + have, chunk, static_cast<std::size_t>(n));
    have += static_cast<std::size_t>(n);
    offset += n;
  }
  // Drops the zero bytes left at the end if the file shrank after fstat.
  text.resize(have);
  result.text = std::move(text);
  return result;
}

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK lets the open of a FIFO with no writer return at once, so the type check can refuse
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    FileText result;
    result.error = fmt::format("cannot be read: {}", std::strerror(errno));
    return result;
  }
  FileText result = ReadRegularDescriptor(fd, maxBytes);
  ::close(fd);
  return result;
}

}  // namespace engine
