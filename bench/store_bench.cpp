// Store flush cost: 20 changed keys written in one transaction (WAL, synchronous=FULL), ~500 rounds.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace {

// Times repeated flushes of a store kept in a temporary directory named by process id, then
// reports the median and 99th percentile. Setting the keys falls outside the timed span.
constexpr int kRounds = 500;
constexpr int kKeysPerFlush = 20;

std::filesystem::path BenchDir() {
  return std::filesystem::temp_directory_path() / ("busline-store-bench-" + std::to_string(::getpid()));
}

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  // Nearest rank, counted from zero: with 500 samples, 0.5 gives index 249 and 0.99 gives 494.
  const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size()))) - 1;
  return samples.at(std::min(index, samples.size() - 1));
}

}  // namespace

void RunStoreBench(std::vector<BenchFigure>& out) {
  const std::filesystem::path dir = BenchDir();
  std::filesystem::remove_all(dir);
  std::vector<double> flushMs;
  {
    engine::Store store(dir);
    flushMs.reserve(kRounds);
    for (int round = 0; round < kRounds; ++round) {
      // The round is part of the value, so every key differs from the round before: key 3 goes
      // from 3 to 103.
      for (int k = 0; k < kKeysPerFlush; ++k) store.SetInt("Bench_Key" + std::to_string(k), round * 100 + k);
      const auto start = std::chrono::steady_clock::now();
      // A failed flush is logged, but its time still counts.
      if (!store.Flush()) engine::Log::Error("store bench: a flush failed");
      flushMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  // The store's block has closed by now, so its destructor runs before its directory goes.
  std::filesystem::remove_all(dir);
  out.push_back({"flush_ms_median", Percentile(flushMs, 0.5), "ms"});
  out.push_back({"flush_ms_p99", Percentile(flushMs, 0.99), "ms"});
}

namespace {
const BenchRegistration kStoreBench("store", RunStoreBench, {"flush_ms_median", "flush_ms_p99"});
}  // namespace
