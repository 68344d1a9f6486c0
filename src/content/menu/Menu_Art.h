#pragma once
// Every picture and sound of the menu scene is made here, named by the art and sound it shows or plays
// ("lock", "coin", "music", "click", ...), so the screen and the garage never spell out how the window
// draws or plays them.

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"

namespace content::menu_art {

// A picture of art `art`, one of the window's art registry (an unknown one is drawn as the missing-art
// mark, with an error line).
engine::ui::SpritePtr Picture(std::string name, std::string_view art, engine::Color color = {1, 1, 1, 1},
                              int variant = 0);

// A sound `sound` of the window's sound registry, lasting `length` seconds.
engine::AudioClipPtr Clip(std::string name, std::string_view sound, double length, bool loopable = false);

}  // namespace content::menu_art
