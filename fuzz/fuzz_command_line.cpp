// The command line on any arguments (one per line of the input): parsed and checked, or a usage
// error, never a crash. Nothing is opened or built: only the checks that need no file run.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"busline"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == '\n') {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  app::Options options;
  std::ostringstream out, err;
  const int status = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  if (status == 2 && err.str().empty()) __builtin_trap();  // a usage error always says why
  if (status < 0) app::CheckOptions(options);
  return 0;
}
