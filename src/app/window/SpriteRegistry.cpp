#include "app/window/SpriteRegistry.h"

namespace window {
namespace {

void PaintMissing(const ArtCanvas& c, int /*variant*/, ImVec4 tint) {
  // Loud on purpose: it marks content that names an art the window does not have.
  const ImU32 magenta = IM_COL32(255, 0, 255, static_cast<int>(255 * tint.w));
  const ImU32 black = IM_COL32(0, 0, 0, static_cast<int>(255 * tint.w));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const float x = 0.5f * static_cast<float>(column), y = 0.5f * static_cast<float>(row);
      c.dl.AddRectFilled(c.P(x, y), c.P(x + 0.5f, y + 0.5f), (row + column) % 2 == 0 ? magenta : black);
    }
  }
  c.dl.AddText(nullptr, c.L(0.6f), c.P(0.34f, 0.18f), IM_COL32(255, 255, 255, static_cast<int>(255 * tint.w)),
               "?");
}

}  // namespace

const SpriteArt& SpriteRegistry::Missing() {
  static const SpriteArt missing{.paint = PaintMissing, .ownBack = true};
  return missing;
}

}  // namespace window
