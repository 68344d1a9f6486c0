#pragma once
// Draws a sprite by looking its art up in a sprite registry: a painter, a picture file (through the
// sprite textures, when there is a GL context), or, for an art name the registry does not have, the
// missing-art mark with one error line per name.

#include <set>
#include <string>
#include <string_view>

#include <imgui.h>

#include "app/window/SpriteRegistry.h"
#include "engine/ui/Sprite.h"

namespace window {

class SpriteTextures;

class SpritePainter {
 public:
  // textures may be null (no GL context): file arts then draw as missing.
  explicit SpritePainter(const SpriteRegistry& registry = SpriteRegistry::Game(),
                         SpriteTextures* textures = nullptr)
      : registry_(registry), textures_(textures) {}

  // Draws sprite (or a plain rectangle when null) filling min..max, tinted by tint (rgba 0..1).
  void Draw(ImDrawList& list, const engine::ui::Sprite* sprite, ImVec2 min, ImVec2 max, ImVec4 tint) const;
  // Draws the art of key (named spriteName in the error line of an unknown art).
  void Draw(ImDrawList& list, const engine::ui::SpriteKey& key, std::string_view spriteName, ImVec2 min,
            ImVec2 max, ImVec4 tint) const;

  // The entry that draws sprite: its art, the missing mark for an unknown art, or the plain rectangle's
  // (a panel of its own) for a sprite without art.
  const SpriteArt& ArtOf(const engine::ui::Sprite* sprite) const;

 private:
  const SpriteArt& Resolve(std::string_view art, std::string_view spriteName) const;
  bool DrawFile(ImDrawList& list, const SpriteArt& art, int variant, ImVec2 min, ImVec2 max,
                ImVec4 tint) const;

  const SpriteRegistry& registry_;
  SpriteTextures* textures_;
  mutable std::set<std::string, std::less<>> reported_;  // unknown art names already logged
};

}  // namespace window
