#include "app/window/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {
namespace {

using engine::ui::SpriteKind;
constexpr float kPi = std::numbers::pi_v<float>;

ImU32 Col(ImVec4 c, float shade = 1, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x * shade, 0.f, 1.f), std::clamp(c.y * shade, 0.f, 1.f),
             std::clamp(c.z * shade, 0.f, 1.f), std::clamp(c.w * alpha, 0.f, 1.f)));
}

// An icon is drawn in a square centred in the rectangle, in units of that square (0..1).
struct Canvas {
  ImDrawList& dl;
  ImVec2 origin;
  float size;
  ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
  float L(float v) const { return v * size; }
};

void Arrow(const Canvas& c, float dir, ImU32 col) {
  // dir: -1 left, 1 right, 0 up
  if (dir == 0) {
    c.dl.AddTriangleFilled(c.P(0.5f, 0.12f), c.P(0.85f, 0.5f), c.P(0.15f, 0.5f), col);
    c.dl.AddRectFilled(c.P(0.38f, 0.48f), c.P(0.62f, 0.88f), col);
    return;
  }
  float tip = dir < 0 ? 0.12f : 0.88f, base = dir < 0 ? 0.5f : 0.5f;
  c.dl.AddTriangleFilled(c.P(tip, 0.5f), c.P(base, 0.15f), c.P(base, 0.85f), col);
  float a = dir < 0 ? 0.48f : 0.12f, b = dir < 0 ? 0.88f : 0.52f;
  c.dl.AddRectFilled(c.P(a, 0.38f), c.P(b, 0.62f), col);
}

