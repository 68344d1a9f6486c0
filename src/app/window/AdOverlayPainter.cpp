/*
 * Paints the simulated ads and the consent form into one draw list, back to front: banners, then
 * the full-screen ad, then the form. Each frame it asks the ad network and the consent SDK for
 * their current state and keeps none of its own. Only the consent form takes input here: a press
 * is scaled to drawable pixels, matched against the layout the form was drawn with, and handed
 * back as the player's answer.
 */
#include "app/window/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/window/AdOverlayLayout.h"
#include "app/window/ImGuiLayer.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/consent/SimulatedConsent.h"

namespace window {
namespace {

using platform::ads::AdKind;
using platform::ads::AdPosition;

// Names the kind for the full-screen ad's second line. A banner has no title of its own, so it
// shares the plain "Ad" with any value outside the enum.
const char* Title(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial ad";
    case AdKind::Rewarded:
      return "Rewarded ad";
    case AdKind::RewardedInterstitial:
      return "Rewarded interstitial ad";
    case AdKind::AppOpen:
      return "App open ad";
    case AdKind::Banner:
      break;
  }
  return "Ad";
}

// Gives the banner's top left corner, with y growing downwards. A 320 x 50 banner at Bottom on a
// 1280 x 720 screen starts at (480, 670).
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

// Measures the text first, with a width limit too large to matter and no wrapping, then steps back
// half its size from the centre. Font and px must be the ones it is drawn with, or the text sits
// off centre.
void Centered(ImDrawList& dl, ImFont* font, float px, ImVec2 centre, ImU32 color, const std::string& text) {
  const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, text.c_str());
  dl.AddText(font, px, ImVec2(centre.x - size.x / 2, centre.y - size.y / 2), color, text.c_str());
}

// The full-screen ad on screen: drawn by the function below Draw.
void DrawShowingAd(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 screen, double time,
                   const platform::ads::ShowingAd& ad);

// Wraps text to a width, word by word.
std::vector<std::string> Wrapped(ImFont* font, float px, float width, const std::string& text) {
  // Greedy filling: a word joins the current line while the joined text still fits, otherwise the
  // line is closed and the word starts the next one.
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string tried = line.empty() ? word : line + " " + word;
    // The test for an empty line lets a word wider than the whole width stand alone and stick out.
    // Without it an empty line would be pushed in front of that word.
    if (!line.empty() && font->CalcTextSizeA(px, 1e9f, 0, tried.c_str()).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    // Skips the space. After the last word this is one past the end of the text, which ends the
    // loop.
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A press this frame, in the painter's (drawable pixel) coordinates.
std::optional<ImVec2> PressThisFrame(ImVec2 screen) {
  // True just in the frame the button goes down, so holding it does not answer again and again.
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left)) return std::nullopt;
  const ImGuiIO& io = ImGui::GetIO();
  // A display without a size has no scale to convert with, and this also keeps the division below
  // from dividing by zero.
  if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) return std::nullopt;
  // ImGui reports the mouse in its display units: on a display 1280 wide drawn at 2560 pixels, x
  // 100 becomes 200.
  return ImVec2(io.MousePos.x * screen.x / io.DisplaySize.x, io.MousePos.y * screen.y / io.DisplaySize.y);
}

// Corner radius, text size and label position all follow from the rectangle, so a button scales
// with its card. The primary one is solid blue with white text; the other is pale with a blue
// outline and blue text.
void Button(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 a, ImVec2 b, bool primary, bool hovered,
            const char* label) {
  const float round = (b.y - a.y) * 0.25f;
  const ImU32 fill = primary ? (hovered ? IM_COL32(40, 120, 230, 255) : IM_COL32(26, 98, 210, 255))
                             : (hovered ? IM_COL32(228, 232, 240, 255) : IM_COL32(244, 246, 250, 255));
  dl.AddRectFilled(a, b, fill, round);
  if (!primary) dl.AddRect(a, b, IM_COL32(26, 98, 210, 255), round, 0, 2);
  const float px = (b.y - a.y) * 0.42f;
  Centered(dl, fonts.FontFor(px, true), px, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
           primary ? IM_COL32(255, 255, 255, 255) : IM_COL32(26, 98, 210, 255), label);
}

