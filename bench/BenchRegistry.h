#pragma once
// The list of benchmarks busline-bench runs. It is our own rather than Google Benchmark's: most figures
// are not timings of a repeated call but one measured run (a child's first frame, its peak memory,
// resident memory across fifty levels, the processor share of a minimised window), and the output is
// the one-line NAME VALUE UNIT form the automation reads; a timing loop library would add nothing.
// Each bench/*.cpp registers its own benchmarks at start-up,
// so adding one never touches main.cpp:
//
//   void RunRayBench(std::vector<BenchFigure>& out) { ... out.push_back({"ray_ns_ours", ns, "ns"}); }
//   const BenchRegistration kRayBench("ray", RunRayBench, {"ray_ns_ours", "ray_ratio"});
//
// `busline-bench NAME...` picks benchmarks by NAME: a benchmark runs when NAME is a prefix of its name
// or of one of the figure names it declares (or NAME starts with such a figure name). A benchmark that
// declares no figures runs only when no benchmark was picked by NAME, and then prints only the figures
// that start with NAME. Declaring the figure names is optional but spares running everything.

#include <functional>
#include <string>
#include <vector>

#include "BenchFigures.h"

using BenchFunction = std::function<void(std::vector<BenchFigure>&)>;

struct RegisteredBench {
  std::string name;
  BenchFunction run;
  std::vector<std::string> figures;  // the figure names it prints, when known in advance
};

void RegisterBench(std::string name, BenchFunction run, std::vector<std::string> figures = {});
// Every registered benchmark, in registration order.
const std::vector<RegisteredBench>& RegisteredBenches();

// Registers a benchmark from a namespace-scope constant in the file that defines it.
struct BenchRegistration {
  BenchRegistration(std::string name, BenchFunction run, std::vector<std::string> figures = {}) {
    RegisterBench(std::move(name), std::move(run), std::move(figures));
  }
};
