#include "app/window/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/window/ImGuiLayer.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace window {
namespace {

using platform::ads::AdPosition;

ImVec2 BannerCorner(AdPosition position, ImVec2 screen, float w, float h) {
  switch (position) {
    case AdPosition::Top:
      return {(screen.x - w) / 2, 0};
    case AdPosition::Bottom:
      return {(screen.x - w) / 2, screen.y - h};
    case AdPosition::TopLeft:
      return {0, 0};
    case AdPosition::TopRight:
      return {screen.x - w, 0};
    case AdPosition::BottomLeft:
      return {0, screen.y - h};
    case AdPosition::BottomRight:
      return {screen.x - w, screen.y - h};
    case AdPosition::Center:
      return {(screen.x - w) / 2, (screen.y - h) / 2};
  }
  return {0, 0};
}

void Centered(ImDrawList& dl, ImFont* font, float px, ImVec2 centre, ImU32 color, const std::string& text) {
  const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, text.c_str());
  dl.AddText(font, px, ImVec2(centre.x - size.x / 2, centre.y - size.y / 2), color, text.c_str());
}

}  // namespace

void AdOverlayPainter::Draw(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 screen, double time) {
  auto& network = platform::ads::SimulatedAdNetwork::Instance();
  for (const auto& banner : network.VisibleBanners()) {
    const float w = std::min(static_cast<float>(banner.widthPx), screen.x);
    const float h = std::min(static_cast<float>(banner.heightPx), screen.y);
    if (w <= 0 || h <= 0) continue;
    const ImVec2 a = BannerCorner(banner.position, screen, w, h);
    const ImVec2 b(a.x + w, a.y + h);
    dl.AddRectFilledMultiColor(a, b, IM_COL32(255, 250, 235, 255), IM_COL32(255, 236, 200, 255),
                               IM_COL32(255, 225, 180, 255), IM_COL32(255, 245, 225, 255));
    dl.AddRect(a, b, IM_COL32(200, 160, 90, 255));
    const float px = std::clamp(h * 0.38f, 10.0f, 28.0f);
    dl.AddRectFilled(ImVec2(a.x + 2, a.y + 2), ImVec2(a.x + px * 1.3f, a.y + px * 0.75f),
                     IM_COL32(250, 190, 40, 255), 3);
    dl.AddText(fonts.FontFor(px * 0.5f, true), px * 0.5f, ImVec2(a.x + 4, a.y + 3), IM_COL32(60, 40, 0, 255),
               "Ad");
    Centered(dl, fonts.FontFor(px, true), px, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
             IM_COL32(90, 60, 20, 255), "Busline Deluxe - ride in style!");
  }
  const auto showing = network.Showing();
  if (!showing) return;
  // A full-screen ad: a dark cover with a glowing card, the kind, and the time left to close.
  dl.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(10, 14, 24, 240));
  const ImVec2 centre(screen.x / 2, screen.y / 2);
  const float card = std::min(screen.x, screen.y) * 0.6f;
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time * 3));
  dl.AddRectFilled(ImVec2(centre.x - card * 0.8f, centre.y - card / 2),
                   ImVec2(centre.x + card * 0.8f, centre.y + card / 2),
                   IM_COL32(30 + static_cast<int>(40 * pulse), 90, 200, 255), card * 0.06f);
  const float px = card * 0.1f;
  const std::string kind(platform::ads::AdKindName(showing->kind));
  Centered(dl, fonts.FontFor(px, true), px, ImVec2(centre.x, centre.y - card * 0.18f),
           IM_COL32(255, 255, 255, 255), "Busline Deluxe");
  Centered(dl, fonts.FontFor(px * 0.5f, false), px * 0.5f, ImVec2(centre.x, centre.y + card * 0.02f),
           IM_COL32(220, 230, 255, 255), fmt::format("{} ad", kind));
  const double left = std::max(0.0, showing->length - showing->elapsed);
  const std::string status =
      showing->complete ? "Reward earned - tap close" : fmt::format("{:.0f} s", std::ceil(left));
  Centered(dl, fonts.FontFor(px * 0.55f, true), px * 0.55f, ImVec2(centre.x, centre.y + card * 0.22f),
           IM_COL32(255, 220, 120, 255), status);
  // The progress of the ad along the card's foot.
  const float t =
      showing->length > 0 ? static_cast<float>(std::min(1.0, showing->elapsed / showing->length)) : 1.0f;
  const ImVec2 barA(centre.x - card * 0.7f, centre.y + card * 0.4f);
  dl.AddRectFilled(barA, ImVec2(centre.x + card * 0.7f, barA.y + 6), IM_COL32(255, 255, 255, 60), 3);
  dl.AddRectFilled(barA, ImVec2(barA.x + card * 1.4f * t, barA.y + 6), IM_COL32(255, 220, 120, 255), 3);
  // The close button, top right (the network closes the ad when it is tapped).
  const float r = std::max(14.0f, screen.y * 0.03f);
  const ImVec2 close(screen.x - r * 2, r * 2);
  dl.AddCircleFilled(close, r, IM_COL32(255, 255, 255, 200), 24);
  dl.AddLine(ImVec2(close.x - r * 0.45f, close.y - r * 0.45f),
             ImVec2(close.x + r * 0.45f, close.y + r * 0.45f), IM_COL32(20, 20, 20, 255), 3);
  dl.AddLine(ImVec2(close.x + r * 0.45f, close.y - r * 0.45f),
             ImVec2(close.x - r * 0.45f, close.y + r * 0.45f), IM_COL32(20, 20, 20, 255), 3);
}

}  // namespace window
