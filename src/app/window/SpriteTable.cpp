// The game's pictures, drawn with ImGui's vector drawing: panels, the dashboard's icons (doors, fuel,
// money, lights, indicators, gears, pedals), the control-mode icons, faces, flags and the icons of the
// menus' and panels' buttons. One painter per art, and one table at the end that names them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/window/FrontDoorArt.h"
#include "app/window/SpriteRegistry.h"

namespace window {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// shade multiplies only red, green and blue, and alpha multiplies only the opacity, so a darker
// ink stays as opaque as its tint: a channel of 0.8 at shade 0.45 becomes 0.36. The products are
// clamped before they are packed into bytes.
ImU32 Col(ImVec4 c, float shade = 1, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x * shade, 0.f, 1.f), std::clamp(c.y * shade, 0.f, 1.f),
             std::clamp(c.z * shade, 0.f, 1.f), std::clamp(c.w * alpha, 0.f, 1.f)));
}

// The inks most icons share: the tint, a dark shade of it, white, and a stroke width for the size.
struct Inks {
  // The stroke is 7% of the square's side but at least 1.5 pixels, so thin lines stay visible on
  // small icons: a side of 20 would give 1.4 and gets 1.5, a side of 100 gets 7. White and shadow
  // take only the opacity from the tint, so they fade with the icon but keep their hue.
  Inks(const ArtCanvas& c, ImVec4 tint)
      : main(Col(tint)),
        dark(Col(tint, 0.45f)),
        white(Col(ImVec4(1, 1, 1, tint.w))),
        shadow(IM_COL32(0, 0, 0, static_cast<int>(90 * tint.w))),
        stroke(std::max(1.5f, c.L(0.07f))) {}
  ImU32 main, dark, white, shadow;
  float stroke;
};

// dir: -1 left, 1 right, 0 up.
void DrawArrow(const ArtCanvas& c, float dir, ImU32 col) {
  // The exact comparison works because callers pass the literals -1, 0 and 1. Head and shaft
  // overlap by 0.02 of the side (the shaft starts at 0.48, the head ends at 0.5), so no seam shows
  // between them.
  if (dir == 0) {
    c.dl.AddTriangleFilled(c.P(0.5f, 0.12f), c.P(0.85f, 0.5f), c.P(0.15f, 0.5f), col);
    c.dl.AddRectFilled(c.P(0.38f, 0.48f), c.P(0.62f, 0.88f), col);
    return;
  }
  const float tip = dir < 0 ? 0.12f : 0.88f, base = 0.5f;
  c.dl.AddTriangleFilled(c.P(tip, 0.5f), c.P(base, 0.15f), c.P(base, 0.85f), col);
  // The shaft's ends are chosen per direction so that a stays left of b, as the rectangle's min
  // and max corners need: 0.48 to 0.88 when pointing left, 0.12 to 0.52 when pointing right.
  // Either way it reaches 0.02 into the head, whose base is at 0.5.
  const float a = dir < 0 ? 0.48f : 0.12f, b = dir < 0 ? 0.88f : 0.52f;
  c.dl.AddRectFilled(c.P(a, 0.38f), c.P(b, 0.62f), col);
}

void DrawCentredLetter(const ArtCanvas& c, const char* letter, ImU32 col) {
  ImFont* font = ImGui::GetFont();
  // Measures the text at the same size it is drawn with, so that half its width and height can be
  // taken off the centre point. The huge width limit and the zero wrap width keep it on one line.
  const ImVec2 ts = font->CalcTextSizeA(c.L(0.6f), 1e9f, 0, letter);
  c.dl.AddText(font, c.L(0.6f), ImVec2(c.P(0.5f, 0.5f).x - ts.x / 2, c.P(0.5f, 0.5f).y - ts.y / 2), col,
               letter);
}

// ---- shapes

void PaintRoundedPanel(const ArtCanvas& c, int, ImVec4 tint) {
  // The panel uses the full min..max rectangle instead of P and L, which cover only the centred
  // square; a wide panel would otherwise fill just its middle.
  const float w = c.max.x - c.min.x, h = c.max.y - c.min.y;
  // The corner radius follows the shorter side up to 18 pixels: a 200 by 50 panel gets 9, while a
  // 400 by 200 one would get 36 and is held at 18.
  const float r = std::min(std::min(w, h) * 0.18f, 18.0f);
  // The shadow is drawn before the panel and 3 pixels lower, so only its bottom edge shows, and it
  // reaches 3 pixels past max.y.
  c.dl.AddRectFilled(ImVec2(c.min.x, c.min.y + 3), ImVec2(c.max.x, c.max.y + 3),
                     IM_COL32(0, 0, 0, static_cast<int>(60 * tint.w)), r);
  c.dl.AddRectFilled(c.min, c.max, Col(tint), r);
  // A soft top highlight gives the panel some depth.
  c.dl.AddRectFilledMultiColor(ImVec2(c.min.x + r * 0.5f, c.min.y + 1),
                               ImVec2(c.max.x - r * 0.5f, c.min.y + h * 0.45f),
                               IM_COL32(255, 255, 255, static_cast<int>(40 * tint.w)),
                               IM_COL32(255, 255, 255, static_cast<int>(40 * tint.w)),
                               IM_COL32(255, 255, 255, 0), IM_COL32(255, 255, 255, 0));
}

