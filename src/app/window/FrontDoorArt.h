#pragma once
// The pictures of the game's front door: the studio's logo ("studio_logo"), the title and loading cards
// ("title_card", "loading_card", each filling its whole rectangle), the ignition key of the engine
// start-up ("ignition_key"), the drivers' faces as a choice ("driver_avatar") and as a licence photo
// ("licence_photo"; variant -1 is the empty photo), and twelve flags ("country_flag", variant 0-11).

#include "app/window/SpriteRegistry.h"

namespace window {

void AddFrontDoorArt(SpriteRegistry& registry);

}  // namespace window
