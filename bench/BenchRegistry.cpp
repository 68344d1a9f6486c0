#include "BenchRegistry.h"

namespace {

// A function-local list, so registrations from other files' static constants find it constructed.
std::vector<RegisteredBench>& Benches() {
  static std::vector<RegisteredBench> benches;
  return benches;
}

}  // namespace

void RegisterBench(std::string name, BenchFunction run, std::vector<std::string> figures) {
  Benches().push_back({std::move(name), std::move(run), std::move(figures)});
}

const std::vector<RegisteredBench>& RegisteredBenches() {
  return Benches();
}
