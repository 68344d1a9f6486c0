// The UI half of the scene kit.
#include <fmt/format.h>

#include <cassert>

#include "content/Scene_Kit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

using engine::GameObject;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTick{0.35f, 0.95f, 0.45f, 1};
// An alpha of 0.92 lets a little of the scene behind a panel show through.
constexpr engine::Color kPanelBack{0.1f, 0.12f, 0.16f, 0.92f};

}  // namespace

engine::ui::SpritePtr Scene_Kit::Sprite(std::string name, std::string art, engine::Color color, int variant) {
  return engine::ui::Sprite::Make(std::move(name), std::move(art), color, variant);
}

GameObject& Scene_Kit::Rect(const std::string& name, GameObject& parent, const UI_Place& place, bool active) {
  GameObject& o = Obj(name, &parent, active);
  // The position is settled here for the placed widgets; the builders below that take a UI_Place
  // reach this line directly or through one another.
  o.AddComponent<engine::ui::RectTransform>(place.anchor, place.offset, place.size);
  return o;
}

GameObject& Scene_Kit::Stretched(const std::string& name, GameObject& parent, bool active) {
  GameObject& o = Obj(name, &parent, active);
  o.AddComponent<engine::ui::RectTransform>().Stretch();
  return o;
}

GameObject& Scene_Kit::Picture(const std::string& name, GameObject& parent, engine::ui::SpritePtr sprite,
                               const UI_Place& place, bool active) {
  GameObject& o = Rect(name, parent, place, active);
  // Icons and ticks lie on top of buttons as children, so a picture that caught the tap would keep
  // it from the button beneath.
  o.AddComponent<engine::ui::Image>(std::move(sprite)).raycastTarget = false;
  return o;
}

GameObject& Scene_Kit::Full_Panel(const std::string& name, GameObject& parent, engine::Color color,
                                  bool active) {
  GameObject& o = Stretched(name, parent, active);
  // There is no sprite, just the colour. Unlike in Picture, raycastTarget is left at the Image's
  // own default.
  o.AddComponent<engine::ui::Image>(nullptr, color);
  return o;
}

GameObject& Scene_Kit::Panel(const std::string& name, GameObject& parent, const UI_Place& place,
                             bool active) {
  GameObject& o = Rect(name, parent, place, active);
  // The sprite is made in its default white, and the panel's colour is given to the Image instead.
  // Face does it the other way round, with the colour in the sprite.
  o.AddComponent<engine::ui::Image>(Sprite(name + "_Back", "rounded_panel"), kPanelBack);
  return o;
}

engine::ui::Text& Scene_Kit::Label(const std::string& name, GameObject& parent, std::string text,
                                   const UI_Place& place, int fontSize, engine::ui::TextAnchor alignment,
                                   bool bold, bool active) {
  GameObject& o = Rect(name, parent, place, active);
  auto& label = o.AddComponent<engine::ui::Text>(std::move(text), fontSize);
  label.color = kWhite;
  label.alignment = alignment;
  label.bold = bold;
  label.raycastTarget = false;  // a tap on a caption reaches its button
  return label;
}

engine::ui::Button& Scene_Kit::Button(const std::string& name, GameObject& parent,
                                      const std::string& operation, std::function<void()> action,
                                      const UI_Place& place, engine::ui::SpritePtr sprite, bool active) {
  GameObject& o = Rect(name, parent, place, active);
  // Icon_Button depends on this Image: Face reads the sprite from it and then replaces it.
  o.AddComponent<engine::ui::Image>(std::move(sprite));
  auto& button = o.AddComponent<engine::ui::Button>();
  button.Bind(operation, std::move(action));
  return button;
}

engine::ui::Button& Scene_Kit::Icon_Button(const std::string& name, GameObject& parent,
                                           const std::string& operation, std::function<void()> action,
                                           const UI_Place& place, const engine::ui::SpritePtr& icon,
                                           engine::Color back, const UI_Place& icon_place, bool active) {
  // The icon first goes in as the button's own sprite, because that is where Face looks for it.
  // Face also has to run after the Button component exists, or it would choose the disc instead of
  // the rounded back.
  engine::ui::Button& button = Button(name, parent, operation, std::move(action), place, icon, active);
  Face(button.Object(), back, icon_place);
  return button;
}

