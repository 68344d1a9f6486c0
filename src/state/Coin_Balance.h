#pragma once
// The coin balance ("Bus_Coins") is a 32-bit stored integer: the one read-add-write of it, for the
// route's payments and the completion panel's double coins alike. Awards and charges stop at its
// limits instead of overflowing: a balance near the top stays at the top, and the level-4 stop charge
// may still take a small balance below zero. An add lives in the store at once and reaches the disk
// with the next flush.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {
class Store;
}

inline std::int32_t Coins_After(std::int32_t balance, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

namespace Coin_Balance {

// The stored balance (0 when the key is absent).
std::int32_t Read(const engine::Store& store);
// Adds amount (negative to pay) to the stored balance, stopping at the limits.
void Add(engine::Store& store, std::int64_t amount);

}  // namespace Coin_Balance
