#include "app/window/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "app/window/ImGuiFontMetrics.h"
#include "app/window/ImGuiLayer.h"
#include "app/window/MinimapPainter.h"
#include "app/window/SpritePainter.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/Utf16.h"
#include "platform/minimap/MinimapView.h"

namespace window {
namespace {

using namespace engine::ui;

ImVec4 Vec(const engine::Color& c) {
  return ImVec4(c.r, c.g, c.b, c.a);
}
ImVec2 Im(engine::Vec2 v) {
  return ImVec2(v.x, v.y);
}

template <class T>
T* EnabledOn(const engine::GameObject& object) {
  for (T* c : object.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

// Button feedback as the player expects it: dimmed when it takes no taps, lighter under the pointer,
// darker while pressed.
ImVec4 StateTint(const engine::GameObject& object, const UiRect& rect, const PointerState& pointer) {
  const Selectable* s = EnabledOn<Selectable>(object);
  if (!s) return ImVec4(1, 1, 1, 1);
  if (!s->IsInteractable()) return ImVec4(0.62f, 0.62f, 0.62f, 0.55f);
  if (pointer.held && pointer.pressed == &object) return ImVec4(0.78f, 0.78f, 0.78f, 1);
  if (!pointer.held && rect.Contains(pointer.position)) return ImVec4(1.08f, 1.08f, 1.08f, 1);
  return ImVec4(1, 1, 1, 1);
}

ImVec4 Mul(ImVec4 a, ImVec4 b) {
  return ImVec4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}

ImU32 U32(ImVec4 c, float shade = 1, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x * shade, 0.f, 1.f), std::clamp(c.y * shade, 0.f, 1.f),
             std::clamp(c.z * shade, 0.f, 1.f), std::clamp(c.w * alpha, 0.f, 1.f)));
}

// A raised rounded plate: drop shadow, darker lip, face and a soft top highlight.
void DrawPlate(ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 colour) {
  const float h = max.y - min.y;
  const float r = std::min({(max.x - min.x) * 0.5f, h * 0.5f, 16.0f});
  const float lip = std::max(2.0f, h * 0.07f);
  dl.AddRectFilled(ImVec2(min.x, min.y + 3), ImVec2(max.x, max.y + 3),
                   U32(ImVec4(0, 0, 0, colour.w), 1, 0.3f), r);
  dl.AddRectFilled(min, max, U32(colour, 0.62f), r);
  dl.AddRectFilled(min, ImVec2(max.x, max.y - lip), U32(colour), r);
  // The upper half a shade lighter, rounded like the face, for a raised look.
  dl.AddRectFilled(ImVec2(min.x + 1, min.y + 1), ImVec2(max.x - 1, min.y + (h - lip) * 0.48f),
                   U32(ImVec4(1, 1, 1, colour.w), 1, 0.12f), std::max(0.0f, r - 1),
                   ImDrawFlags_RoundCornersTop);
}

// The dark, see-through back that keeps a bare icon button readable over the 3D world.
void DrawBackdrop(ImDrawList& dl, ImVec2 min, ImVec2 max, ImVec4 tint) {
  const float side = std::min(max.x - min.x, max.y - min.y);
  dl.AddRectFilled(min, max, U32(ImVec4(0.06f, 0.08f, 0.11f, tint.w), 1, 0.45f), side * 0.24f);
  dl.AddRect(min, max, U32(ImVec4(1, 1, 1, tint.w), 1, 0.18f), side * 0.24f, 0, std::max(1.0f, side * 0.02f));
}

void DrawImage(ImDrawList& dl, const SpritePainter& sprites, const Image& image, const UiRect& rect,
               ImVec4 tint) {
  ImVec2 min = Im(rect.Min()), max = Im(rect.Max());
  if (image.preserveAspect && image.sprite) {
    float side = std::min(rect.width, rect.height);
    min = ImVec2(rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2);
    max = ImVec2(min.x + side, min.y + side);
  }
  const ImVec4 color = Mul(Vec(image.color), tint);
  const float fill = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
  if (fill <= 0) return;
  if (fill >= 1) {
    sprites.Draw(dl, image.sprite.get(), min, max, color);
    return;
  }
  // Filled images: clip the sprite to the shown part.
  if (image.fillMethod == FillMethod::Radial360) {
    // Clockwise from the top, in the picture's own circle. The pie goes in slices of at most a
    // quarter turn: a filled path must stay convex, and a pie past half a turn is not.
    const ImVec2 c((min.x + max.x) / 2, (min.y + max.y) / 2);
    const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    const float turn = 2 * std::numbers::pi_v<float>;
    const float start = -turn / 4, end = start + fill * turn;
    // The pie stands for the picture: it takes the sprite's colour as a painted picture would.
    const ImVec4 own = image.sprite ? Vec(image.sprite->key.color) : ImVec4(1, 1, 1, 1);
    const ImU32 colour =
        ImGui::ColorConvertFloat4ToU32(Mul(color, ImVec4(own.x, own.y, own.z, own.w * 0.85f)));
    for (float a = start; a < end; a += turn / 4) {
      dl.PathLineTo(c);
      dl.PathArcTo(c, r, a, std::min(a + turn / 4, end), 12);
      dl.PathFillConvex(colour);
    }
    return;
  }
  ImVec2 clipMin = min, clipMax = max;
  if (image.fillMethod == FillMethod::Horizontal) clipMax.x = min.x + (max.x - min.x) * fill;
  if (image.fillMethod == FillMethod::Vertical) clipMin.y = max.y - (max.y - min.y) * fill;
  dl.PushClipRect(clipMin, clipMax, true);
  sprites.Draw(dl, image.sprite.get(), min, max, color);
  dl.PopClipRect();
}

// Where a captioned button's icon and caption go inside its rectangle.
struct ButtonFace {
  UiRect icon;
  UiRect label;
};

// A wide button carries its icon at the left with the caption beside it; a tall one stacks them.
ButtonFace LayOutButton(const UiRect& r) {
  ButtonFace f;
  if (r.width >= r.height * 1.6f) {
    const float side = r.height * 0.5f, pad = r.height * 0.2f;
    f.icon = {r.x + pad, r.y + (r.height - side) / 2 - r.height * 0.03f, side, side};
    const float left = f.icon.x + side + pad * 0.5f;
    f.label = {left, r.y, r.x + r.width - pad * 0.6f - left, r.height * 0.94f};
  } else {
    const float labelHeight = r.height * 0.3f;
    const float side = std::min(r.width * 0.7f, (r.height - labelHeight) * 0.8f);
    f.icon = {r.x + (r.width - side) / 2, r.y + (r.height - labelHeight - side) / 2 + r.height * 0.04f, side,
              side};
    f.label = {r.x + 4, r.y + r.height - labelHeight - r.height * 0.07f, r.width - 8, labelHeight};
  }
  return f;
}

UiRect Inset(const UiRect& r, float fraction) {
  const float d = std::min(r.width, r.height) * fraction;
  return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

// The caption of a button: the text of an active child label.
const Text* CaptionOf(const engine::GameObject& button) {
  for (const engine::GameObject* child : button.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    const Text* text = EnabledOn<Text>(*child);
    if (text && !text->text.empty()) return text;
  }
  return nullptr;
}

// A button composed in the scene (a back with its icon as a child image) is drawn as it stands.
bool HasIconChild(const engine::GameObject& button) {
  for (const engine::GameObject* child : button.Children())
    if (child->ActiveInHierarchy() && EnabledOn<Image>(*child)) return true;
  return false;
}

void DrawLines(ImDrawList& dl, const ImGuiLayer& fonts, const std::vector<std::string>& lines, int fontSize,
               bool bold, TextAnchor alignment, const UiRect& rect, float scale, ImU32 color,
               std::size_t visible, float lineSpacing) {
  const float px = static_cast<float>(fontSize) * scale;
  if (px < 1 || lines.empty()) return;
  ImFont* font = fonts.FontFor(px, bold);
  const float lineHeight =
      FontMetrics::Current().LineHeight(static_cast<float>(fontSize)) * scale * lineSpacing;
  const std::size_t count = std::min(visible, lines.size());
  const float blockHeight = lineHeight * static_cast<float>(count);
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float y = rect.y;
  if (row == 1) y = rect.y + (rect.height - blockHeight) / 2;
  if (row == 2) y = rect.y + rect.height - blockHeight;
  // ImGui places glyphs from the top of the font's line; centre them in our taller line.
  const float glyphOffset = (lineHeight - px) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    // Half a surrogate pair (text being typed) has no glyph: it waits unseen for its other half.
    const std::string line = WithoutLoneSurrogates(lines[i]);
    const float width = font->CalcTextSizeA(px, 1e9f, 0, line.c_str()).x;
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - width) / 2;
    if (column == 2) x = rect.x + rect.width - width;
    const ImVec2 at(std::round(x), std::round(y + glyphOffset));
    dl.AddText(font, px, ImVec2(at.x + 1, at.y + 1.5f),
               IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT & 0xFF) / 2), line.c_str());
    dl.AddText(font, px, at, color, line.c_str());
    y += lineHeight;
  }
}

