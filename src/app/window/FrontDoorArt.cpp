// The front door's pictures: the studio's logo, the title card, the loading card, the ignition key,
// the drivers' faces (choice and licence photo) and the twelve flags. All drawn with ImGui's vector
// drawing, in the square of the canvas unless a picture fills its whole rectangle.
#include "app/window/FrontDoorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace window {
namespace {

// A float copy of pi, so the arc angles below stay in ImGui's float arithmetic.
constexpr float kPi = std::numbers::pi_v<float>;

// Packs a colour for the draw list. Only alpha is clamped, so red, green and blue are expected in
// 0..1 already.
ImU32 Col(float r, float g, float b, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, std::clamp(alpha, 0.0f, 1.0f)));
}
// Multiplies the colour's own alpha by the given one, so a fade also works on a colour that is
// already translucent.
ImU32 Col(ImVec4 c, float alpha) {
  return Col(c.x, c.y, c.z, c.w * alpha);
}

// A point of the whole rectangle (not only its square), in 0..1 of its width and height.
ImVec2 R(const ArtCanvas& c, float x, float y) {
  // Stretches with the rectangle, unlike c.P and c.L, which work in its square. Full-width scenery
  // uses R; what must stay round takes its radius from one length.
  return {c.min.x + (c.max.x - c.min.x) * x, c.min.y + (c.max.y - c.min.y) * y};
}

// ImGui takes the corner colours clockwise from the top left, hence top twice and then bottom
// twice.
void VerticalGradient(const ArtCanvas& c, float y0, float y1, ImU32 top, ImU32 bottom) {
  c.dl.AddRectFilledMultiColor(R(c, 0, y0), R(c, 1, y1), top, top, bottom, bottom);
}

// ---- the studio's logo: a bus's face in an orange roundel

void PaintStudioLogo(const ArtCanvas& c, int, ImVec4 tint) {
  // Only the tint's alpha is used: the logo keeps its own colours and can still be faded in and
  // out.
  const float a = tint.w;
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.49f), Col(0.95f, 0.5f, 0.12f, a), 64);
  // Covers all but the outer 0.06 of the orange disc, which leaves the rim.
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.43f), Col(0.07f, 0.1f, 0.16f, a), 64);
  // The bus seen from the front: body, windscreen, destination sign, lights, bumper, wheels.
  c.dl.AddRectFilled(c.P(0.27f, 0.2f), c.P(0.73f, 0.76f), Col(0.98f, 0.78f, 0.2f, a), c.L(0.06f));
  c.dl.AddRectFilled(c.P(0.31f, 0.24f), c.P(0.69f, 0.31f), Col(0.1f, 0.1f, 0.1f, a), c.L(0.015f));
  // A null font makes ImGui use its current one. The text is placed by its top left corner and not
  // measured, so a font of other widths shifts it within the sign.
  c.dl.AddText(nullptr, c.L(0.055f), c.P(0.39f, 0.245f), Col(1.0f, 0.6f, 0.1f, a), "LINE 1");
  c.dl.AddRectFilled(c.P(0.31f, 0.34f), c.P(0.69f, 0.55f), Col(0.55f, 0.8f, 0.95f, a), c.L(0.02f));
  c.dl.AddLine(c.P(0.5f, 0.34f), c.P(0.5f, 0.55f), Col(0.2f, 0.3f, 0.4f, a), c.L(0.012f));
  c.dl.AddCircleFilled(c.P(0.35f, 0.64f), c.L(0.035f), Col(1, 1, 0.85f, a), 20);
  c.dl.AddCircleFilled(c.P(0.65f, 0.64f), c.L(0.035f), Col(1, 1, 0.85f, a), 20);
  c.dl.AddRectFilled(c.P(0.29f, 0.7f), c.P(0.71f, 0.74f), Col(0.25f, 0.25f, 0.28f, a), c.L(0.01f));
  // The wheels start where the body ends, at 0.76, so only the part below the bus shows.
  c.dl.AddRectFilled(c.P(0.3f, 0.76f), c.P(0.38f, 0.82f), Col(0.45f, 0.47f, 0.52f, a), c.L(0.015f));
  c.dl.AddRectFilled(c.P(0.62f, 0.76f), c.P(0.7f, 0.82f), Col(0.45f, 0.47f, 0.52f, a), c.L(0.015f));
}

