#pragma once
// The window's pictures by art name: each entry draws a sprite's art procedurally (a painter) or shows a
// picture file under the assets folder, and says how a button wears it. A sprite names its art by key
// (engine::ui::SpriteKey); an art name that no entry has is drawn as the missing-art mark, so a typo in
// the content shows on screen and in the log instead of crashing.
//
// Adding a picture is one entry in the game's table (SpriteTable.cpp):
//   {"flag", {.paint = PaintFlag, .ownBack = true}}
//   {"bus_card", {.file = "art/bus_card_{variant}.png", .ownBack = true}}

#include <string>

#include <imgui.h>

#include "app/window/ArtTable.h"
#include "engine/ui/Sprite.h"

namespace window {

// Where a painter draws: the sprite's rectangle, and the square centred in it in which icons are drawn
// in units of its side (0..1).
struct ArtCanvas {
  ImDrawList& dl;
  ImVec2 min, max;
  ImVec2 origin;
  float size = 0;

  ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
  float L(float v) const { return v * size; }
  // The canvas of the square part at (x, y) of side s (in this canvas's units).
  ArtCanvas Part(float x, float y, float s) const {
    return ArtCanvas{dl, P(x, y), P(x + s, y + s), P(x, y), L(s)};
  }
};

// Draws one art; variant picks the state or picture, tint is the sprite colour times the image colour
// and the button state (rgba 0..1).
using SpritePaint = void (*)(const ArtCanvas& canvas, int variant, ImVec4 tint);

struct SpriteArt {
  SpritePaint paint = nullptr;
  // A picture file under the assets folder instead of a painter; "{variant}" in it is replaced by the
  // sprite's variant ("art/avatar_{variant}.png"). Only relative paths inside the folder are read.
  std::string file;
  // A button showing this art needs no plate of its own (a panel, a coin, a face, a flag, a pedal).
  bool ownBack = false;
  // The plate colour of a captioned button with this icon: it says what the button does.
  ImVec4 plate{0.95f, 0.5f, 0.12f, 1};  // the game's orange

  bool Valid() const { return (paint != nullptr) != !file.empty(); }
};

class SpriteRegistry : public ArtTable<SpriteArt> {
 public:
  // The game's pictures.
  static const SpriteRegistry& Game();
  // The mark drawn for an art name no entry has: a magenta and black checker with a question mark.
  static const SpriteArt& Missing();
};

}  // namespace window