void PaintCircle(const ArtCanvas& c, int, ImVec4 tint) {
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.48f), Col(tint), 48);
}

// ---- the dashboard

// variant 0 closed, 1 open.
void PaintDoor(const ArtCanvas& c, int variant, ImVec4 tint) {
  const Inks ink(c, tint);
  // The frame goes down first and the leaf covers most of it, leaving a dark border at the top and
  // sides.
  c.dl.AddRectFilled(c.P(0.22f, 0.08f), c.P(0.78f, 0.94f), ink.dark, c.L(0.05f));
  if (variant == 0) {
    c.dl.AddRectFilled(c.P(0.27f, 0.13f), c.P(0.73f, 0.94f), ink.main, c.L(0.03f));
    c.dl.AddRectFilled(c.P(0.32f, 0.2f), c.P(0.68f, 0.5f), Col(ImVec4(0.7f, 0.85f, 1, tint.w)));
  } else {
    // The open leaf is a quad whose right edge sits lower than its left, which makes it look swung
    // out; the warm strip beside it is the opening. Any variant other than 0 counts as open.
    c.dl.AddQuadFilled(c.P(0.27f, 0.13f), c.P(0.5f, 0.2f), c.P(0.5f, 0.98f), c.P(0.27f, 0.94f), ink.main);
    c.dl.AddRectFilled(c.P(0.52f, 0.13f), c.P(0.73f, 0.94f), Col(ImVec4(1, 0.95f, 0.7f, tint.w)));
  }
  // One handle position serves both states, since x 0.4 lies inside the closed leaf (0.27 to 0.73)
  // and the open one (0.27 to 0.5).
  c.dl.AddCircleFilled(c.P(0.4f, 0.6f), c.L(0.035f), ink.white);
}

void PaintFuel(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.2f, 0.15f), c.P(0.62f, 0.92f), ink.main, c.L(0.06f));
  c.dl.AddRectFilled(c.P(0.27f, 0.24f), c.P(0.55f, 0.45f), ink.white, c.L(0.03f));
  // Three joined strokes form the hose: out from the body's right edge, down, then a short nozzle
  // to the right. Each starts where the one before ends.
  c.dl.AddLine(c.P(0.62f, 0.4f), c.P(0.78f, 0.5f), ink.main, ink.stroke);
  c.dl.AddLine(c.P(0.78f, 0.5f), c.P(0.78f, 0.82f), ink.main, ink.stroke);
  c.dl.AddLine(c.P(0.78f, 0.82f), c.P(0.86f, 0.82f), ink.main, ink.stroke);
}

void PaintMoney(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  // The banknote has fixed colours and takes only its opacity from the tint, so changing a
  // sprite's red, green or blue has no effect on it. The coin works the same way.
  c.dl.AddRectFilled(c.P(0.06f, 0.25f), c.P(0.94f, 0.75f), Col(ImVec4(0.3f, 0.75f, 0.35f, tint.w)),
                     c.L(0.06f));
  c.dl.AddRect(c.P(0.1f, 0.29f), c.P(0.9f, 0.71f), ink.white, c.L(0.04f), 0, std::max(1.f, c.L(0.03f)));
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.14f), ink.white, 24);
  c.dl.AddText(nullptr, c.L(0.24f), c.P(0.44f, 0.37f), Col(ImVec4(0.2f, 0.55f, 0.25f, tint.w)), "$");
}

void PaintCoin(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  // The dark disc is slightly larger than the face and 0.04 lower, so it shows as a rim below
  // (down to 0.96 against 0.90) and stays hidden at the top, where the face begins at 0.06 and the
  // disc at 0.08.
  c.dl.AddCircleFilled(c.P(0.5f, 0.52f), c.L(0.44f), Col(ImVec4(0.75f, 0.5f, 0.05f, tint.w)), 40);
  c.dl.AddCircleFilled(c.P(0.5f, 0.48f), c.L(0.42f), Col(ImVec4(1, 0.8f, 0.15f, tint.w)), 40);
  c.dl.AddCircle(c.P(0.5f, 0.48f), c.L(0.32f), Col(ImVec4(0.85f, 0.6f, 0.05f, tint.w)), 40,
                 ink.stroke * 0.7f);
  c.dl.AddText(nullptr, c.L(0.4f), c.P(0.39f, 0.26f), Col(ImVec4(0.75f, 0.5f, 0.05f, tint.w)), "$");
}