// The consent form: a card over a dimmed screen with the question and two answers. Either answer is a
// recorded choice; the form closes and the game goes on.
void DrawConsentDialog(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 screen) {
  // ConsentAnswerAt calls the same function for the press, so moving a button in the layout moves
  // its picture and its hit area together.
  const ConsentLayout l = ConsentDialog(screen);
  dl.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 170));
  // The card's height is the unit for the margins and text sizes below, which keeps the
  // proportions on every screen.
  const float card = l.cardMax.y - l.cardMin.y;
  dl.AddRectFilled(l.cardMin, l.cardMax, IM_COL32(255, 255, 255, 255), card * 0.05f);
  const float title = card * 0.085f;
  const float body = card * 0.05f;
  const float left = l.cardMin.x + card * 0.08f;
  float y = l.cardMin.y + card * 0.07f;
  // Takes off both side margins, 0.08 of the card's height each.
  const float width = l.cardMax.x - l.cardMin.x - card * 0.16f;
  ImFont* bold = fonts.FontFor(title, true);
  for (const std::string& line : Wrapped(bold, title, width, "Busline asks for your consent")) {
    dl.AddText(bold, title, ImVec2(left, y), IM_COL32(20, 24, 32, 255), line.c_str());
    // y runs down the card line by line, so a title that wraps to two lines pushes the body text
    // down. Nothing here stops the text at the buttons, so longer wording has to be checked
    // against narrow screens.
    y += title * 1.25f;
  }
  y += title * 0.35f;
  const std::string text =
      "We and our partners use your personal data to show personalised ads, to measure how ads "
      "perform and to store and access information on your device. You can change your choice at any "
      "time in the privacy settings.";
  ImFont* font = fonts.FontFor(body, false);
  for (const std::string& line : Wrapped(font, body, width, text)) {
    dl.AddText(font, body, ImVec2(left, y), IM_COL32(60, 66, 80, 255), line.c_str());
    y += body * 1.35f;
  }
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // The same scaling as for a press, but a display without a size falls back to 1, because the
  // buttons must still be drawn.
  const ImVec2 scale(ImGui::GetIO().DisplaySize.x > 0 ? screen.x / ImGui::GetIO().DisplaySize.x : 1.0f,
                     ImGui::GetIO().DisplaySize.y > 0 ? screen.y / ImGui::GetIO().DisplaySize.y : 1.0f);
  const ImVec2 at(mouse.x * scale.x, mouse.y * scale.y);
  // Hover uses the same Inside test as the press, so the button that lights up is the one a click
  // would answer.
  Button(dl, fonts, l.acceptMin, l.acceptMax, true, Inside(at, l.acceptMin, l.acceptMax), "Consent");
  Button(dl, fonts, l.declineMin, l.declineMax, false, Inside(at, l.declineMin, l.declineMax),
         "Do not consent");
}

}  // namespace

void AdOverlayPainter::Draw(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 screen, double time) {
  auto& network = platform::ads::SimulatedAdNetwork::Instance();
  for (const auto& banner : network.VisibleBanners()) {
    // A banner larger than the screen is cut to the screen's size, which keeps its corner from
    // going negative in BannerCorner.
    const float w = std::min(static_cast<float>(banner.widthPx), screen.x);
    const float h = std::min(static_cast<float>(banner.heightPx), screen.y);
    // An empty size is skipped here, before the text sizes are derived from it.
    if (w <= 0 || h <= 0) continue;
    const ImVec2 a = BannerCorner(banner.position, screen, w, h);
    const ImVec2 b(a.x + w, a.y + h);
    dl.AddRectFilledMultiColor(a, b, IM_COL32(255, 250, 235, 255), IM_COL32(255, 236, 200, 255),
                               IM_COL32(255, 225, 180, 255), IM_COL32(255, 245, 225, 255));
    dl.AddRect(a, b, IM_COL32(200, 160, 90, 255));
    // The slogan's size follows the banner's height within limits: 50 high gives 19, while 100
    // high would give 38 and is held at 28.
    const float px = std::clamp(h * 0.38f, 10.0f, 28.0f);
    // The tag in the corner grows with the slogan: at px 20 it reaches from 2 to 26 across and
    // from 2 to 15 down.
    dl.AddRectFilled(ImVec2(a.x + 2, a.y + 2), ImVec2(a.x + px * 1.3f, a.y + px * 0.75f),
                     IM_COL32(250, 190, 40, 255), 3);
    dl.AddText(fonts.FontFor(px * 0.5f, true), px * 0.5f, ImVec2(a.x + 4, a.y + 3), IM_COL32(60, 40, 0, 255),
               "Ad");
    Centered(dl, fonts.FontFor(px, true), px, ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
             IM_COL32(90, 60, 20, 255), "Busline Deluxe - ride in style!");
  }
  if (const auto showing = network.Showing()) DrawShowingAd(dl, fonts, screen, time, *showing);
  auto& consent = platform::consent::SimulatedConsent::Instance();
  // Without a form on screen no press is looked at, so clicks never reach the consent SDK by
  // accident.
  if (!consent.FormShowing()) return;
  DrawConsentDialog(dl, fonts, screen);
  if (const auto press = PressThisFrame(screen)) {
    // A press beside both buttons gives no answer and leaves the form open. The form has already
    // been drawn for this frame, so an answer shows from the next one.
    if (const auto answer = ConsentAnswerAt(*press, screen)) consent.AnswerForm(*answer);
  }
}