// ---- the title card: sky, sun, hills, a town on the left, the road ahead

void PaintTitleCard(const ArtCanvas& c, int, ImVec4 tint) {
  const float a = tint.w;
  // The sky stops at 0.62, the horizon that the town, the ground and the road below share. Moving
  // it means changing all of them.
  VerticalGradient(c, 0, 0.62f, Col(0.23f, 0.47f, 0.85f, a), Col(0.7f, 0.86f, 0.98f, a));
  c.dl.AddCircleFilled(R(c, 0.8f, 0.2f), c.L(0.09f), Col(1.0f, 0.92f, 0.6f, a), 40);
  // Hills.
  for (int i = 0; i < 5; ++i) {
    // Five centres from 0.1 to 0.98 across, close enough for the hills to overlap. They lie below
    // the horizon, and the ground drawn later hides their lower parts, leaving rounded tops.
    const float x = 0.1f + 0.22f * static_cast<float>(i);
    c.dl.AddCircleFilled(R(c, x, 0.7f), (c.max.x - c.min.x) * 0.16f, Col(0.33f, 0.62f, 0.33f, a), 48);
  }
  // The town's skyline on the left.
  const std::array<float, 6> heights = {0.22f, 0.34f, 0.27f, 0.4f, 0.3f, 0.24f};
  // Buildings stand on the horizon and rise by their height. Each is 0.05 wide in steps of 0.055,
  // which leaves a narrow gap; the last one ends at 0.345.
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const float x0 = 0.02f + 0.055f * static_cast<float>(i);
    c.dl.AddRectFilled(R(c, x0, 0.62f - heights[i]), R(c, x0 + 0.05f, 0.62f), Col(0.36f, 0.42f, 0.55f, a));
    // Rows of windows from just under the roof down to the ground: a building 0.22 high has its
    // roof at 0.4 and rows at 0.43, 0.48, 0.53 and 0.58.
    for (float y = 0.62f - heights[i] + 0.03f; y < 0.6f; y += 0.05f)
      c.dl.AddRectFilled(R(c, x0 + 0.012f, y), R(c, x0 + 0.038f, y + 0.02f), Col(0.95f, 0.88f, 0.55f, a));
  }
  // The ground and the road running to the horizon.
  c.dl.AddRectFilled(R(c, 0, 0.62f), R(c, 1, 1), Col(0.42f, 0.68f, 0.36f, a));
  // The corners go round the shape, top left first. The road widens from 0.06 of the width at the
  // horizon to 0.7 at the bottom edge, which gives the perspective.
  c.dl.AddQuadFilled(R(c, 0.47f, 0.62f), R(c, 0.53f, 0.62f), R(c, 0.85f, 1), R(c, 0.15f, 1),
                     Col(0.3f, 0.31f, 0.34f, a));
  for (int i = 0; i < 6; ++i) {
    // The centre line's dashes move apart towards the viewer: they start at 0.64, 0.715, 0.82 and
    // 0.955. The fifth would start at 1.12, below the picture, and ends the loop.
    const float t0 = 0.64f + 0.06f * static_cast<float>(i) * (1 + 0.25f * static_cast<float>(i));
    // The dashes also grow longer, from 0.025 to 0.0625 for the fourth, which would end at 1.0175
    // and is cut at the bottom edge below.
    const float t1 = t0 + 0.025f * (1 + 0.5f * static_cast<float>(i));
    if (t0 >= 1) break;
    // Half the dash's width at its upper and lower end, growing with the distance from the
    // horizon, so each dash tapers like the road.
    const float w0 = 0.004f + 0.01f * (t0 - 0.62f), w1 = 0.004f + 0.01f * (std::min(t1, 1.0f) - 0.62f);
    c.dl.AddQuadFilled(R(c, 0.5f - w0, t0), R(c, 0.5f + w0, t0), R(c, 0.5f + w1, std::min(t1, 1.0f)),
                       R(c, 0.5f - w1, std::min(t1, 1.0f)), Col(1, 1, 1, a * 0.9f));
  }
}

