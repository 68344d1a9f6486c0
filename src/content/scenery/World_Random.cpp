/*
 * Steps one 32-bit state per draw; Unit, Range and Pick share it, so the order of calls decides
 * what each one gets.
 */
#include "content/scenery/World_Random.h"

namespace content {

std::uint32_t World_Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float World_Random::Unit() {
  return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float World_Random::Range(float low, float high) {
  return low + (high - low) * Unit();
}

int World_Random::Pick(int count) {
  return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(count));
}

}  // namespace content
