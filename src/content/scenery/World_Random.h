#pragma once
// A repeatable random source (xorshift) for laying out scenery: the same seed gives the same city and
// the same hills in every run.

#include <cstdint>

namespace content {

class World_Random {
 public:
  explicit World_Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next();
  float Unit();  // [0, 1)
  float Range(float low, float high);
  int Pick(int count);  // [0, count)

 private:
  std::uint32_t state_;
};

}  // namespace content