namespace {

// Draws only: the countdown and completion come from the ad's own fields, and time serves the glow
// alone.
void DrawShowingAd(ImDrawList& dl, const ImGuiLayer& fonts, ImVec2 screen, double time,
                   const platform::ads::ShowingAd& ad) {
  // A full-screen ad: a dark cover with a glowing card, the kind, and the time left to close.
  dl.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(10, 14, 24, 240));
  const ImVec2 centre(screen.x / 2, screen.y / 2);
  // The shorter side sets the card's unit, so its full width of 1.6 units, 0.96 of that side, fits
  // in portrait as well as landscape.
  const float card = std::min(screen.x, screen.y) * 0.6f;
  // Maps the sine to 0..1, one swell about every 2.1 seconds. It moves only the card's red
  // channel, between 30 and 70, which stays inside the byte range.
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time * 3));
  dl.AddRectFilled(ImVec2(centre.x - card * 0.8f, centre.y - card / 2),
                   ImVec2(centre.x + card * 0.8f, centre.y + card / 2),
                   IM_COL32(30 + static_cast<int>(40 * pulse), 90, 200, 255), card * 0.06f);
  const float px = card * 0.1f;
  Centered(dl, fonts.FontFor(px, true), px, ImVec2(centre.x, centre.y - card * 0.18f),
           IM_COL32(255, 255, 255, 255), "Busline Deluxe");
  Centered(dl, fonts.FontFor(px * 0.5f, false), px * 0.5f, ImVec2(centre.x, centre.y + card * 0.02f),
           IM_COL32(220, 230, 255, 255), Title(ad.kind));
  // Held at zero, so an ad that runs past its length does not count below it.
  const double left = std::max(0.0, ad.length - ad.elapsed);
  const bool rewarded = ad.kind == AdKind::Rewarded || ad.kind == AdKind::RewardedInterstitial;
  // The seconds are rounded up: 4.2 left shows "5 s", and "0 s" appears only once no time is left.
  // A rewarded ad gets "Reward in " in front, and its closing line names the reward.
  const std::string status = ad.complete
                                 ? (rewarded ? "Reward earned - tap close" : "Tap close to go on")
                                 : (rewarded ? "Reward in " : "") + fmt::format("{:.0f} s", std::ceil(left));
  Centered(dl, fonts.FontFor(px * 0.55f, true), px * 0.55f, ImVec2(centre.x, centre.y + card * 0.22f),
           IM_COL32(255, 220, 120, 255), status);
  // The progress of the ad along the card's foot.
  const float t = ad.length > 0 ? static_cast<float>(std::min(1.0, ad.elapsed / ad.length)) : 1.0f;
  // The bar spans 0.7 of a unit either side of the centre, so the filled part below is 1.4 units
  // times t. An ad without a length counts as full, which avoids dividing by zero.
  const ImVec2 barA(centre.x - card * 0.7f, centre.y + card * 0.4f);
  dl.AddRectFilled(barA, ImVec2(centre.x + card * 0.7f, barA.y + 6), IM_COL32(255, 255, 255, 60), 3);
  dl.AddRectFilled(barA, ImVec2(barA.x + card * 1.4f * t, barA.y + 6), IM_COL32(255, 220, 120, 255), 3);
  // The close button, top right (the network closes the ad when it is tapped).
  const float r = std::max(14.0f, screen.y * 0.03f);
  // The centre lies two radii from the top and right edges, leaving one radius of margin. On a
  // screen 1080 high the radius is 32.4 and the centre 64.8 in; low screens keep a radius of 14.
  const ImVec2 close(screen.x - r * 2, r * 2);
  dl.AddCircleFilled(close, r, IM_COL32(255, 255, 255, 200), 24);
  dl.AddLine(ImVec2(close.x - r * 0.45f, close.y - r * 0.45f),
             ImVec2(close.x + r * 0.45f, close.y + r * 0.45f), IM_COL32(20, 20, 20, 255), 3);
  dl.AddLine(ImVec2(close.x + r * 0.45f, close.y - r * 0.45f),
             ImVec2(close.x - r * 0.45f, close.y + r * 0.45f), IM_COL32(20, 20, 20, 255), 3);
}

}  // namespace

}  // namespace window