// ---- the loading card: dusk at a bus stop

void PaintLoadingCard(const ArtCanvas& c, int, ImVec4 tint) {
  const float a = tint.w;
  // The bands meet without gaps: sky down to 0.66, road to 0.8, kerb to 0.83 and pavement to the
  // bottom.
  VerticalGradient(c, 0, 0.66f, Col(0.1f, 0.16f, 0.36f, a), Col(0.95f, 0.55f, 0.35f, a));
  c.dl.AddRectFilled(R(c, 0, 0.66f), R(c, 1, 0.8f), Col(0.28f, 0.29f, 0.32f, a));
  c.dl.AddRectFilled(R(c, 0, 0.8f), R(c, 1, 0.83f), Col(0.75f, 0.75f, 0.72f, a));
  c.dl.AddRectFilled(R(c, 0, 0.83f), R(c, 1, 1), Col(0.2f, 0.22f, 0.26f, a));
  for (int i = 0; i < 8; ++i) {
    // Eight lane marks; the last one starts at 0.94 and ends exactly at the right edge.
    const float x = 0.03f + 0.13f * static_cast<float>(i);
    c.dl.AddRectFilled(R(c, x, 0.725f), R(c, x + 0.06f, 0.735f), Col(1, 1, 1, a * 0.85f));
  }
  // The stop: a pole with its round sign.
  const float side = c.max.y - c.min.y;
  // The pole is drawn before the sign, so the disc covers its top, and it ends at 0.8 where the
  // kerb begins.
  c.dl.AddRectFilled(R(c, 0.795f, 0.42f), R(c, 0.805f, 0.8f), Col(0.7f, 0.72f, 0.75f, a));
  c.dl.AddCircleFilled(R(c, 0.8f, 0.4f), side * 0.06f, Col(0.95f, 0.8f, 0.15f, a), 32);
  // Slightly smaller than the disc beneath it, which leaves a yellow ring. Both radii come from
  // the height alone, so the sign stays round on a wide card.
  c.dl.AddCircleFilled(R(c, 0.8f, 0.4f), side * 0.05f, Col(0.1f, 0.45f, 0.25f, a), 32);
  const ImVec2 at = R(c, 0.8f, 0.4f);
  ImFont* font = ImGui::GetFont();
  const float px = side * 0.042f;
  // Measured at the size it is drawn with, so the word sits in the middle of the sign whatever the
  // font.
  const ImVec2 ts = font->CalcTextSizeA(px, 1e9f, 0, "BUS");
  c.dl.AddText(font, px, ImVec2(at.x - ts.x / 2, at.y - ts.y / 2), Col(1, 1, 1, a), "BUS");
}

// ---- the ignition key on its disc

void PaintIgnitionKey(const ArtCanvas& c, int, ImVec4 tint) {
  const float a = tint.w;
  // Here the tint's colour counts too: it fills the disc, and the factor 1 leaves its alpha as it
  // is.
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.48f), Col(tint, 1), 48);
  const ImU32 metal = Col(0.88f, 0.88f, 0.9f, a), dark = Col(0.35f, 0.37f, 0.42f, a);
  // The bow, with its hole, and the blade with its teeth, turned to the start position.
  c.dl.AddCircleFilled(c.P(0.34f, 0.5f), c.L(0.15f), metal, 32);
  // The hole is painted in the disc's colour and not cut out, so it has to follow the bow and use
  // the same tint.
  c.dl.AddCircleFilled(c.P(0.3f, 0.5f), c.L(0.045f), Col(tint, 1), 16);
  c.dl.AddRectFilled(c.P(0.45f, 0.46f), c.P(0.8f, 0.54f), metal, c.L(0.02f));
  for (int i = 0; i < 3; ++i) {
    // Three teeth at 0.58, 0.65 and 0.72, hanging from the blade's lower edge at 0.54.
    const float x = 0.58f + 0.07f * static_cast<float>(i);
    c.dl.AddRectFilled(c.P(x, 0.54f), c.P(x + 0.04f, 0.6f), metal);
  }
  c.dl.AddLine(c.P(0.47f, 0.5f), c.P(0.78f, 0.5f), dark, c.L(0.012f));
}

