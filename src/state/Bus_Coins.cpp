/*
 * Reads and changes the coin balance through the store passed in, keeping no copy of its own.
 */
#include "state/Bus_Coins.h"

#include "engine/Store.h"
#include "state/Stored_Keys.h"

namespace Bus_Coins {

std::int32_t Balance(const engine::Store& store) {
  return store.GetInt(Stored_Keys::Bus_Coins, 0);
}

void Add(engine::Store& store, std::int32_t amount) {
  store.SetInt(Stored_Keys::Bus_Coins, Balance(store) + amount);
}

}  // namespace Bus_Coins
