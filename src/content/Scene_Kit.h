#pragma once
// The one builder kit of scene content: objects and groups, shapes and named materials, sound sources,
// and the user interface. Every UI object gets its final rectangle and look when it is made: a builder
// never moves or restyles an object after the fact.
//
// UI rectangles are given as a UI_Place: the centre of the object sits at `offset` from an anchor point
// of its parent (0,0 top-left .. 1,1 bottom-right), `size` in canvas units.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
class GameObject;
class MaterialLibrary;
class World;
namespace ui {
class Button;
class PointerClickRelay;
}  // namespace ui
}  // namespace engine

namespace content {

struct UI_Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{0, 0};
  engine::Vec2 size{100, 100};
};

class Scene_Kit {
 public:
  explicit Scene_Kit(engine::World& world);

  engine::World& world;

  // ---- objects and the 3D world (Scene_Kit.cpp)

  engine::GameObject& Obj(const std::string& name, engine::GameObject* parent = nullptr, bool active = true);
  engine::GameObject& Group(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {},
                            float yawDegrees = 0);

  // The named material, created once with this look and surface pattern.
  engine::MaterialPtr Mat(std::string_view name, engine::Color color, engine::SurfacePattern pattern,
                          bool emissive = false, float tiling = 1.0f);

  // A new object with a shape; small parts throw no shadow.
  engine::GameObject& Shape(engine::GameObject* parent, const std::string& name, engine::ShapeKind shape,
                            engine::Vec3 position, engine::Vec3 size, const engine::MaterialPtr& material,
                            engine::Vec3 eulerDegrees = {0, 0, 0});
  // A shape on an object that is already placed, throwing no shadow (markings on the road, route looks).
  static void Flat_Shape(engine::GameObject& o, engine::ShapeKind shape, engine::Vec3 size,
                         const engine::MaterialPtr& material);
  // A box that is also a static collider of the same size.
  engine::GameObject& SolidBox(engine::GameObject* parent, const std::string& name, engine::Vec3 position,
                               engine::Vec3 size, const engine::MaterialPtr& material, float yawDegrees = 0);

  // A sound source with its own clip, named after the object; sound is the window's sound name.
  engine::AudioSource& Sound(const std::string& name, engine::GameObject& parent, std::string sound,
                             double length, bool loop, int variant = 0);

  // ---- the user interface (Scene_Kit_UI.cpp)

  // A sprite named name that shows the window's art of that name.
  static engine::ui::SpritePtr Sprite(std::string name, std::string art, engine::Color color = {1, 1, 1, 1},
                                      int variant = 0);

  engine::GameObject& Rect(const std::string& name, engine::GameObject& parent, const UI_Place& place,
                           bool active = true);
  // A rectangle filling its parent.
  engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent, bool active = true);
  // A picture that lets taps through.
  engine::GameObject& Picture(const std::string& name, engine::GameObject& parent,
                              engine::ui::SpritePtr sprite, const UI_Place& place, bool active = true);
  // A panel filling its parent, with a plain backdrop.
  engine::GameObject& Full_Panel(const std::string& name, engine::GameObject& parent, engine::Color color,
                                 bool active);
  // A panel with a rounded back.
  engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, const UI_Place& place,
                            bool active);
  engine::ui::Text& Label(const std::string& name, engine::GameObject& parent, std::string text,
                          const UI_Place& place, int fontSize,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                          bool bold = false, bool active = true);

  // A button bound to its operation, showing `sprite` as it is.
  engine::ui::Button& Button(const std::string& name, engine::GameObject& parent,
                             const std::string& operation, std::function<void()> action,
                             const UI_Place& place, engine::ui::SpritePtr sprite, bool active = true);
  // A button whose face is a coloured rounded back (keeping the icon's sprite name) with the icon on it
  // at `icon` (a rectangle inside the button).
  engine::ui::Button& Icon_Button(const std::string& name, engine::GameObject& parent,
                                  const std::string& operation, std::function<void()> action,
                                  const UI_Place& place, const engine::ui::SpritePtr& icon,
                                  engine::Color back, const UI_Place& icon_place, bool active = true);
  // A square key with its icon in the middle, `iconShare` of its side.
  engine::ui::Button& Key(const std::string& name, engine::GameObject& parent, const std::string& operation,
                          std::function<void()> action, const UI_Place& place,
                          const engine::ui::SpritePtr& icon, engine::Color back, float iconShare = 0.6f);
  // A pill with its icon on the left and its caption beside it.
  engine::ui::Button& Pill(const std::string& name, engine::GameObject& parent, const std::string& operation,
                           std::function<void()> action, const UI_Place& place,
                           const engine::ui::SpritePtr& icon, const std::string& caption, engine::Color back,
                           int fontSize = 20, bool active = true);
  // Turns the picture of `o` into a coloured back (a rounded square for a button, a disc for anything
  // else) keeping its sprite's name, with the former picture as an icon on top, under `o`'s other
  // children. For widgets made elsewhere (the vehicle controller's), on the spot they are made.
  engine::GameObject& Face(engine::GameObject& o, engine::Color back, const UI_Place& icon_place);

  // A hold control (pedal): pointer down and up run the two operations (none when not given).
  engine::ui::PointerClickRelay& Pedal(const std::string& name, engine::GameObject& parent,
                                       const std::string& downOp, std::function<void()> down,
                                       const std::string& upOp, std::function<void()> up,
                                       const UI_Place& place, engine::Color tint);
  // A tick on a button (the chosen look, the chosen control mode).
  engine::GameObject& Marker(const std::string& name, engine::GameObject& parent, const UI_Place& place,
                             bool active);

 private:
  engine::MaterialLibrary& materials_;
};

using engine::YawOf;

}  // namespace content