// ---- faces: six drivers

struct Face {
  ImVec4 skin, hair, shirt;
  int style;  // 0 short, 1 long, 2 bun, 3 cap, 4 beard, 5 curls
};

// A variant picks a face by its place in the table, so reordering the rows changes the drivers
// players see. Numbers past the end wrap round (6 gives face 0), and negative ones count by their
// size (-1 gives face 1).
const Face& FaceOf(int variant) {
  static const std::array<Face, 6> faces = {{
      {{0.96f, 0.8f, 0.66f, 1}, {0.3f, 0.18f, 0.08f, 1}, {0.2f, 0.45f, 0.85f, 1}, 0},
      {{0.78f, 0.58f, 0.42f, 1}, {0.12f, 0.08f, 0.05f, 1}, {0.85f, 0.3f, 0.35f, 1}, 1},
      {{0.52f, 0.36f, 0.26f, 1}, {0.08f, 0.06f, 0.05f, 1}, {0.3f, 0.7f, 0.4f, 1}, 2},
      {{0.93f, 0.76f, 0.6f, 1}, {0.85f, 0.65f, 0.25f, 1}, {0.95f, 0.6f, 0.15f, 1}, 3},
      {{0.66f, 0.47f, 0.33f, 1}, {0.2f, 0.14f, 0.1f, 1}, {0.45f, 0.35f, 0.75f, 1}, 4},
      {{0.4f, 0.27f, 0.2f, 1}, {0.1f, 0.07f, 0.06f, 1}, {0.15f, 0.62f, 0.68f, 1}, 5},
  }};
  return faces[static_cast<std::size_t>(std::abs(variant)) % faces.size()];
}

