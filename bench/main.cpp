// busline-bench: runs every registered benchmark (or those picked by name, see BenchRegistry.h) and
// prints each figure on its own line as "NAME VALUE UNIT". Exit status 2 for a name that picks nothing.

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRegistry.h"
#include "StartupChild.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// NAME picks a benchmark by its name or by one of the figures it declares.
bool PicksByDeclaration(const RegisteredBench& bench, std::string_view name) {
  if (StartsWith(bench.name, name)) return true;
  for (const std::string& figure : bench.figures)
    if (StartsWith(figure, name) || StartsWith(name, figure)) return true;
  return false;
}

bool PrintsFigure(const RegisteredBench& bench, const BenchFigure& figure,
                  const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& name : names)
    if (StartsWith(bench.name, name) || StartsWith(figure.name, name) || StartsWith(name, figure.name))
      return true;
  return false;
}

bool ShouldRun(const RegisteredBench& bench, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& name : names) {
    if (PicksByDeclaration(bench, name)) return true;
    if (!bench.figures.empty()) continue;
    bool pickedElsewhere = false;
    for (const RegisteredBench& other : RegisteredBenches())
      pickedElsewhere |= PicksByDeclaration(other, name);
    if (!pickedElsewhere) return true;  // maybe one of its undeclared figures
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef BUSLINE_HAS_WINDOW
  // The start-up bench's baseline runs as a process of its own.
  if (argc == 2 && std::string_view(argv[1]) == kEmptyWindowArgument) return RunEmptyWindow(false);
  if (argc == 2 && std::string_view(argv[1]) == kOneDrawWindowArgument) return RunEmptyWindow(true);
#endif
  std::vector<std::string> names(argv + 1, argv + argc);
  for (const std::string& name : names) {
    if (name == "-h" || name == "--help") {
      std::puts("usage: busline-bench [NAME...]   (NAME: a benchmark or a figure-name prefix)");
      return 0;
    }
  }
  std::size_t printed = 0;
  for (const RegisteredBench& bench : RegisteredBenches()) {
    if (!ShouldRun(bench, names)) continue;
    std::vector<BenchFigure> figures;
    bench.run(figures);
    for (const BenchFigure& figure : figures) {
      if (!PrintsFigure(bench, figure, names)) continue;
      fmt::print("{} {:.6g} {}\n", figure.name, figure.value, figure.unit);
      ++printed;
    }
    std::fflush(stdout);
  }
  if (!names.empty() && printed == 0) {
    fmt::print(stderr, "busline-bench: no benchmark or figure matches the names given\n");
    return 2;
  }
  return 0;
}
