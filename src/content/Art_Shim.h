/*
 * Turns a text key into one of the engine's sprite kinds or synth recipes, then passes the
 * remaining arguments on to the factory that builds the picture or sound. Keys are compared
 * exactly, and an unlisted one raises no error but yields a plain default.
 */
#pragma once
// TEMPORARY until art keys land: pictures and sounds named by art key, mapped onto today's kinds.
#include <string>
#include <string_view>

#include "content/Scene_Kit.h"
#include "engine/audio/AudioSource.h"

namespace content {

inline engine::ui::SpritePtr ArtSprite(std::string name, std::string_view art,
                                       engine::Color color = {1, 1, 1, 1}, int variant = 0) {
  using K = engine::ui::SpriteKind;
  // Kept for a key that matches nothing below. Several keys may share a kind: "driver_avatar" and
  // "licence_photo" both end as Avatar.
  K kind = K::Blank;
  if (art == "rounded_panel") kind = K::RoundedPanel;
  if (art == "circle") kind = K::Circle;
  if (art == "check") kind = K::Check;
  if (art == "bus") kind = K::Bus;
  if (art == "map") kind = K::Map;
  if (art == "driver_avatar" || art == "licence_photo") kind = K::Avatar;
  if (art == "country_flag") kind = K::Flag;
  if (art == "ignition_key") kind = K::Settings;
  return engine::ui::Sprite::Make(std::move(name), kind, color, variant);
}

inline engine::AudioSource& ArtSound(Scene_Kit& kit, const std::string& name, engine::GameObject& parent,
                                     std::string_view sound, double length, bool loop, int variant = 0) {
  using R = engine::SynthRecipe;
  // The fallback for unlisted keys; "Music" with a capital also lands here, while "music" selects
  // R::Music.
  R recipe = R::Click;
  if (sound == "music") recipe = R::Music;
  if (sound == "engine_start") recipe = R::EngineStart;
  if (sound == "engine_idle") recipe = R::EngineIdle;
  if (sound == "typing") recipe = R::Typing;
  return kit.Sound(name, parent, recipe, length, loop, variant);
}

inline engine::AudioClipPtr ArtClip(std::string name, std::string_view, double length) {
  return engine::AudioClip::Make(std::move(name), engine::SynthRecipe::Typing, length);
}

}  // namespace content
