/*
 * Turns an art or sound key into an engine sprite or clip, moving the name in and copying the key
 * into its own string.
 */
#include "content/menu/Menu_Art.h"

#include <utility>

namespace content::menu_art {

engine::ui::SpritePtr Picture(std::string name, std::string_view art, engine::Color color, int variant) {
  return engine::ui::Sprite::Make(std::move(name), std::string(art), color, variant);
}

engine::AudioClipPtr Clip(std::string name, std::string_view sound, double length, bool loopable) {
  return engine::AudioClip::Make(std::move(name), std::string(sound), length, loopable);
}

}  // namespace content::menu_art