// variant = light state: 0 off, 1 low, 2 and up high.
void PaintHeadlight(const ArtCanvas& c, int variant, ImVec4 tint) {
  const Inks ink(c, tint);
  const ImU32 lamp = variant == 0 ? ink.dark : Col(ImVec4(0.3f, 0.85f, 1.0f, tint.w));
  // Angles grow clockwise because y points down, so this arc runs from the bottom of the lamp
  // round its left side to the top. Filling the path also empties it for the next shape.
  c.dl.PathArcTo(c.P(0.42f, 0.5f), c.L(0.28f), kPi * 0.5f, kPi * 1.5f, 24);
  c.dl.PathLineTo(c.P(0.42f, 0.22f));
  c.dl.PathFillConvex(lamp);
  c.dl.AddRectFilled(c.P(0.42f, 0.22f), c.P(0.5f, 0.78f), lamp);
  const int beams = variant == 0 ? 0 : 3;
  // Low beams end 0.12 lower than they start and high beams run level, which is the only
  // difference between the two lit states. The three beams start at y 0.3, 0.5 and 0.7.
  const float drop = variant >= 2 ? 0.0f : 0.12f;
  for (int i = 0; i < beams; ++i) {
    const float y = 0.3f + 0.2f * static_cast<float>(i);
    c.dl.AddLine(c.P(0.58f, y), c.P(0.9f, y + drop), lamp, ink.stroke);
  }
  if (variant == 0) c.dl.AddLine(c.P(0.58f, 0.5f), c.P(0.9f, 0.5f), ink.dark, ink.stroke);
}

// variant 0 off, 1 on (blinking green).
void DrawIndicator(const ArtCanvas& c, float dir, int variant, ImVec4 tint) {
  // Off is the tint darkened to 0.45; on ignores the tint's hue and uses a fixed green, so the lit
  // state looks the same whatever colour the sprite has.
  DrawArrow(c, dir, variant == 0 ? Col(tint, 0.45f) : Col(ImVec4(0.2f, 1.0f, 0.35f, tint.w)));
}
void PaintIndicatorLeft(const ArtCanvas& c, int variant, ImVec4 tint) {
  DrawIndicator(c, -1, variant, tint);
}
void PaintIndicatorRight(const ArtCanvas& c, int variant, ImVec4 tint) {
  DrawIndicator(c, 1, variant, tint);
}

// A gear key: variant 0 not selected, 1 selected (drive green, reverse red).
void DrawGear(const ArtCanvas& c, const char* letter, ImVec4 selected, int variant, ImVec4 tint) {
  // Any variant other than 0 counts as selected. The opacity of the selected colour is ignored in
  // favour of the tint's, so a fading button fades its key too.
  const ImU32 back =
      variant == 0 ? Col(tint, 0.45f) : Col(ImVec4(selected.x, selected.y, selected.z, tint.w));
  c.dl.AddRectFilled(c.P(0.1f, 0.1f), c.P(0.9f, 0.9f), back, c.L(0.18f));
  DrawCentredLetter(c, letter, Col(ImVec4(1, 1, 1, tint.w)));
}
void PaintGearDrive(const ArtCanvas& c, int variant, ImVec4 tint) {
  DrawGear(c, "D", ImVec4(0.15f, 0.65f, 0.25f, 1), variant, tint);
}
void PaintGearReverse(const ArtCanvas& c, int variant, ImVec4 tint) {
  DrawGear(c, "R", ImVec4(0.8f, 0.2f, 0.15f, 1), variant, tint);
}

void PaintPedal(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.25f, 0.06f), c.P(0.75f, 0.94f), ink.dark, c.L(0.1f));
  for (int i = 0; i < 4; ++i) {
    // Four ribs start at 0.18, 0.38, 0.58 and 0.78, each 0.1 tall, so the last ends at 0.88,
    // inside the pad's lower edge at 0.94.
    const float y = 0.18f + 0.2f * static_cast<float>(i);
    c.dl.AddRectFilled(c.P(0.31f, y), c.P(0.69f, y + 0.1f), ink.main, c.L(0.03f));
  }
}

// ---- the control modes

void PaintSteeringWheel(const ArtCanvas& c, int, ImVec4 tint) {
  const ImU32 main = Col(tint);
  // The rim is centred on radius 0.4 and 0.1 thick, so it covers 0.35 to 0.45. The spokes end 0.38
  // and 0.4 from the centre, within that band, and so join the rim without poking through.
  c.dl.AddCircle(c.P(0.5f, 0.5f), c.L(0.4f), main, 48, c.L(0.1f));
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.12f), main, 24);
  c.dl.AddLine(c.P(0.12f, 0.5f), c.P(0.88f, 0.5f), main, c.L(0.08f));
  c.dl.AddLine(c.P(0.5f, 0.5f), c.P(0.5f, 0.9f), main, c.L(0.08f));
}

