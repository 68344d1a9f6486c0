/*
 * Reads the balance and writes back the sum from Coins_After, which adds in 64 bits before
 * clamping to 32.
 */
#include "state/Coin_Balance.h"

#include "engine/Store.h"
#include "state/Stored_Keys.h"

namespace Coin_Balance {

std::int32_t Read(const engine::Store& store) {
  return store.GetInt(Stored_Keys::Bus_Coins, 0);
}

void Add(engine::Store& store, std::int64_t amount) {
  store.SetInt(Stored_Keys::Bus_Coins, Coins_After(Read(store), amount));
}

}  // namespace Coin_Balance
