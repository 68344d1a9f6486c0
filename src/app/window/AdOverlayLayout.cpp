/*
 * Works out the consent card and its buttons from the screen size alone, and answers a press by
 * rebuilding the same rectangles. Nothing is stored between the two, so drawing and press must use
 * the same screen size for the hit areas to match the picture.
 */
#include "app/window/AdOverlayLayout.h"

#include <algorithm>

namespace window {

bool Inside(ImVec2 p, ImVec2 min, ImVec2 max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

ConsentLayout ConsentDialog(ImVec2 screen) {
  // A card 60 % of the height tall, up to 1.6 times as wide, centred; the buttons side by side at its foot.
  const float h = screen.y * 0.6f;
  const float w = std::min(screen.x * 0.9f, h * 1.6f);
  const ImVec2 c(screen.x / 2, screen.y / 2);
  ConsentLayout l;
  l.cardMin = ImVec2(c.x - w / 2, c.y - h / 2);
  l.cardMax = ImVec2(c.x + w / 2, c.y + h / 2);
  const float bh = h * 0.14f;
  const float gap = w * 0.04f;
  // Two buttons and three equal gaps fill the card's width: on 1000 x 500, w is 480, gap 19.2 and
  // bw 211.2.
  const float bw = (w - gap * 3) / 2;
  const float top = l.cardMax.y - gap - bh;
  l.declineMin = ImVec2(l.cardMin.x + gap, top);
  l.declineMax = ImVec2(l.declineMin.x + bw, top + bh);
  l.acceptMin = ImVec2(l.declineMax.x + gap, top);
  l.acceptMax = ImVec2(l.acceptMin.x + bw, top + bh);
  return l;
}

std::optional<bool> ConsentAnswerAt(ImVec2 p, ImVec2 screen) {
  const ConsentLayout l = ConsentDialog(screen);
  if (Inside(p, l.acceptMin, l.acceptMax)) return true;
  if (Inside(p, l.declineMin, l.declineMax)) return false;
  return std::nullopt;
}

}  // namespace window
