/*
 * Polls the stored balance each frame, with 0 for a missing one, and rewrites the label only when
 * the number differs.
 */
#include "menu/Coin_Counter.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "state/Stored_Keys.h"

void Coin_Counter::Update() {
  auto* label = Object().GetComponent<engine::ui::Text>();
  if (!label) return;
  std::string shown = std::to_string(GetWorld().store().GetInt(Stored_Keys::Bus_Coins, 0));
  if (label->text != shown) label->text = std::move(shown);
}
