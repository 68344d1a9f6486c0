/*
 * Turns a sprite into ImGui draw commands inside a given rectangle. The pointer overload of Draw
 * handles a null sprite itself and otherwise forwards to the key overload, which multiplies the
 * tint by the key's colour and asks Resolve for the art. A picture file gets the first try through
 * DrawFile, then the art's painter, then the missing-art mark. Every path is const, yet Resolve
 * still adds to reported_, which is what limits the log to one line per unknown name.
 */
#include "app/window/SpritePainter.h"

#include <algorithm>

#include "app/window/SpriteTextures.h"
#include "engine/Log.h"

namespace window {
namespace {

ImU32 Col(ImVec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.x, 0.f, 1.f), std::clamp(c.y, 0.f, 1.f),
                                               std::clamp(c.z, 0.f, 1.f), std::clamp(c.w, 0.f, 1.f)));
}

// A sprite without art is a plain rectangle, which serves as its own back.
const SpriteArt& Plain() {
  static const SpriteArt plain{.ownBack = true};
  return plain;
}

}  // namespace

const SpriteArt& SpritePainter::Resolve(std::string_view art, std::string_view spriteName) const {
  if (art.empty()) return Plain();
  if (const SpriteArt* found = registry_.Find(art)) return *found;
  // Bad content, not a programmer error: say it once and draw the mark, so the frame goes on.
  if (reported_.emplace(art).second)
    engine::Log::Errorf("art: no sprite art \"{}\" (sprite \"{}\"): drawn as the missing-art mark", art,
                        spriteName);
  return SpriteRegistry::Missing();
}

const SpriteArt& SpritePainter::ArtOf(const engine::ui::Sprite* sprite) const {
  return sprite ? Resolve(sprite->key.art, sprite->name) : Plain();
}

void SpritePainter::Draw(ImDrawList& list, const engine::ui::Sprite* sprite, ImVec2 min, ImVec2 max,
                         ImVec4 tint) const {
  if (!sprite) {
    if (max.x > min.x && max.y > min.y) list.AddRectFilled(min, max, Col(tint));
    return;
  }
  Draw(list, sprite->key, sprite->name, min, max, tint);
}

void SpritePainter::Draw(ImDrawList& list, const engine::ui::SpriteKey& key, std::string_view spriteName,
                         ImVec2 min, ImVec2 max, ImVec4 tint) const {
  const float w = max.x - min.x, h = max.y - min.y;
  if (w <= 0 || h <= 0) return;
  tint = ImVec4(tint.x * key.color.r, tint.y * key.color.g, tint.z * key.color.b, tint.w * key.color.a);
  if (key.art.empty()) {
    list.AddRectFilled(min, max, Col(tint));
    return;
  }
  // A pointer rather than a reference, because the fallback below may switch it to the missing-art
  // entry, whose painter is set, so the call through paint is never null.
  const SpriteArt* art = &Resolve(key.art, spriteName);
  if (!art->file.empty() && DrawFile(list, *art, key.variant, min, max, tint)) return;
  if (!art->paint) art = &SpriteRegistry::Missing();  // a picture file that could not be shown
  // Icons use the largest centred square: a 200 by 100 rectangle gives side 100 and an origin 50
  // to the right of min.
  const float side = std::min(w, h);
  const ImVec2 origin(min.x + (w - side) / 2, min.y + (h - side) / 2);
  art->paint(ArtCanvas{list, min, max, origin, side}, key.variant, tint);
}

bool SpritePainter::DrawFile(ImDrawList& list, const SpriteArt& art, int variant, ImVec2 min, ImVec2 max,
                             ImVec4 tint) const {
  if (!textures_) return false;
  const SpriteTextures::Picture* picture = textures_->Find(SpriteTextures::PathFor(art.file, variant));
  if (!picture) return false;
  // The picture keeps its proportions, centred in the rectangle.
  const float w = max.x - min.x, h = max.y - min.y;
  // The smaller ratio makes both dimensions fit: a 200 by 100 picture in a 100 by 100 rectangle
  // scales by 0.5 to 100 by 50 and starts 25 below min.y.
  const float scale =
      std::min(w / static_cast<float>(picture->width), h / static_cast<float>(picture->height));
  const ImVec2 size(static_cast<float>(picture->width) * scale, static_cast<float>(picture->height) * scale);
  const ImVec2 at(min.x + (w - size.x) / 2, min.y + (h - size.y) / 2);
  list.AddImage(picture->texture, at, ImVec2(at.x + size.x, at.y + size.y), ImVec2(0, 0), ImVec2(1, 1),
                Col(tint));
  return true;
}

}  // namespace window