void Icon(const Canvas& c, const engine::ui::Sprite& s, ImVec4 tint) {
  const ImU32 main = Col(tint);
  const ImU32 dark = Col(tint, 0.45f);
  const ImU32 white = Col(ImVec4(1, 1, 1, tint.w));
  const ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(90 * tint.w));
  const float stroke = std::max(1.5f, c.L(0.07f));
  auto& dl = c.dl;
  switch (s.kind) {
    case SpriteKind::Circle:
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.48f), main, 48);
      break;
    case SpriteKind::Door: {
      dl.AddRectFilled(c.P(0.22f, 0.08f), c.P(0.78f, 0.94f), dark, c.L(0.05f));
      if (s.variant == 0) {
        dl.AddRectFilled(c.P(0.27f, 0.13f), c.P(0.73f, 0.94f), main, c.L(0.03f));
        dl.AddRectFilled(c.P(0.32f, 0.2f), c.P(0.68f, 0.5f), Col(ImVec4(0.7f, 0.85f, 1, tint.w)));
      } else {
        dl.AddQuadFilled(c.P(0.27f, 0.13f), c.P(0.5f, 0.2f), c.P(0.5f, 0.98f), c.P(0.27f, 0.94f), main);
        dl.AddRectFilled(c.P(0.52f, 0.13f), c.P(0.73f, 0.94f), Col(ImVec4(1, 0.95f, 0.7f, tint.w)));
      }
      dl.AddCircleFilled(c.P(0.4f, 0.6f), c.L(0.035f), white);
      break;
    }
    case SpriteKind::Fuel:
      dl.AddRectFilled(c.P(0.2f, 0.15f), c.P(0.62f, 0.92f), main, c.L(0.06f));
      dl.AddRectFilled(c.P(0.27f, 0.24f), c.P(0.55f, 0.45f), white, c.L(0.03f));
      dl.AddLine(c.P(0.62f, 0.4f), c.P(0.78f, 0.5f), main, stroke);
      dl.AddLine(c.P(0.78f, 0.5f), c.P(0.78f, 0.82f), main, stroke);
      dl.AddLine(c.P(0.78f, 0.82f), c.P(0.86f, 0.82f), main, stroke);
      break;
    case SpriteKind::Money:
      dl.AddRectFilled(c.P(0.06f, 0.25f), c.P(0.94f, 0.75f), Col(ImVec4(0.3f, 0.75f, 0.35f, tint.w)),
                       c.L(0.06f));
      dl.AddRect(c.P(0.1f, 0.29f), c.P(0.9f, 0.71f), white, c.L(0.04f), 0, std::max(1.f, c.L(0.03f)));
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.14f), white, 24);
      dl.AddText(nullptr, c.L(0.24f), c.P(0.44f, 0.37f), Col(ImVec4(0.2f, 0.55f, 0.25f, tint.w)), "$");
      break;
    case SpriteKind::Coin:
      dl.AddCircleFilled(c.P(0.5f, 0.52f), c.L(0.44f), Col(ImVec4(0.75f, 0.5f, 0.05f, tint.w)), 40);
      dl.AddCircleFilled(c.P(0.5f, 0.48f), c.L(0.42f), Col(ImVec4(1, 0.8f, 0.15f, tint.w)), 40);
      dl.AddCircle(c.P(0.5f, 0.48f), c.L(0.32f), Col(ImVec4(0.85f, 0.6f, 0.05f, tint.w)), 40, stroke * 0.7f);
      dl.AddText(nullptr, c.L(0.4f), c.P(0.39f, 0.26f), Col(ImVec4(0.75f, 0.5f, 0.05f, tint.w)), "$");
      break;
    case SpriteKind::Headlight: {
      ImU32 lamp = s.variant == 0 ? dark : Col(ImVec4(0.3f, 0.85f, 1.0f, tint.w));
      dl.PathArcTo(c.P(0.42f, 0.5f), c.L(0.28f), kPi * 0.5f, kPi * 1.5f, 24);
      dl.PathLineTo(c.P(0.42f, 0.22f));
      dl.PathFillConvex(lamp);
      dl.AddRectFilled(c.P(0.42f, 0.22f), c.P(0.5f, 0.78f), lamp);
      int beams = s.variant == 0 ? 0 : 3;
      float drop = s.variant >= 2 ? 0.0f : 0.12f;
      for (int i = 0; i < beams; ++i) {
        float y = 0.3f + 0.2f * static_cast<float>(i);
        dl.AddLine(c.P(0.58f, y), c.P(0.9f, y + drop), lamp, stroke);
      }
      if (s.variant == 0) dl.AddLine(c.P(0.58f, 0.5f), c.P(0.9f, 0.5f), dark, stroke);
      break;
    }
    case SpriteKind::IndicatorLeft:
    case SpriteKind::IndicatorRight: {
      ImU32 col = s.variant == 0 ? dark : Col(ImVec4(0.2f, 1.0f, 0.35f, tint.w));
      Arrow(c, s.kind == SpriteKind::IndicatorLeft ? -1.f : 1.f, col);
      break;
    }
    case SpriteKind::GearDrive:
    case SpriteKind::GearReverse: {
      ImU32 back = s.variant == 0 ? dark : Col(ImVec4(0.15f, 0.65f, 0.25f, tint.w));
      if (s.kind == SpriteKind::GearReverse && s.variant != 0) back = Col(ImVec4(0.8f, 0.2f, 0.15f, tint.w));
      dl.AddRectFilled(c.P(0.1f, 0.1f), c.P(0.9f, 0.9f), back, c.L(0.18f));
      const char* letter = s.kind == SpriteKind::GearDrive ? "D" : "R";
      ImFont* font = ImGui::GetFont();
      ImVec2 ts = font->CalcTextSizeA(c.L(0.6f), 1e9f, 0, letter);
      dl.AddText(font, c.L(0.6f), ImVec2(c.P(0.5f, 0.5f).x - ts.x / 2, c.P(0.5f, 0.5f).y - ts.y / 2), white,
                 letter);
      break;
    }
    case SpriteKind::Pedal:
      dl.AddRectFilled(c.P(0.25f, 0.06f), c.P(0.75f, 0.94f), dark, c.L(0.1f));
      for (int i = 0; i < 4; ++i) {
        float y = 0.18f + 0.2f * static_cast<float>(i);
        dl.AddRectFilled(c.P(0.31f, y), c.P(0.69f, y + 0.1f), main, c.L(0.03f));
      }
      break;
    case SpriteKind::SteeringWheel:
      dl.AddCircle(c.P(0.5f, 0.5f), c.L(0.4f), main, 48, c.L(0.1f));
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.12f), main, 24);
      dl.AddLine(c.P(0.12f, 0.5f), c.P(0.88f, 0.5f), main, c.L(0.08f));
      dl.AddLine(c.P(0.5f, 0.5f), c.P(0.5f, 0.9f), main, c.L(0.08f));
      break;
    case SpriteKind::Arrows:
      Arrow(Canvas{dl, c.P(0.0f, 0.25f), c.L(0.5f)}, -1, main);
      Arrow(Canvas{dl, c.P(0.5f, 0.25f), c.L(0.5f)}, 1, main);
      break;
    case SpriteKind::Tilt:
      dl.AddQuadFilled(c.P(0.2f, 0.3f), c.P(0.85f, 0.15f), c.P(0.8f, 0.7f), c.P(0.15f, 0.85f), main);
      dl.AddQuadFilled(c.P(0.26f, 0.36f), c.P(0.78f, 0.24f), c.P(0.74f, 0.64f), c.P(0.22f, 0.77f), dark);
      break;
    case SpriteKind::Avatar: {
      static const ImVec4 shirts[] = {{0.2f, 0.45f, 0.85f, 1},  {0.85f, 0.3f, 0.3f, 1},
                                      {0.3f, 0.7f, 0.35f, 1},   {0.6f, 0.35f, 0.75f, 1},
                                      {0.95f, 0.65f, 0.15f, 1}, {0.2f, 0.65f, 0.7f, 1}};
      static const ImVec4 skins[] = {
          {0.96f, 0.8f, 0.66f, 1}, {0.78f, 0.58f, 0.42f, 1}, {0.5f, 0.35f, 0.25f, 1}};
      const auto v = static_cast<std::size_t>(std::abs(s.variant));
      ImVec4 shirt = shirts[v % 6], skin = skins[(v / 2) % 3];
      shirt.w = skin.w = tint.w;
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.48f), Col(ImVec4(0.9f, 0.93f, 0.97f, tint.w)), 48);
      dl.AddCircleFilled(c.P(0.5f, 1.02f), c.L(0.4f), Col(shirt), 40);
      dl.AddCircleFilled(c.P(0.5f, 0.42f), c.L(0.2f), Col(skin), 32);
      dl.PathArcTo(c.P(0.5f, 0.4f), c.L(0.21f), kPi, 2 * kPi, 16);
      dl.PathFillConvex(Col(ImVec4(0.25f + 0.1f * static_cast<float>(v % 3), 0.15f, 0.08f, tint.w)));
      dl.AddCircleFilled(c.P(0.43f, 0.44f), c.L(0.025f), IM_COL32(30, 30, 30, 255));
      dl.AddCircleFilled(c.P(0.57f, 0.44f), c.L(0.025f), IM_COL32(30, 30, 30, 255));
      break;
    }
    case SpriteKind::Flag: {
      static const ImVec4 stripes[][3] = {
          {{0.0f, 0.33f, 0.64f, 1}, {1, 1, 1, 1}, {0.94f, 0.25f, 0.21f, 1}},
          {{0.0f, 0.0f, 0.0f, 1}, {0.87f, 0.0f, 0.0f, 1}, {1.0f, 0.8f, 0.0f, 1}},
          {{0.0f, 0.55f, 0.27f, 1}, {1, 1, 1, 1}, {0.8f, 0.16f, 0.2f, 1}},
          {{1.0f, 0.6f, 0.2f, 1}, {1, 1, 1, 1}, {0.07f, 0.53f, 0.03f, 1}},
          {{0.0f, 0.22f, 0.65f, 1}, {1.0f, 0.84f, 0.0f, 1}, {0.0f, 0.22f, 0.65f, 1}},
      };
      const auto& f = stripes[static_cast<std::size_t>(std::abs(s.variant)) % 5];
      bool vertical = s.variant % 2 == 0;
      for (int i = 0; i < 3; ++i) {
        ImVec4 col = f[i];
        col.w = tint.w;
        float a = 0.1f + 0.8f * static_cast<float>(i) / 3, b = 0.1f + 0.8f * static_cast<float>(i + 1) / 3;
        if (vertical) {
          dl.AddRectFilled(c.P(a, 0.2f), c.P(b, 0.8f), Col(col));
        } else {
          float ya = 0.2f + 0.6f * static_cast<float>(i) / 3,
                yb = 0.2f + 0.6f * static_cast<float>(i + 1) / 3;
          dl.AddRectFilled(c.P(0.1f, ya), c.P(0.9f, yb), Col(col));
        }
      }
      dl.AddRect(c.P(0.1f, 0.2f), c.P(0.9f, 0.8f), shadow);
      break;
    }
    case SpriteKind::Lock:
      dl.AddRectFilled(c.P(0.2f, 0.45f), c.P(0.8f, 0.92f), main, c.L(0.08f));
      dl.PathArcTo(c.P(0.5f, 0.42f), c.L(0.2f), kPi, 2 * kPi, 20);
      dl.PathStroke(main, 0, c.L(0.09f));
      dl.AddLine(c.P(0.3f, 0.42f), c.P(0.3f, 0.5f), main, c.L(0.09f));
      dl.AddLine(c.P(0.7f, 0.42f), c.P(0.7f, 0.5f), main, c.L(0.09f));
      dl.AddCircleFilled(c.P(0.5f, 0.64f), c.L(0.06f), dark);
      break;
    case SpriteKind::Star: {
      ImVec2 pts[10];
      for (int i = 0; i < 10; ++i) {
        float r = (i % 2 == 0) ? 0.46f : 0.2f;
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts[i] = c.P(0.5f + std::cos(a) * r, 0.54f + std::sin(a) * r);
      }
      for (int i = 0; i < 10; ++i) dl.AddTriangleFilled(c.P(0.5f, 0.54f), pts[i], pts[(i + 1) % 10], main);
      break;
    }
    case SpriteKind::Play:
      dl.AddTriangleFilled(c.P(0.28f, 0.15f), c.P(0.85f, 0.5f), c.P(0.28f, 0.85f), main);
      break;
    case SpriteKind::Pause:
      dl.AddRectFilled(c.P(0.25f, 0.18f), c.P(0.42f, 0.82f), main, c.L(0.04f));
      dl.AddRectFilled(c.P(0.58f, 0.18f), c.P(0.75f, 0.82f), main, c.L(0.04f));
      break;
    case SpriteKind::Home:
      dl.AddTriangleFilled(c.P(0.5f, 0.1f), c.P(0.92f, 0.5f), c.P(0.08f, 0.5f), main);
      dl.AddRectFilled(c.P(0.2f, 0.48f), c.P(0.8f, 0.9f), main);
      dl.AddRectFilled(c.P(0.42f, 0.62f), c.P(0.58f, 0.9f), dark);
      break;
    case SpriteKind::Restart:
      dl.PathArcTo(c.P(0.5f, 0.52f), c.L(0.32f), -kPi * 0.3f, kPi * 1.4f, 32);
      dl.PathStroke(main, 0, c.L(0.1f));
      dl.AddTriangleFilled(c.P(0.62f, 0.1f), c.P(0.9f, 0.3f), c.P(0.6f, 0.42f), main);
      break;
    case SpriteKind::Next:
      dl.AddTriangleFilled(c.P(0.15f, 0.18f), c.P(0.55f, 0.5f), c.P(0.15f, 0.82f), main);
      dl.AddTriangleFilled(c.P(0.5f, 0.18f), c.P(0.9f, 0.5f), c.P(0.5f, 0.82f), main);
      break;
    case SpriteKind::Settings:
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        dl.AddLine(c.P(0.5f, 0.5f), c.P(0.5f + std::cos(a) * 0.44f, 0.5f + std::sin(a) * 0.44f), main,
                   c.L(0.14f));
      }
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.32f), main, 32);
      dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.13f), dark, 24);
      break;
    case SpriteKind::Close:
      dl.AddLine(c.P(0.2f, 0.2f), c.P(0.8f, 0.8f), main, c.L(0.14f));
      dl.AddLine(c.P(0.8f, 0.2f), c.P(0.2f, 0.8f), main, c.L(0.14f));
      break;
    case SpriteKind::Check:
      dl.AddLine(c.P(0.15f, 0.52f), c.P(0.4f, 0.78f), main, c.L(0.14f));
      dl.AddLine(c.P(0.4f, 0.78f), c.P(0.86f, 0.22f), main, c.L(0.14f));
      break;
    case SpriteKind::Gift:
      dl.AddRectFilled(c.P(0.12f, 0.4f), c.P(0.88f, 0.92f), main, c.L(0.04f));
      dl.AddRectFilled(c.P(0.08f, 0.3f), c.P(0.92f, 0.45f), Col(tint, 0.8f), c.L(0.03f));
      dl.AddRectFilled(c.P(0.44f, 0.3f), c.P(0.56f, 0.92f), Col(ImVec4(1, 0.85f, 0.2f, tint.w)));
      dl.AddCircle(c.P(0.38f, 0.22f), c.L(0.1f), Col(ImVec4(1, 0.85f, 0.2f, tint.w)), 16, stroke);
      dl.AddCircle(c.P(0.62f, 0.22f), c.L(0.1f), Col(ImVec4(1, 0.85f, 0.2f, tint.w)), 16, stroke);
      break;
    case SpriteKind::Bus:
      dl.AddRectFilled(c.P(0.06f, 0.22f), c.P(0.94f, 0.78f), main, c.L(0.08f));
      for (int i = 0; i < 4; ++i) {
        float x = 0.12f + 0.2f * static_cast<float>(i);
        dl.AddRectFilled(c.P(x, 0.3f), c.P(x + 0.16f, 0.5f), Col(ImVec4(0.75f, 0.88f, 1, tint.w)),
                         c.L(0.02f));
      }
      dl.AddCircleFilled(c.P(0.27f, 0.8f), c.L(0.09f), dark, 16);
      dl.AddCircleFilled(c.P(0.73f, 0.8f), c.L(0.09f), dark, 16);
      break;
    case SpriteKind::Map:
      dl.AddQuadFilled(c.P(0.08f, 0.2f), c.P(0.36f, 0.1f), c.P(0.36f, 0.8f), c.P(0.08f, 0.9f), main);
      dl.AddQuadFilled(c.P(0.36f, 0.1f), c.P(0.64f, 0.2f), c.P(0.64f, 0.9f), c.P(0.36f, 0.8f),
                       Col(tint, 0.8f));
      dl.AddQuadFilled(c.P(0.64f, 0.2f), c.P(0.92f, 0.1f), c.P(0.92f, 0.8f), c.P(0.64f, 0.9f), main);
      break;
    case SpriteKind::Speaker:
      dl.AddRectFilled(c.P(0.12f, 0.38f), c.P(0.3f, 0.62f), main);
      dl.AddTriangleFilled(c.P(0.25f, 0.5f), c.P(0.55f, 0.15f), c.P(0.55f, 0.85f), main);
      dl.PathArcTo(c.P(0.55f, 0.5f), c.L(0.18f), -kPi / 3, kPi / 3, 12);
      dl.PathStroke(main, 0, stroke);
      dl.PathArcTo(c.P(0.55f, 0.5f), c.L(0.32f), -kPi / 3, kPi / 3, 16);
      dl.PathStroke(main, 0, stroke);
      break;
    case SpriteKind::Video:
      dl.AddRectFilled(c.P(0.08f, 0.25f), c.P(0.68f, 0.75f), main, c.L(0.06f));
      dl.AddTriangleFilled(c.P(0.66f, 0.5f), c.P(0.92f, 0.28f), c.P(0.92f, 0.72f), main);
      dl.AddTriangleFilled(c.P(0.3f, 0.36f), c.P(0.5f, 0.5f), c.P(0.3f, 0.64f), white);
      break;
    case SpriteKind::Weather:
      if (s.variant == 0) {
        dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.22f), Col(ImVec4(1, 0.8f, 0.1f, tint.w)), 32);
        for (int i = 0; i < 8; ++i) {
          float a = static_cast<float>(i) * kPi / 4;
          dl.AddLine(c.P(0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f),
                     c.P(0.5f + std::cos(a) * 0.44f, 0.5f + std::sin(a) * 0.44f),
                     Col(ImVec4(1, 0.8f, 0.1f, tint.w)), stroke);
        }
      } else if (s.variant == 1) {
        ImU32 cloud = Col(ImVec4(0.75f, 0.8f, 0.88f, tint.w));
        dl.AddCircleFilled(c.P(0.38f, 0.42f), c.L(0.18f), cloud, 24);
        dl.AddCircleFilled(c.P(0.6f, 0.38f), c.L(0.22f), cloud, 24);
        dl.AddRectFilled(c.P(0.2f, 0.42f), c.P(0.8f, 0.58f), cloud, c.L(0.08f));
        for (int i = 0; i < 3; ++i) {
          float x = 0.32f + 0.18f * static_cast<float>(i);
          dl.AddLine(c.P(x, 0.66f), c.P(x - 0.06f, 0.88f), Col(ImVec4(0.3f, 0.55f, 1, tint.w)), stroke);
        }
      } else {
        dl.AddCircleFilled(c.P(0.5f, 0.5f), c.L(0.36f), Col(ImVec4(0.95f, 0.92f, 0.7f, tint.w)), 32);
        dl.AddCircleFilled(c.P(0.64f, 0.4f), c.L(0.32f), IM_COL32(25, 35, 70, static_cast<int>(255 * tint.w)),
                           32);
      }
      break;
    case SpriteKind::Arrow:
      Arrow(c, s.variant == 0 ? -1.f : s.variant == 1 ? 1.f : 0.f, main);
      break;
    default:
      break;
  }
}

}  // namespace

