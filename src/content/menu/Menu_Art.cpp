#include "content/menu/Menu_Art.h"

#include <utility>

namespace content::menu_art {
namespace {

using engine::SynthRecipe;
using engine::ui::SpriteKind;

SpriteKind Kind_Of(std::string_view art) {
  static constexpr std::pair<std::string_view, SpriteKind> kArt[] = {
      {"rounded_panel", SpriteKind::RoundedPanel},
      {"circle", SpriteKind::Circle},
      {"coin", SpriteKind::Coin},
      {"money", SpriteKind::Money},
      {"steering_wheel", SpriteKind::SteeringWheel},
      {"arrows", SpriteKind::Arrows},
      {"tilt", SpriteKind::Tilt},
      {"arrow", SpriteKind::Arrow},
      {"avatar", SpriteKind::Avatar},
      {"bus", SpriteKind::Bus},
      {"map", SpriteKind::Map},
      {"lock", SpriteKind::Lock},
      {"star", SpriteKind::Star},
      {"play", SpriteKind::Play},
      {"home", SpriteKind::Home},
      {"restart", SpriteKind::Restart},
      {"next", SpriteKind::Next},
      {"settings", SpriteKind::Settings},
      {"close", SpriteKind::Close},
      {"check", SpriteKind::Check},
      {"gift", SpriteKind::Gift},
      {"speaker", SpriteKind::Speaker},
      {"video", SpriteKind::Video},
      {"weather", SpriteKind::Weather},
  };
  for (const auto& [name, kind] : kArt)
    if (name == art) return kind;
  return SpriteKind::Blank;
}

SynthRecipe Recipe_Of(std::string_view sound) {
  static constexpr std::pair<std::string_view, SynthRecipe> kSounds[] = {
      {"click", SynthRecipe::Click},     {"music", SynthRecipe::Music},   {"brake_hiss", SynthRecipe::Brake},
      {"coin", SynthRecipe::Coin},       {"whoosh", SynthRecipe::Whoosh}, {"error", SynthRecipe::Error},
      {"fanfare", SynthRecipe::Fanfare},
  };
  for (const auto& [name, recipe] : kSounds)
    if (name == sound) return recipe;
  return SynthRecipe::Silence;
}

}  // namespace

engine::ui::SpritePtr Picture(std::string name, std::string_view art, engine::Color color, int variant) {
  return engine::ui::Sprite::Make(std::move(name), Kind_Of(art), color, variant);
}

engine::AudioClipPtr Clip(std::string name, std::string_view sound, double length, bool loopable) {
  return engine::AudioClip::Make(std::move(name), Recipe_Of(sound), length, loopable);
}

}  // namespace content::menu_art
