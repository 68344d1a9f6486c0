#pragma once
// Reading a file that comes from outside the program (a script, a level file, a log handed over by an
// earlier process) without letting it block or exhaust memory: only a regular file is read (a FIFO
// would block, a device like /dev/zero would never end), it is opened without blocking, and a file
// larger than the caller's limit is refused whole rather than read in part.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileText {
  std::optional<std::string> text;  // the whole file, when it could be read
  std::string error;                // why not: "is a directory", "is larger than 1048576 bytes", ...
};

FileText ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same for a descriptor this process already holds (read from its start; left open).
FileText ReadRegularDescriptor(int fd, std::size_t maxBytes);

// "a FIFO", "a directory", "a character device", ... for a stat mode that is not a regular file.
const char* FileKindName(unsigned mode);

}  // namespace engine