// A head and shoulders in the square (0..1), kept inside it.
void DrawFace(const ArtCanvas& c, const Face& f, float a) {
  const ImU32 skin = Col(f.skin, a), hair = Col(f.hair, a), shirt = Col(f.shirt, a);
  // Long hair goes behind everything else: the shoulders, neck and head drawn next cover its
  // middle and leave the sides showing.
  if (f.style == 1) c.dl.AddRectFilled(c.P(0.28f, 0.3f), c.P(0.72f, 0.72f), hair, c.L(0.12f));
  // Shoulders: a rounded top of the shirt, cut at the square's bottom.
  c.dl.AddRectFilled(c.P(0.18f, 0.74f), c.P(0.82f, 1.0f), shirt, c.L(0.2f), ImDrawFlags_RoundCornersTop);
  c.dl.AddRectFilled(c.P(0.44f, 0.62f), c.P(0.56f, 0.78f), skin);
  // The head comes before the hair and the features, which are painted on top of it.
  c.dl.AddCircleFilled(c.P(0.5f, 0.46f), c.L(0.2f), skin, 40);
  switch (f.style) {
    case 0:
    case 4:
      // With y growing downwards, pi to 2 pi is the upper half of the circle. Filling it closes
      // the arc with a straight line at 0.44, just above the eyes at 0.46, and the radius is a
      // little larger than the head's so that the hair covers its edge.
      c.dl.PathArcTo(c.P(0.5f, 0.44f), c.L(0.21f), kPi, 2 * kPi, 20);
      c.dl.PathFillConvex(hair);
      break;
    case 1:
      c.dl.PathArcTo(c.P(0.5f, 0.45f), c.L(0.22f), kPi, 2 * kPi, 20);
      c.dl.PathFillConvex(hair);
      break;
    case 2:
      c.dl.PathArcTo(c.P(0.5f, 0.44f), c.L(0.21f), kPi, 2 * kPi, 20);
      c.dl.PathFillConvex(hair);
      // The bun reaches down to 0.29 and the hair's top is at 0.23, so the two join.
      c.dl.AddCircleFilled(c.P(0.5f, 0.2f), c.L(0.09f), hair, 24);
      break;
    case 3:  // a driver's cap with its peak
      // The cap sits higher than hair does, its lower edge at 0.4. The peak then covers that edge
      // and reaches further out on the right than on the left, as if the head were slightly
      // turned.
      c.dl.PathArcTo(c.P(0.5f, 0.4f), c.L(0.22f), kPi, 2 * kPi, 20);
      c.dl.PathFillConvex(Col(0.12f, 0.2f, 0.4f, a));
      c.dl.AddRectFilled(c.P(0.3f, 0.37f), c.P(0.76f, 0.42f), Col(0.08f, 0.12f, 0.25f, a), c.L(0.02f));
      c.dl.AddCircleFilled(c.P(0.5f, 0.28f), c.L(0.03f), Col(0.95f, 0.8f, 0.2f, a), 12);
      break;
    case 5:
      for (int i = 0; i < 7; ++i) {
        // Dividing by 6 puts the seven curls at even steps with one at each end of the half
        // circle; the middle one, i = 3, lands at the top, (0.5, 0.27).
        const float angle = kPi + kPi * static_cast<float>(i) / 6;
        c.dl.AddCircleFilled(c.P(0.5f + 0.19f * std::cos(angle), 0.44f + 0.17f * std::sin(angle)), c.L(0.07f),
                             hair, 16);
      }
      break;
    default:
      break;
  }
  // The beard is the lower half of a circle, 0 to pi. It follows the head and the short hair it
  // shares with style 0, and a strip of skin colour on top of it serves as the mouth.
  if (f.style == 4) {
    c.dl.PathArcTo(c.P(0.5f, 0.5f), c.L(0.19f), 0, kPi, 20);
    c.dl.PathFillConvex(hair);
    c.dl.AddRectFilled(c.P(0.45f, 0.55f), c.P(0.55f, 0.58f), skin);
  }
  const ImU32 eye = Col(0.12f, 0.12f, 0.14f, a);
  c.dl.AddCircleFilled(c.P(0.43f, 0.46f), c.L(0.022f), eye, 12);
  c.dl.AddCircleFilled(c.P(0.57f, 0.46f), c.L(0.022f), eye, 12);
  // The bearded face already has its mouth. The others get a smile: the bottom part of a small
  // circle, stroked as an open line.
  if (f.style != 4) {
    c.dl.PathArcTo(c.P(0.5f, 0.52f), c.L(0.06f), 0.15f * kPi, 0.85f * kPi, 10);
    c.dl.PathStroke(Col(0.45f, 0.2f, 0.18f, a), 0, c.L(0.015f));
  }
}

// A choice: the face on a round light back.
void PaintDriverAvatar(const ArtCanvas& c, int variant, ImVec4 tint) {
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.49f), Col(0.88f, 0.92f, 0.97f, tint.w), 48);
  // Keeps the face inside the square. The true intersects with the clip already in force, so a
  // scrolled or cut-off panel still cuts the picture, and each push needs its pop or later drawing
  // stays clipped.
  c.dl.PushClipRect(c.P(0, 0), c.P(1, 1), true);
  DrawFace(c, FaceOf(variant), tint.w);
  c.dl.PopClipRect();
}