void DrawText(ImDrawList& dl, const ImGuiLayer& fonts, const Text& text, const UiRect& rect, float scale,
              ImVec4 tint, bool shrinkToFit = false) {
  if (text.text.empty()) return;
  if (shrinkToFit && text.text.find('\n') == std::string::npos) {
    // A caption a little too long for its button is set smaller on one line rather than broken.
    const float width = text.preferredWidth() * scale;
    if (width > rect.width && width * 0.75f <= rect.width) scale *= rect.width / width;
  }
  const float widthUnits = rect.width / scale;
  const std::vector<std::string> lines = text.Lines(widthUnits);
  const std::size_t visible = text.VisibleLineCount(rect.height / scale, lines.size());
  DrawLines(dl, fonts, lines, text.fontSize, text.bold, text.alignment, rect, scale,
            ImGui::ColorConvertFloat4ToU32(Mul(Vec(text.color), tint)), visible, text.lineSpacing);
}

void DrawToggle(ImDrawList& dl, const SpritePainter& sprites, const Toggle& toggle, const UiRect& rect,
                ImVec4 tint) {
  // A check box at the left of the toggle's rectangle.
  const float side = std::min(rect.height * 0.7f, 40.0f * std::max(1.0f, rect.height / 60));
  const ImVec2 min(rect.x + side * 0.2f, rect.y + (rect.height - side) / 2);
  const ImVec2 max(min.x + side, min.y + side);
  dl.AddRectFilled(min, max, ImGui::ColorConvertFloat4ToU32(Mul(ImVec4(1, 1, 1, 0.92f), tint)), side * 0.2f);
  dl.AddRect(min, max, ImGui::ColorConvertFloat4ToU32(Mul(ImVec4(0.2f, 0.45f, 0.8f, 1), tint)), side * 0.2f,
             0, std::max(1.5f, side * 0.08f));
  if (toggle.isOn()) {
    const SpriteKey check{"check", 0, {0.15f, 0.6f, 0.25f, 1}};
    sprites.Draw(dl, check, "the toggle's check", ImVec2(min.x + side * 0.1f, min.y + side * 0.1f),
                 ImVec2(max.x - side * 0.1f, max.y - side * 0.1f), tint);
  }
}

