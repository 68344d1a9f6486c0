#pragma once
// Scene content that cannot be built (a missing or broken data file, a field missing or of the wrong
// kind). Thrown by scene builders; the app reports it and ends the run with exit status 1.

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace content