// The licence photo: the face on a pale blue backdrop; variant -1 is the empty photo (a silhouette).
void PaintLicencePhoto(const ArtCanvas& c, int variant, ImVec4 tint) {
  const float a = tint.w;
  c.dl.AddRectFilled(c.min, c.max, Col(0.78f, 0.86f, 0.95f, a), c.L(0.04f));
  c.dl.PushClipRect(c.min, c.max, true);
  // Must be tested before FaceOf, which would turn -1 into face 1 instead of the empty photo.
  if (variant < 0) {
    const ImU32 grey = Col(0.6f, 0.65f, 0.72f, a);
    c.dl.AddCircleFilled(c.P(0.5f, 0.44f), c.L(0.2f), grey, 40);
    // The silhouette repeats the head's radius and the shoulders' width from DrawFace, so the
    // photo does not jump when a face replaces it.
    c.dl.AddRectFilled(c.P(0.18f, 0.72f), c.P(0.82f, 1.0f), grey, c.L(0.2f), ImDrawFlags_RoundCornersTop);
  } else {
    DrawFace(c, FaceOf(variant), a);
  }
  c.dl.PopClipRect();
  // Drawn after the clip is lifted and last of all, so the frame is not cut and lies over the
  // shoulders. It is at least one pixel thick on small cards.
  c.dl.AddRect(c.min, c.max, Col(0.3f, 0.35f, 0.45f, a), c.L(0.04f), 0, std::max(1.0f, c.L(0.015f)));
}

// ---- twelve flags

enum class Layout { Upright, Across, Disc, Cross, Wheel };

// What the colours mean depends on the layout: the striped ones, Wheel included, use all three in
// order from the left or top. Disc and Cross take the first as the field and the second as the
// figure, and ignore the third.
struct Flag {
  Layout layout;
  std::array<ImVec4, 3> colours;
};

// Picks by place in the table, as FaceOf does: 12 wraps to the first flag and -1 gives the second.
// The order therefore has to match whatever numbers the countries elsewhere.
const Flag& FlagOf(int variant) {
  static const std::array<Flag, 12> flags = {{
      {Layout::Upright, {{{0.0f, 0.33f, 0.64f, 1}, {1, 1, 1, 1}, {0.94f, 0.25f, 0.21f, 1}}}},      // France
      {Layout::Across, {{{0.0f, 0.0f, 0.0f, 1}, {0.87f, 0.0f, 0.0f, 1}, {1.0f, 0.8f, 0.0f, 1}}}},  // Germany
      {Layout::Upright, {{{0.0f, 0.55f, 0.27f, 1}, {1, 1, 1, 1}, {0.8f, 0.16f, 0.2f, 1}}}},        // Italy
      {Layout::Upright, {{{0.09f, 0.6f, 0.38f, 1}, {1, 1, 1, 1}, {1.0f, 0.53f, 0.24f, 1}}}},       // Ireland
      {Layout::Across, {{{0.68f, 0.11f, 0.16f, 1}, {1, 1, 1, 1}, {0.13f, 0.27f, 0.55f, 1}}}},  // Netherlands
      {Layout::Across, {{{0.93f, 0.16f, 0.22f, 1}, {1, 1, 1, 1}, {0.93f, 0.16f, 0.22f, 1}}}},  // Austria
      {Layout::Disc, {{{1, 1, 1, 1}, {0.74f, 0.0f, 0.18f, 1}, {1, 1, 1, 1}}}},                 // Japan
      {Layout::Cross, {{{0.0f, 0.42f, 0.66f, 1}, {1.0f, 0.8f, 0.0f, 1}, {0, 0, 0, 1}}}},       // Sweden
      {Layout::Upright, {{{0.0f, 0.53f, 0.32f, 1}, {1, 1, 1, 1}, {0.0f, 0.53f, 0.32f, 1}}}},   // Nigeria
      {Layout::Upright,
       {{{0.0f, 0.0f, 0.0f, 1}, {0.99f, 0.85f, 0.14f, 1}, {0.94f, 0.2f, 0.25f, 1}}}},       // Belgium
      {Layout::Wheel, {{{1.0f, 0.6f, 0.2f, 1}, {1, 1, 1, 1}, {0.07f, 0.53f, 0.03f, 1}}}},   // India
      {Layout::Disc, {{{0.0f, 0.42f, 0.31f, 1}, {0.96f, 0.16f, 0.25f, 1}, {0, 0, 0, 1}}}},  // Bangladesh
  }};
  return flags[static_cast<std::size_t>(std::abs(variant)) % flags.size()];
}

