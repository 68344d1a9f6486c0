#include "engine/Random.h"

#include <algorithm>
#include <limits>

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  if (forcedNext_) {
    // A forced value stands in for one draw without consuming the seeded sequence.
    const int forced = std::clamp(*forcedNext_, minInclusive, maxExclusive - 1);
    forcedNext_.reset();
    return forced;
  }
  // Rejection sampling on the raw 64-bit output, so every value in the span is equally likely and the
  // result is the same with every standard library (the distributions of <random> are not).
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                        static_cast<std::int64_t>(minInclusive));
  const std::uint64_t threshold = (0 - span) % span;  // 2^64 mod span: the biased low end to skip
  std::uint64_t draw = engine_();
  while (draw < threshold) draw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable, like the ends of the range.
  constexpr double kSteps = static_cast<double>((1u << 24) - 1);
  const double unit = static_cast<double>(engine_() >> 40) / kSteps;
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), low, high);
}

void Random::ForceNextInt(int value) {
  forcedNext_ = value;
}

}  // namespace engine
