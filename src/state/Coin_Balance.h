#pragma once
// The coin balance ("Bus_Coins") is a 32-bit stored integer. Awards and charges stop at its limits
// instead of overflowing: a balance near the top stays at the top, and the level-4 stop charge may
// still take a small balance below zero.

#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t Coins_After(std::int32_t balance, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
