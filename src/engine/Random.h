#pragma once
// The game's seeded uniform random source. Deterministic for a given seed.

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1);
  void Seed(std::uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive] (both ends included).
  float Range(float minInclusive, float maxInclusive);
  // The next integer Range(int, int) draws is forced to this value (clamped into the asked range);
  // the seeded sequence goes on after it.
  void ForceNextInt(int value);

 private:
  std::mt19937_64 engine_;
  std::optional<int> forcedNext_;
};

}  // namespace engine
