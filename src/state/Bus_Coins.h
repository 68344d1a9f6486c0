#pragma once
// The player's coin balance in the store ("Bus_Coins"): the one read-add-write of it, for the route's
// payments and the completion panel's double coins alike. An add lives in the store at once and reaches
// the disk with the next flush.

#include <cstdint>

namespace engine {
class Store;
}

namespace Bus_Coins {

// The stored balance (0 when the key is absent).
std::int32_t Balance(const engine::Store& store);
// Adds amount (negative to pay) to the stored balance; the balance may go below zero.
void Add(engine::Store& store, std::int32_t amount);

}  // namespace Bus_Coins