void PaintArrows(const ArtCanvas& c, int, ImVec4 tint) {
  // Each arrow gets a half-size square of its own, centred vertically, and DrawArrow keeps working
  // in 0..1 units there: the left tip at 0.12 of the part lands at 0.06 of the whole icon.
  DrawArrow(c.Part(0.0f, 0.25f, 0.5f), -1, Col(tint));
  DrawArrow(c.Part(0.5f, 0.25f, 0.5f), 1, Col(tint));
}

void PaintTilt(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  // The smaller dark quad lies on top of the larger one as a screen, so swapping the two calls
  // would hide it.
  c.dl.AddQuadFilled(c.P(0.2f, 0.3f), c.P(0.85f, 0.15f), c.P(0.8f, 0.7f), c.P(0.15f, 0.85f), ink.main);
  c.dl.AddQuadFilled(c.P(0.26f, 0.36f), c.P(0.78f, 0.24f), c.P(0.74f, 0.64f), c.P(0.22f, 0.77f), ink.dark);
}

// variant 0 left, 1 right, anything else straight on.
void PaintArrow(const ArtCanvas& c, int variant, ImVec4 tint) {
  DrawArrow(c, variant == 0 ? -1.f : variant == 1 ? 1.f : 0.f, Col(tint));
}

// ---- people and places

// variant = which face: shirt and skin colours cycle through their palettes.
void PaintAvatar(const ArtCanvas& c, int variant, ImVec4 tint) {
  static const ImVec4 shirts[] = {{0.2f, 0.45f, 0.85f, 1}, {0.85f, 0.3f, 0.3f, 1},   {0.3f, 0.7f, 0.35f, 1},
                                  {0.6f, 0.35f, 0.75f, 1}, {0.95f, 0.65f, 0.15f, 1}, {0.2f, 0.65f, 0.7f, 1}};
  static const ImVec4 skins[] = {{0.96f, 0.8f, 0.66f, 1}, {0.78f, 0.58f, 0.42f, 1}, {0.5f, 0.35f, 0.25f, 1}};
  // The absolute value keeps the palette indexes in range for negative variants.
  const auto v = static_cast<std::size_t>(std::abs(variant));
  // Skin changes every second variant and shirt at each one: variant 7 takes shirt 1 and skin 0,
  // since 7 / 2 is 3 and 3 % 3 is 0. With hair cycling by three, the whole face repeats after six
  // variants, so 6 looks like 0.
  ImVec4 shirt = shirts[v % 6], skin = skins[(v / 2) % 3];
  shirt.w = skin.w = tint.w;
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.48f), Col(ImVec4(0.9f, 0.93f, 0.97f, tint.w)), 48);
  // The shoulders are a disc centred below the square whose top reaches 0.62. The head drawn after
  // it also ends at 0.62, so the two just touch.
  c.dl.AddCircleFilled(c.P(0.5f, 1.02f), c.L(0.4f), Col(shirt), 40);
  c.dl.AddCircleFilled(c.P(0.5f, 0.42f), c.L(0.2f), Col(skin), 32);
  // The arc from pi to two pi is the upper half circle, which fills as a cap of hair over the
  // head. It must come after the head to cover its top.
  c.dl.PathArcTo(c.P(0.5f, 0.4f), c.L(0.21f), kPi, 2 * kPi, 16);
  c.dl.PathFillConvex(Col(ImVec4(0.25f + 0.1f * static_cast<float>(v % 3), 0.15f, 0.08f, tint.w)));
  c.dl.AddCircleFilled(c.P(0.43f, 0.44f), c.L(0.025f), IM_COL32(30, 30, 30, 255));
  c.dl.AddCircleFilled(c.P(0.57f, 0.44f), c.L(0.025f), IM_COL32(30, 30, 30, 255));
}

// variant = which flag: three stripes, upright for even variants, across for odd ones.
void PaintFlag(const ArtCanvas& c, int variant, ImVec4 tint) {
  static const ImVec4 stripes[][3] = {
      {{0.0f, 0.33f, 0.64f, 1}, {1, 1, 1, 1}, {0.94f, 0.25f, 0.21f, 1}},
      {{0.0f, 0.0f, 0.0f, 1}, {0.87f, 0.0f, 0.0f, 1}, {1.0f, 0.8f, 0.0f, 1}},
      {{0.0f, 0.55f, 0.27f, 1}, {1, 1, 1, 1}, {0.8f, 0.16f, 0.2f, 1}},
      {{1.0f, 0.6f, 0.2f, 1}, {1, 1, 1, 1}, {0.07f, 0.53f, 0.03f, 1}},
      {{0.0f, 0.22f, 0.65f, 1}, {1.0f, 0.84f, 0.0f, 1}, {0.0f, 0.22f, 0.65f, 1}},
  };
  // Colours and direction are picked separately: the palette repeats every 5 variants and the
  // direction every 2. Variant 5 therefore has the colours of variant 0 but stripes across, and a
  // flag repeats exactly only after 10.
  const auto& f = stripes[static_cast<std::size_t>(std::abs(variant)) % 5];
  // Tests the variant itself, not the palette index. It also holds for negative values, because an
  // odd negative leaves a remainder of -1, which is not 0.
  const bool upright = variant % 2 == 0;
  for (int i = 0; i < 3; ++i) {
    ImVec4 col = f[i];
    col.w = tint.w;
    if (upright) {
      // A stripe's end uses the same formula as the start of the next one, so neighbours meet
      // without a gap. The middle upright stripe runs from about 0.367 to 0.633.
      const float a = 0.1f + 0.8f * static_cast<float>(i) / 3,
                  b = 0.1f + 0.8f * static_cast<float>(i + 1) / 3;
      c.dl.AddRectFilled(c.P(a, 0.2f), c.P(b, 0.8f), Col(col));
    } else {
      const float ya = 0.2f + 0.6f * static_cast<float>(i) / 3,
                  yb = 0.2f + 0.6f * static_cast<float>(i + 1) / 3;
      c.dl.AddRectFilled(c.P(0.1f, ya), c.P(0.9f, yb), Col(col));
    }
  }
  // The thin outline comes last, over the stripes, so that a white stripe still has an edge on a
  // light background.
  c.dl.AddRect(c.P(0.1f, 0.2f), c.P(0.9f, 0.8f), Inks(c, tint).shadow);
}

