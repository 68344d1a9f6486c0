#pragma once
// The coin balance on the menu's top bar, kept current each frame: a purchase in the garage or a daily
// reward shows at once. The label is its object's text.

#include "engine/Component.h"

class Coin_Counter : public engine::Component {
 public:
  void Update() override;
};