void PaintCountryFlag(const ArtCanvas& c, int variant, ImVec4 tint) {
  const float a = tint.w;
  const Flag& f = FlagOf(variant);
  // The flag fills its rectangle at 3:2, centred.
  const float w = c.max.x - c.min.x, h = c.max.y - c.min.y;
  // The narrower of the two limits decides, less a small margin: a rectangle of 300 x 100 gives a
  // flag of 141 x 94.
  const float fw = std::min(w, h * 1.5f) * 0.94f, fh = fw / 1.5f;
  const ImVec2 min((c.min.x + c.max.x - fw) / 2, (c.min.y + c.max.y - fh) / 2);
  const ImVec2 max(min.x + fw, min.y + fh);
  // Places a point in 0..1 of the flag itself, not of the canvas, so the layouts below do not
  // depend on where the flag sits.
  const auto at = [&](float x, float y) { return ImVec2(min.x + fw * x, min.y + fh * y); };
  switch (f.layout) {
    case Layout::Upright:
      // Neighbouring stripes compute their shared edge from the same fraction, so no gap opens
      // between them.
      for (int i = 0; i < 3; ++i)
        c.dl.AddRectFilled(at(static_cast<float>(i) / 3, 0), at(static_cast<float>(i + 1) / 3, 1),
                           Col(f.colours[i], a));
      break;
    case Layout::Across:
    // Wheel is three stripes across with a ring on the middle one, so it shares this code and adds
    // the ring afterwards.
    case Layout::Wheel:
      for (int i = 0; i < 3; ++i)
        c.dl.AddRectFilled(at(0, static_cast<float>(i) / 3), at(1, static_cast<float>(i + 1) / 3),
                           Col(f.colours[i], a));
      if (f.layout == Layout::Wheel)
        c.dl.AddCircle(at(0.5f, 0.5f), fh * 0.13f, Col(0.0f, 0.13f, 0.5f, a), 24, std::max(1.0f, fh * 0.03f));
      break;
    case Layout::Disc:
      c.dl.AddRectFilled(min, max, Col(f.colours[0], a));
      // The field's red value tells the two disc flags apart: on the white field the disc is
      // centred, on the green one it moves left to 0.45. A new disc flag would be placed by the
      // same test.
      c.dl.AddCircleFilled(at(f.colours[0].x > 0.5f ? 0.5f : 0.45f, 0.5f), fh * 0.3f, Col(f.colours[1], a),
                           32);
      break;
    case Layout::Cross:
      c.dl.AddRectFilled(min, max, Col(f.colours[0], a));
      // The upright bar lies left of the middle. Its 0.12 of the width equals 0.18 of the height
      // at 3:2, the same thickness as the bar across.
      c.dl.AddRectFilled(at(0.3f, 0), at(0.42f, 1), Col(f.colours[1], a));
      c.dl.AddRectFilled(at(0, 0.41f), at(1, 0.59f), Col(f.colours[1], a));
      break;
  }
  // A faint outline, so that a white field still has an edge on a light background.
  c.dl.AddRect(min, max, Col(0, 0, 0, a * 0.35f), 0, 0, 1);
}

}  // namespace

// Puts the painters into the registry under their names. The first four ignore the variant; the
// avatar and the flag wrap it round their tables, and the licence photo does so for variants from
// 0 up.
void AddFrontDoorArt(SpriteRegistry& r) {
  r.Add("studio_logo", {.paint = PaintStudioLogo, .ownBack = true});
  r.Add("title_card", {.paint = PaintTitleCard, .ownBack = true});
  r.Add("loading_card", {.paint = PaintLoadingCard, .ownBack = true});
  r.Add("ignition_key", {.paint = PaintIgnitionKey, .ownBack = true});
  r.Add("driver_avatar", {.paint = PaintDriverAvatar, .ownBack = true});
  r.Add("licence_photo", {.paint = PaintLicencePhoto, .ownBack = true});
  r.Add("country_flag", {.paint = PaintCountryFlag, .ownBack = true});
}

}  // namespace window