void DrawInputField(ImDrawList& dl, const ImGuiLayer& fonts, const engine::GameObject& object,
                    const InputField& field, const UiRect& rect, float scale, ImVec4 tint, double time) {
  const Text* label = EnabledOn<Text>(object);
  const int fontSize = label ? label->fontSize : 24;
  const bool empty = field.text().empty();
  const std::string shown = empty ? field.placeholder : field.text();
  const UiRect inner{rect.x + 10 * scale, rect.y, rect.width - 20 * scale, rect.height};
  if (field.isFocused()) {
    dl.AddRect(Im(rect.Min()), Im(rect.Max()), IM_COL32(60, 140, 255, 255), 6 * scale, 0,
               std::max(2.0f, 3 * scale));
  }
  const ImU32 color = empty ? IM_COL32(120, 120, 120, 200)
                            : ImGui::ColorConvertFloat4ToU32(
                                  Mul(label ? Vec(label->color) : ImVec4(0.1f, 0.1f, 0.1f, 1), tint));
  DrawLines(dl, fonts, {shown}, fontSize, false, TextAnchor::MiddleLeft, inner, scale, color, 1, 1);
  if (field.isFocused()) {
    const float px = static_cast<float>(fontSize) * scale;
    ImFont* font = fonts.FontFor(px, false);
    const float x = inner.x + (empty ? 0 : font->CalcTextSizeA(px, 1e9f, 0, field.text().c_str()).x) + 2;
    if (std::fmod(time, 1.0) < 0.55) {
      dl.AddLine(ImVec2(x, rect.y + rect.height * 0.22f), ImVec2(x, rect.y + rect.height * 0.78f),
                 IM_COL32(30, 30, 30, 255), std::max(1.5f, 2 * scale));
    }
    if (field.characterLimit() > 0) {
      // The remaining room, so the player sees the limit before hitting it.
      const std::string counter =
          std::to_string(CodePointCount(field.text())) + "/" + std::to_string(field.characterLimit());
      DrawLines(dl, fonts, {counter}, std::max(12, fontSize / 2), false, TextAnchor::LowerRight, inner, scale,
                IM_COL32(90, 90, 90, 220), 1, 1);
    }
  }
}

