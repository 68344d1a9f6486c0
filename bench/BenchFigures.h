#pragma once
// One measured figure of busline-bench, printed as "NAME VALUE UNIT" (e.g. "flush_ms_median 0.31 ms").

#include <string>

struct BenchFigure {
  std::string name;
  double value = 0;
  std::string unit;
};
