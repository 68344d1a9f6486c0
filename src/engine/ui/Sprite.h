#pragma once
// A UI picture as data: its name (sprite conditions compare it) and the key of the art the window draws
// for it. The key is the art's name in the window's art registry, a variant that tells apart states or
// pictures of one art (a headlight off / low / high, a door closed / open, the n-th avatar or flag) and
// a colour. The engine never reads the art name: the window looks it up and draws an unknown one as a
// clear missing-art mark. Sprites are shared and immutable once made.

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine::ui {

struct SpriteKey {
  std::string art;  // the registry name; empty: a plain rectangle in the colour
  int variant = 0;
  Color color;

  bool operator==(const SpriteKey&) const = default;
};

struct Sprite {
  std::string name;
  SpriteKey key;

  static std::shared_ptr<const Sprite> Make(std::string name, std::string art, Color color = {},
                                            int variant = 0) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), SpriteKey{std::move(art), variant, color}});
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