void DrawSlider(ImDrawList& dl, const Slider& slider, const UiRect& rect, ImVec4 tint) {
  const float t = slider.normalizedValue();
  const float trackH = std::max(4.0f, rect.height * 0.25f);
  const ImVec2 a(rect.x, rect.y + (rect.height - trackH) / 2), b(rect.x + rect.width, a.y + trackH);
  dl.AddRectFilled(a, b, ImGui::ColorConvertFloat4ToU32(Mul(ImVec4(0.25f, 0.27f, 0.32f, 0.9f), tint)),
                   trackH / 2);
  dl.AddRectFilled(a, ImVec2(a.x + rect.width * t, b.y),
                   ImGui::ColorConvertFloat4ToU32(Mul(ImVec4(0.2f, 0.6f, 1, 1), tint)), trackH / 2);
  const ImVec2 knob(a.x + rect.width * t, rect.y + rect.height / 2);
  dl.AddCircleFilled(ImVec2(knob.x, knob.y + 2), rect.height * 0.42f, IM_COL32(0, 0, 0, 70), 24);
  dl.AddCircleFilled(knob, rect.height * 0.42f, ImGui::ColorConvertFloat4ToU32(Mul(ImVec4(1, 1, 1, 1), tint)),
                     24);
}

// A button's picture: a captioned button gets a plate with its icon and caption laid out on it; a bare
// icon gets a see-through back; a button without any picture is a plate for the state icons its
// children show (never a plain white box). Returns the caption's place when the caption moves.
std::optional<UiRect> DrawButtonImage(ImDrawList& dl, const SpritePainter& sprites,
                                      const engine::GameObject& object, const Image& image,
                                      const UiRect& rect, float scale, ImVec4 tint) {
  const SpriteArt& art = sprites.ArtOf(image.sprite.get());
  const bool ownBack = art.ownBack || HasIconChild(object);
  if (!image.sprite) {
    if (image.color == engine::Color{}) {
      DrawBackdrop(dl, Im(rect.Min()), Im(rect.Max()), tint);
    } else {
      DrawImage(dl, sprites, image, rect, tint);
    }
    return std::nullopt;
  }
  if (ownBack) {
    DrawImage(dl, sprites, image, rect, tint);
    return std::nullopt;
  }
  const Text* caption = CaptionOf(object);
  const ButtonFace face = LayOutButton(rect);
  // The caption moves off the icon only where one line of it fits in its new place.
  if (caption &&
      face.label.height >= FontMetrics::Current().LineHeight(static_cast<float>(caption->fontSize)) * scale) {
    DrawPlate(dl, Im(rect.Min()), Im(rect.Max()), Mul(Mul(art.plate, Vec(image.color)), tint));
    DrawImage(dl, sprites, image, face.icon, tint);
    return face.label;
  }
  DrawBackdrop(dl, Im(rect.Min()), Im(rect.Max()), tint);
  DrawImage(dl, sprites, image, Inset(rect, 0.12f), tint);
  return std::nullopt;
}

}  // namespace

void UiPainter::Draw(ImDrawList& list, engine::World& world, engine::Vec2 screenSize,
                     const PointerState& pointer, double time) {
  // Captions of laid-out buttons, by the button; parents are drawn before their children.
  std::unordered_map<const engine::GameObject*, UiRect> captionRects;
  for (const UiDrawItem& item : UiDrawOrder(world, screenSize)) {
    if (item.depth == 0) continue;  // the canvas itself draws nothing
    const engine::GameObject& object = *item.object;
    const ImVec4 tint = StateTint(object, item.rect, pointer);
    const auto* field = EnabledOn<InputField>(object);
    // A minimap view shows its route drawn live in place of its placeholder picture.
    const auto* view = EnabledOn<platform::MinimapView>(object);
    if (const platform::MinimapRoute* route = view ? view->Shown() : nullptr) {
      MinimapPainter::Draw(list, fonts_, world, *view, *route, Im(item.rect.Min()), Im(item.rect.Max()));
    } else if (const Image* image = EnabledOn<Image>(object)) {
      if (EnabledOn<Button>(object)) {
        if (auto caption = DrawButtonImage(list, sprites_, object, *image, item.rect, item.scale, tint))
          captionRects[&object] = *caption;
      } else {
        DrawImage(list, sprites_, *image, item.rect, tint);
      }
    }
    if (const Toggle* toggle = EnabledOn<Toggle>(object))
      DrawToggle(list, sprites_, *toggle, item.rect, tint);
    if (const Slider* slider = EnabledOn<Slider>(object)) DrawSlider(list, *slider, item.rect, tint);
    if (field) {
      DrawInputField(list, fonts_, object, *field, item.rect, item.scale, tint, time);
    } else if (const Text* text = EnabledOn<Text>(object)) {
      const auto caption = object.Parent() ? captionRects.find(object.Parent()) : captionRects.end();
      if (caption != captionRects.end()) {
        // A caption takes its button's state tint, as it is part of the button.
        const engine::GameObject& button = *object.Parent();
        DrawText(list, fonts_, *text, caption->second, item.scale,
                 StateTint(button, caption->second, pointer), true);
      } else {
        DrawText(list, fonts_, *text, item.rect, item.scale, tint);
      }
    }
  }
}

}  // namespace window