engine::ui::Button& Scene_Kit::Key(const std::string& name, GameObject& parent, const std::string& operation,
                                   std::function<void()> action, const UI_Place& place,
                                   const engine::ui::SpritePtr& icon, engine::Color back, float iconShare) {
  // The side comes from the width alone, so `place` should be square. A 100 x 100 key with a share
  // of 0.6 gets a 60 x 60 icon.
  const float side = place.size.x * iconShare;
  return Icon_Button(name, parent, operation, std::move(action), place, icon, back,
                     {{0.5f, 0.5f}, {0, 0}, {side, side}});
}

engine::ui::Button& Scene_Kit::Pill(const std::string& name, GameObject& parent, const std::string& operation,
                                    std::function<void()> action, const UI_Place& place,
                                    const engine::ui::SpritePtr& icon, const std::string& caption,
                                    engine::Color back, int fontSize, bool active) {
  const engine::Vec2 size = place.size;
  // For a 200 x 50 pill the icon's side is 28 and its centre lies 25 + 4 = 29 from the left edge,
  // so it covers 15 to 43.
  const float side = size.y * 0.56f;
  engine::ui::Button& button = Icon_Button(name, parent, operation, std::move(action), place, icon, back,
                                           {{0, 0.5f}, {size.y * 0.5f + 4, 0}, {side, side}}, active);
  // In the same 200 x 50 pill the caption is 200 - 28 - 34 = 138 wide and centred 20 right of the
  // middle, covering 51 to 189. That leaves 8 units after the icon and 11 before the right edge.
  // The pill must be wider than the icon's side plus 34 for the caption to have any width.
  Label(name + "_Label", button.Object(), caption,
        {{0.5f, 0.5f}, {side * 0.5f + 6, 0}, {size.x - side - 34, size.y}}, fontSize,
        engine::ui::TextAnchor::MiddleCenter, /*bold=*/true);
  return button;
}

// Works in place on an object that already carries an Image. That Image becomes the back, and a
// new child shows the former picture, so components and children already on the object stay as
// they are.
GameObject& Scene_Kit::Face(GameObject& o, engine::Color back, const UI_Place& icon_place) {
  auto* image = o.GetComponent<engine::ui::Image>();
  // A programmer error: only a picture can become a face.
  assert(image && "a face needs the object's picture");
  // Holds on to the old sprite before it is replaced below, since the icon's art and variant are
  // still read from it.
  const engine::ui::SpritePtr icon = image->sprite;
  // An object whose Image has no sprite lends its own name to the back, and its icon becomes a
  // plain white circle.
  const std::string name = icon ? icon->name : o.Name();
  const bool isButton = o.GetComponent<engine::ui::Button>() != nullptr;
  // The back colour now lives in the sprite, so the Image's former tint is reset to white rather
  // than left to colour the new back.
  image->sprite = Sprite(name, isButton ? "rounded_panel" : "circle", back);
  image->color = kWhite;
  GameObject& picture =
      Picture(o.Name() + "_Icon", o,
              Sprite(name + "_Icon", icon ? icon->key.art : "circle", kWhite, icon ? icon->key.variant : 0),
              icon_place);
  // The picture has just been added as the newest child; moving it to the front of the list puts
  // it beneath children that were there before.
  picture.SetSiblingIndex(0);  // under the markers and the caption
  return picture;
}

engine::ui::PointerClickRelay& Scene_Kit::Pedal(const std::string& name, GameObject& parent,
                                                const std::string& downOp, std::function<void()> down,
                                                const std::string& upOp, std::function<void()> up,
                                                const UI_Place& place, engine::Color tint) {
  GameObject& o = Rect(name, parent, place);
  o.AddComponent<engine::ui::Image>(Sprite(name + "_Pedal", "pedal", tint));
  auto& relay = o.AddComponent<engine::ui::PointerClickRelay>();
  // An empty std::function tests false, so no entry is added for it. Calling an empty one on a
  // press would throw std::bad_function_call.
  if (down) relay.AddEntry(engine::ui::PointerEventKind::PointerDown, std::move(down), downOp);
  if (up) relay.AddEntry(engine::ui::PointerEventKind::PointerUp, std::move(up), upOp);
  return relay;
}

GameObject& Scene_Kit::Marker(const std::string& name, GameObject& parent, const UI_Place& place,
                              bool active) {
  // Being a Picture, the tick lets taps through to the button it marks.
  return Picture(name, parent, Sprite(name, "check", kTick), place, active);
}

}  // namespace content