void PaintBus(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.06f, 0.22f), c.P(0.94f, 0.78f), ink.main, c.L(0.08f));
  for (int i = 0; i < 4; ++i) {
    // Windows start at 0.12, 0.32, 0.52 and 0.72 and are 0.16 wide, leaving gaps of 0.04; the last
    // ends at 0.88, inside the body's 0.94.
    const float x = 0.12f + 0.2f * static_cast<float>(i);
    c.dl.AddRectFilled(c.P(x, 0.3f), c.P(x + 0.16f, 0.5f), Col(ImVec4(0.75f, 0.88f, 1, tint.w)), c.L(0.02f));
  }
  c.dl.AddCircleFilled(c.P(0.27f, 0.8f), c.L(0.09f), ink.dark, 16);
  c.dl.AddCircleFilled(c.P(0.73f, 0.8f), c.L(0.09f), ink.dark, 16);
}

void PaintMap(const ArtCanvas& c, int, ImVec4 tint) {
  const ImU32 main = Col(tint);
  // Three quads share their upright edges and slant in turn, like a folded sheet. The middle one
  // is darkened to 0.8 so the folds stay visible in a single tint.
  c.dl.AddQuadFilled(c.P(0.08f, 0.2f), c.P(0.36f, 0.1f), c.P(0.36f, 0.8f), c.P(0.08f, 0.9f), main);
  c.dl.AddQuadFilled(c.P(0.36f, 0.1f), c.P(0.64f, 0.2f), c.P(0.64f, 0.9f), c.P(0.36f, 0.8f), Col(tint, 0.8f));
  c.dl.AddQuadFilled(c.P(0.64f, 0.2f), c.P(0.92f, 0.1f), c.P(0.92f, 0.8f), c.P(0.64f, 0.9f), main);
}

// variant 0 sun, 1 rain, 2 night.
void PaintWeather(const ArtCanvas& c, int variant, ImVec4 tint) {
  const float stroke = Inks(c, tint).stroke;
  if (variant == 0) {
    const ImU32 sun = Col(ImVec4(1, 0.8f, 0.1f, tint.w));
    c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.22f), sun, 32);
    for (int i = 0; i < 8; ++i) {
      // Rays stand 45 degrees apart and run from radius 0.3 to 0.44, clear of the disc at 0.22.
      // Step 2, for example, points straight down, from (0.5, 0.8) to (0.5, 0.94).
      const float a = static_cast<float>(i) * kPi / 4;
      c.dl.AddLine(c.P(0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f),
                   c.P(0.5f + std::cos(a) * 0.44f, 0.5f + std::sin(a) * 0.44f), sun, stroke);
    }
  } else if (variant == 1) {
    const ImU32 cloud = Col(ImVec4(0.75f, 0.8f, 0.88f, tint.w));
    // Two discs and a rounded bar in one colour merge into a cloud. The three drops below lean
    // left by 0.06 over their length.
    c.dl.AddCircleFilled(c.P(0.38f, 0.42f), c.L(0.18f), cloud, 24);
    c.dl.AddCircleFilled(c.P(0.6f, 0.38f), c.L(0.22f), cloud, 24);
    c.dl.AddRectFilled(c.P(0.2f, 0.42f), c.P(0.8f, 0.58f), cloud, c.L(0.08f));
    for (int i = 0; i < 3; ++i) {
      const float x = 0.32f + 0.18f * static_cast<float>(i);
      c.dl.AddLine(c.P(x, 0.66f), c.P(x - 0.06f, 0.88f), Col(ImVec4(0.3f, 0.55f, 1, tint.w)), stroke);
    }
  } else {
    // Every variant other than 0 and 1 ends here. The crescent is made by painting a dark blue
    // disc, shifted up and right, over the pale one, so the order matters; the dark disc is paint,
    // not a hole, and shows on a background of another colour.
    c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.36f), Col(ImVec4(0.95f, 0.92f, 0.7f, tint.w)), 32);
    c.dl.AddCircleFilled(c.P(0.64f, 0.4f), c.L(0.32f), IM_COL32(25, 35, 70, static_cast<int>(255 * tint.w)),
                         32);
  }
}

