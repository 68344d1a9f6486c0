#pragma once
// Scene content that cannot be built: a level file that is missing or unreadable, not JSON, or with a
// field missing, of the wrong kind or out of range. Raised while the file is read, before any object of
// the scene exists; the binary reports it and ends the run with exit status 2.

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
 public:
  // `field` is the path of the field at fault ("levels[2].stops[1].pose.yaw"); empty when the fault is
  // the file as a whole.
  ContentError(std::string file, std::string field, const std::string& why);

  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace content