void SpritePainter::Draw(ImDrawList& list, const engine::ui::Sprite* sprite, ImVec2 min, ImVec2 max,
                         ImVec4 tint) {
  const float w = max.x - min.x, h = max.y - min.y;
  if (w <= 0 || h <= 0) return;
  if (sprite) {
    tint = ImVec4(tint.x * sprite->color.r, tint.y * sprite->color.g, tint.z * sprite->color.b,
                  tint.w * sprite->color.a);
  }
  if (!sprite || sprite->kind == SpriteKind::Blank) {
    list.AddRectFilled(min, max, Col(tint));
    return;
  }
  if (sprite->kind == SpriteKind::RoundedPanel) {
    float r = std::min({w, h}) * 0.18f;
    r = std::min(r, 18.0f);
    list.AddRectFilled(ImVec2(min.x, min.y + 3), ImVec2(max.x, max.y + 3),
                       IM_COL32(0, 0, 0, static_cast<int>(60 * tint.w)), r);
    list.AddRectFilled(min, max, Col(tint), r);
    // A soft top highlight gives the panel some depth.
    list.AddRectFilledMultiColor(ImVec2(min.x + r * 0.5f, min.y + 1),
                                 ImVec2(max.x - r * 0.5f, min.y + h * 0.45f),
                                 IM_COL32(255, 255, 255, static_cast<int>(40 * tint.w)),
                                 IM_COL32(255, 255, 255, static_cast<int>(40 * tint.w)),
                                 IM_COL32(255, 255, 255, 0), IM_COL32(255, 255, 255, 0));
    return;
  }
  const float side = std::min(w, h);
  Canvas c{list, ImVec2(min.x + (w - side) / 2, min.y + (h - side) / 2), side};
  Icon(c, *sprite, tint);
}

}  // namespace window