// ---- button icons

void PaintLock(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.2f, 0.45f), c.P(0.8f, 0.92f), ink.main, c.L(0.08f));
  // The shackle is an upper half circle ending at x 0.3 and 0.7. The two short lines carry those
  // ends down to 0.5, past the body's top at 0.45, so nothing gapes between them.
  c.dl.PathArcTo(c.P(0.5f, 0.42f), c.L(0.2f), kPi, 2 * kPi, 20);
  c.dl.PathStroke(ink.main, 0, c.L(0.09f));
  c.dl.AddLine(c.P(0.3f, 0.42f), c.P(0.3f, 0.5f), ink.main, c.L(0.09f));
  c.dl.AddLine(c.P(0.7f, 0.42f), c.P(0.7f, 0.5f), ink.main, c.L(0.09f));
  c.dl.AddCircleFilled(c.P(0.5f, 0.64f), c.L(0.06f), ink.dark);
}

void PaintStar(const ArtCanvas& c, int, ImVec4 tint) {
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 0.46f : 0.2f;
    // Starts at the top and steps 36 degrees, alternating outer radius 0.46 and inner radius 0.2.
    // The centre is at 0.54 instead of 0.5 because the lower points reach down less than the top
    // one reaches up: the star spans about 0.08 to 0.91.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    points[i] = c.P(0.5f + std::cos(a) * r, 0.54f + std::sin(a) * r);
  }
  // A star is not convex, so it is filled as ten triangles around the centre rather than as one
  // convex path. The modulo joins the last point back to the first.
  for (int i = 0; i < 10; ++i)
    c.dl.AddTriangleFilled(c.P(0.5f, 0.54f), points[i], points[(i + 1) % 10], Col(tint));
}

void PaintPlay(const ArtCanvas& c, int, ImVec4 tint) {
  c.dl.AddTriangleFilled(c.P(0.28f, 0.15f), c.P(0.85f, 0.5f), c.P(0.28f, 0.85f), Col(tint));
}

void PaintPause(const ArtCanvas& c, int, ImVec4 tint) {
  c.dl.AddRectFilled(c.P(0.25f, 0.18f), c.P(0.42f, 0.82f), Col(tint), c.L(0.04f));
  c.dl.AddRectFilled(c.P(0.58f, 0.18f), c.P(0.75f, 0.82f), Col(tint), c.L(0.04f));
}

void PaintHome(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddTriangleFilled(c.P(0.5f, 0.1f), c.P(0.92f, 0.5f), c.P(0.08f, 0.5f), ink.main);
  // The walls begin at 0.48, slightly above the roof's base at 0.5, so the two parts overlap; the
  // door is drawn last to stay on top.
  c.dl.AddRectFilled(c.P(0.2f, 0.48f), c.P(0.8f, 0.9f), ink.main);
  c.dl.AddRectFilled(c.P(0.42f, 0.62f), c.P(0.58f, 0.9f), ink.dark);
}

void PaintRestart(const ArtCanvas& c, int, ImVec4 tint) {
  // The arc runs clockwise from -54 to 252 degrees, leaving a gap of 54 degrees near the top. The
  // arrowhead sits over the arc's starting end, on the right of that gap.
  c.dl.PathArcTo(c.P(0.5f, 0.52f), c.L(0.32f), -kPi * 0.3f, kPi * 1.4f, 32);
  c.dl.PathStroke(Col(tint), 0, c.L(0.1f));
  c.dl.AddTriangleFilled(c.P(0.62f, 0.1f), c.P(0.9f, 0.3f), c.P(0.6f, 0.42f), Col(tint));
}

void PaintNext(const ArtCanvas& c, int, ImVec4 tint) {
  c.dl.AddTriangleFilled(c.P(0.15f, 0.18f), c.P(0.55f, 0.5f), c.P(0.15f, 0.82f), Col(tint));
  c.dl.AddTriangleFilled(c.P(0.5f, 0.18f), c.P(0.9f, 0.5f), c.P(0.5f, 0.82f), Col(tint));
}

void PaintSettings(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    // Each tooth is a thick line from the centre. The disc drawn next covers the inner part, so
    // only the stretch from radius 0.32 to 0.44 shows as teeth, and the hub is a dark disc laid on
    // top.
    c.dl.AddLine(c.P(0.5f, 0.5f), c.P(0.5f + std::cos(a) * 0.44f, 0.5f + std::sin(a) * 0.44f), ink.main,
                 c.L(0.14f));
  }
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.32f), ink.main, 32);
  c.dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.13f), ink.dark, 24);
}

void PaintClose(const ArtCanvas& c, int, ImVec4 tint) {
  c.dl.AddLine(c.P(0.2f, 0.2f), c.P(0.8f, 0.8f), Col(tint), c.L(0.14f));
  c.dl.AddLine(c.P(0.8f, 0.2f), c.P(0.2f, 0.8f), Col(tint), c.L(0.14f));
}

void PaintCheck(const ArtCanvas& c, int, ImVec4 tint) {
  // Both strokes use the point (0.4, 0.78), which forms the corner of the tick.
  c.dl.AddLine(c.P(0.15f, 0.52f), c.P(0.4f, 0.78f), Col(tint), c.L(0.14f));
  c.dl.AddLine(c.P(0.4f, 0.78f), c.P(0.86f, 0.22f), Col(tint), c.L(0.14f));
}

void PaintGift(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  const ImU32 ribbon = Col(ImVec4(1, 0.85f, 0.2f, tint.w));
  c.dl.AddRectFilled(c.P(0.12f, 0.4f), c.P(0.88f, 0.92f), ink.main, c.L(0.04f));
  // The lid is wider than the box and a little darker to set it apart. The ribbon follows because
  // it crosses both, and it keeps its own yellow under any tint.
  c.dl.AddRectFilled(c.P(0.08f, 0.3f), c.P(0.92f, 0.45f), Col(tint, 0.8f), c.L(0.03f));
  c.dl.AddRectFilled(c.P(0.44f, 0.3f), c.P(0.56f, 0.92f), ribbon);
  c.dl.AddCircle(c.P(0.38f, 0.22f), c.L(0.1f), ribbon, 16, ink.stroke);
  c.dl.AddCircle(c.P(0.62f, 0.22f), c.L(0.1f), ribbon, 16, ink.stroke);
}

void PaintSpeaker(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.12f, 0.38f), c.P(0.3f, 0.62f), ink.main);
  c.dl.AddTriangleFilled(c.P(0.25f, 0.5f), c.P(0.55f, 0.15f), c.P(0.55f, 0.85f), ink.main);
  // Each sound wave spans 60 degrees either side of straight right. Stroking empties the path, so
  // the second arc starts afresh instead of being joined to the first by a line.
  c.dl.PathArcTo(c.P(0.55f, 0.5f), c.L(0.18f), -kPi / 3, kPi / 3, 12);
  c.dl.PathStroke(ink.main, 0, ink.stroke);
  c.dl.PathArcTo(c.P(0.55f, 0.5f), c.L(0.32f), -kPi / 3, kPi / 3, 16);
  c.dl.PathStroke(ink.main, 0, ink.stroke);
}

// A watch-an-ad badge.
void PaintVideo(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRectFilled(c.P(0.08f, 0.25f), c.P(0.68f, 0.75f), ink.main, c.L(0.06f));
  c.dl.AddTriangleFilled(c.P(0.66f, 0.5f), c.P(0.92f, 0.28f), c.P(0.92f, 0.72f), ink.main);
  c.dl.AddTriangleFilled(c.P(0.3f, 0.36f), c.P(0.5f, 0.5f), c.P(0.3f, 0.64f), ink.white);
}

// A compass needle: red to the north (up), white to the south.
void PaintCompass(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddCircle(c.P(0.5f, 0.5f), c.L(0.4f), ink.main, 32, ink.stroke);
  // The halves of the needle share the base at y 0.5 and reach 0.36 from the centre, just inside
  // the ring at 0.4.
  c.dl.AddTriangleFilled(c.P(0.5f, 0.14f), c.P(0.62f, 0.5f), c.P(0.38f, 0.5f),
                         Col(ImVec4(0.9f, 0.2f, 0.2f, tint.w)));
  c.dl.AddTriangleFilled(c.P(0.38f, 0.5f), c.P(0.62f, 0.5f), c.P(0.5f, 0.86f), ink.white);
}

// A keyboard: a plate of keys with a long space bar.
void PaintKeys(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  c.dl.AddRect(c.P(0.08f, 0.24f), c.P(0.92f, 0.78f), ink.main, c.L(0.06f), 0, ink.stroke);
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 4; ++k) {
      // The last key ends at 0.8 across and the second row at 0.57 down, which leaves room for the
      // space bar starting at 0.62 and keeps everything inside the frame.
      const float x = 0.18f + 0.17f * static_cast<float>(k), y = 0.34f + 0.14f * static_cast<float>(row);
      c.dl.AddRectFilled(c.P(x, y), c.P(x + 0.11f, y + 0.09f), ink.main, c.L(0.02f));
    }
  c.dl.AddRectFilled(c.P(0.28f, 0.62f), c.P(0.72f, 0.7f), ink.main, c.L(0.02f));
}

// A bus back on its lane: the bus from above over a dashed road line, an arrow setting it down.
void PaintRoadReturn(const ArtCanvas& c, int, ImVec4 tint) {
  const Inks ink(c, tint);
  for (int i = 0; i < 3; ++i) {
    const float y = 0.12f + 0.3f * static_cast<float>(i);
    c.dl.AddRectFilled(c.P(0.47f, y), c.P(0.53f, y + 0.16f), ink.main);
  }
  c.dl.AddRectFilled(c.P(0.6f, 0.28f), c.P(0.86f, 0.82f), ink.main, c.L(0.05f));
  // The dark windscreen lies near the top of the body, so the bus is seen heading up the road.
  c.dl.AddRectFilled(c.P(0.64f, 0.3f), c.P(0.82f, 0.4f), ink.dark, c.L(0.02f));
  c.dl.AddTriangleFilled(c.P(0.08f, 0.4f), c.P(0.3f, 0.52f), c.P(0.08f, 0.64f), ink.main);
  c.dl.AddRectFilled(c.P(0.02f, 0.48f), c.P(0.1f, 0.56f), ink.main);
}

// The plate colours of captioned buttons: go on, watch an ad, coins, back or again, the weather.
const ImVec4 kGo{0.18f, 0.66f, 0.3f, 1};
const ImVec4 kAd{0.5f, 0.3f, 0.8f, 1};
const ImVec4 kGold{0.93f, 0.62f, 0.1f, 1};
const ImVec4 kAgain{0.2f, 0.45f, 0.82f, 1};
const ImVec4 kSky{0.2f, 0.25f, 0.33f, 1};

// Builds the whole table once for Game. Each key is the name a sprite's art refers to, so renaming
// one here makes content that still uses the old name draw the missing-art mark. Entries set only
// paint, as SpriteArt expects a painter or a file but not both, and those without a plate keep the
// default orange.
SpriteRegistry BuildGameArt() {
  SpriteRegistry r;
  r.Add("rounded_panel", {.paint = PaintRoundedPanel, .ownBack = true});
  r.Add("circle", {.paint = PaintCircle, .ownBack = true});
  r.Add("door", {.paint = PaintDoor});
  r.Add("fuel", {.paint = PaintFuel});
  r.Add("money", {.paint = PaintMoney, .ownBack = true, .plate = kGold});
  r.Add("coin", {.paint = PaintCoin, .ownBack = true, .plate = kGold});
  r.Add("headlight", {.paint = PaintHeadlight});
  r.Add("indicator_left", {.paint = PaintIndicatorLeft});
  r.Add("indicator_right", {.paint = PaintIndicatorRight});
  // The gear keys and the pedal paint a full backing shape themselves, hence ownBack; the
  // indicators above are bare arrows and leave it false.
  r.Add("gear_drive", {.paint = PaintGearDrive, .ownBack = true});
  r.Add("gear_reverse", {.paint = PaintGearReverse, .ownBack = true});
  r.Add("pedal", {.paint = PaintPedal, .ownBack = true});
  r.Add("steering_wheel", {.paint = PaintSteeringWheel});
  r.Add("arrows", {.paint = PaintArrows});
  r.Add("tilt", {.paint = PaintTilt});
  r.Add("arrow", {.paint = PaintArrow});
  r.Add("avatar", {.paint = PaintAvatar, .ownBack = true});
  r.Add("flag", {.paint = PaintFlag, .ownBack = true});
  r.Add("bus", {.paint = PaintBus});
  r.Add("map", {.paint = PaintMap});
  r.Add("weather", {.paint = PaintWeather, .plate = kSky});
  r.Add("lock", {.paint = PaintLock});
  r.Add("star", {.paint = PaintStar});
  r.Add("play", {.paint = PaintPlay, .plate = kGo});
  r.Add("pause", {.paint = PaintPause});
  r.Add("home", {.paint = PaintHome, .plate = kAgain});
  r.Add("restart", {.paint = PaintRestart, .plate = kAgain});
  r.Add("next", {.paint = PaintNext, .plate = kGo});
  r.Add("settings", {.paint = PaintSettings, .plate = kAgain});
  r.Add("close", {.paint = PaintClose});
  r.Add("check", {.paint = PaintCheck, .plate = kGo});
  r.Add("gift", {.paint = PaintGift, .plate = kGold});
  r.Add("speaker", {.paint = PaintSpeaker});
  r.Add("video", {.paint = PaintVideo, .plate = kAd});
  r.Add("compass", {.paint = PaintCompass});
  r.Add("keys", {.paint = PaintKeys});
  r.Add("road_return", {.paint = PaintRoadReturn, .plate = kAgain});
  // The splash, profile and licence pictures live in a file of their own.
  AddFrontDoorArt(r);
  return r;
}

}  // namespace

// The table is built on the first call and then shared by all callers. Initialisation of a local
// static is thread-safe, and handing it out as const keeps the entries unchanged, so references to
// them can be held while the program runs.
const SpriteRegistry& SpriteRegistry::Game() {
  static const SpriteRegistry game = BuildGameArt();
  return game;
}

}  // namespace window
