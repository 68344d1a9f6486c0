#include "content/Level_Layout.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

#include "content/ContentError.h"
#include "content/level/Level_Skeleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::SpritePtr;

// Anchors of the screen's corners and edges (0,0 top-left .. 1,1 bottom-right).
constexpr Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kBottomLeft{0, 1}, kBottomRight{1, 1}, kCentre{0.5f, 0.5f};

// Colours of the level screen.
constexpr Color kKey{0.1f, 0.12f, 0.16f, 0.78f};    // round dashboard keys
constexpr Color kPlate{0.08f, 0.1f, 0.13f, 0.62f};  // strips and plates behind groups
constexpr Color kGo{0.16f, 0.62f, 0.3f, 1};         // engine start, next level, resume
constexpr Color kAd{0.93f, 0.55f, 0.12f, 1};        // anything behind a rewarded ad
constexpr Color kNeutral{0.22f, 0.4f, 0.7f, 1};     // restart, home, skip
constexpr Color kCard{0.16f, 0.2f, 0.27f, 1};       // the weather cards

struct Screen {
  engine::World& world;
  const Level_Skeleton& s;

  GameObject& Need(const std::string& path) const {
    std::string error;
    GameObject* o = world.FindUnique(path, &error);
    if (!o) throw ContentError(fmt::format("level screen: no object \"{}\" to lay out ({})", path, error));
    return *o;
  }

  static GameObject* Child(const GameObject& o, std::string_view name) {
    for (GameObject* child : o.Children())
      if (child->Name() == name) return child;
    return nullptr;
  }

  static RectTransform& RectOf(GameObject& o) {
    auto* rect = o.GetComponent<RectTransform>();
    return rect ? *rect : o.AddComponent<RectTransform>();
  }

  // Puts the centre of `o` at `offset` from the anchor point of its parent.
  static GameObject& Place(GameObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
    RectTransform& r = RectOf(o);
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return o;
  }
  GameObject& Place(const std::string& path, Vec2 anchor, Vec2 offset, Vec2 size) const {
    return Place(Need(path), anchor, offset, size);
  }

  GameObject& Picture(const std::string& name, GameObject& parent, SpritePtr sprite, Vec2 anchor, Vec2 offset,
                      Vec2 size) const {
    GameObject& o = world.CreateObject(name, &parent);
    Place(o, anchor, offset, size);
    o.AddComponent<Image>(std::move(sprite)).raycastTarget = false;
    return o;
  }

  // A backdrop drawn under `above` (its sibling, just before it).
  GameObject& Backdrop(const std::string& name, GameObject& above, const char* art, Color color, Vec2 anchor,
                       Vec2 offset, Vec2 size) const {
    GameObject& o = Picture(name, *above.Parent(), Sprite::Make(name, art, color), anchor, offset, size);
    o.SetSiblingIndex(above.SiblingIndex());
    return o;
  }

  // A button whose own picture becomes a coloured back (circle or pill, keeping the sprite's name) with
  // its icon on top; returns the icon.
  GameObject& Dress(GameObject& button, const char* back, Color color, Vec2 iconAnchor, Vec2 iconOffset,
                    float iconSide) const {
    auto* image = button.GetComponent<Image>();
    if (!image) throw ContentError(fmt::format("level screen: \"{}\" has no picture", button.Name()));
    const SpritePtr icon = image->sprite;
    const std::string name = icon ? icon->name : button.Name();
    image->sprite = Sprite::Make(name, back, color);
    image->color = {1, 1, 1, 1};
    GameObject& o = Picture(button.Name() + "_Icon", button,
                            Sprite::Make(name + "_Icon", icon ? icon->key.art : "circle", {1, 1, 1, 1},
                                         icon ? icon->key.variant : 0),
                            iconAnchor, iconOffset, {iconSide, iconSide});
    o.SetSiblingIndex(0);  // under the markers and the caption
    return o;
  }

  // A key with its icon in the middle: a rounded square for a button (the window gives bare button
  // icons a back of that shape), a disc for a hold control.
  void Round(GameObject& button, Vec2 anchor, Vec2 offset, float side, Color color = kKey,
             float icon = 0.6f) const {
    Place(button, anchor, offset, {side, side});
    const bool isButton = button.GetComponent<engine::ui::Button>() != nullptr;
    Dress(button, isButton ? "rounded_panel" : "circle", color, kCentre, {0, 0}, side * icon);
  }

  // A pill with its icon on the left and its caption beside it.
  void Pill(GameObject& button, Vec2 anchor, Vec2 offset, Vec2 size, Color color, int fontSize = 20) const {
    Place(button, anchor, offset, size);
    const float icon = size.y * 0.56f;
    Dress(button, "rounded_panel", color, {0, 0.5f}, {size.y * 0.5f + 4, 0}, icon);
    if (GameObject* label = Child(button, button.Name() + "_Label")) {
      Place(*label, kCentre, {icon * 0.5f + 6, 0}, {size.x - icon - 34, size.y});
      if (auto* text = label->GetComponent<engine::ui::Text>()) {
        text->fontSize = fontSize;
        text->bold = true;
      }
    }
  }

  engine::ui::Text& Label(const std::string& name, GameObject& parent, std::string text, Vec2 anchor,
                          Vec2 offset, Vec2 size, int fontSize, engine::ui::TextAnchor alignment) const {
    GameObject& o = world.CreateObject(name, &parent);
    Place(o, anchor, offset, size);
    auto& label = o.AddComponent<engine::ui::Text>(std::move(text), fontSize);
    label.alignment = alignment;
    label.color = {1, 1, 1, 1};
    label.raycastTarget = false;
    return label;
  }

  void Restyle_Text(const std::string& path, int fontSize, bool bold,
                    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) const {
    if (auto* text = Need(path).GetComponent<engine::ui::Text>()) {
      text->fontSize = fontSize;
      text->bold = bold;
      text->alignment = alignment;
    }
  }
};

// ---- the parts of the screen

void Top_Strip(const Screen& sc) {
  // The top 96 units belong to the banner: the strip starts below it.
  constexpr float y = 134;
  GameObject& pause = sc.Need("Pause");
  sc.Backdrop("HUD_Strip", sc.Need("Display_Time"), "rounded_panel", kPlate, kTopLeft, {294, y}, {540, 60});
  sc.Round(pause, kTopLeft, {56, y}, 52, kNeutral);
  sc.Place("Display_Time", kTopLeft, {246, y}, {312, 44});
  sc.Restyle_Text("Display_Time", 18, true, engine::ui::TextAnchor::MiddleLeft);
  sc.Place("Coin_Icon", kTopLeft, {428, y}, {34, 34});
  sc.Place("Coins", kTopLeft, {506, y}, {104, 44});
  sc.Restyle_Text("Coins", 24, true, engine::ui::TextAnchor::MiddleLeft);
  sc.Place("Minimap", kTopRight, {-112, 206}, {184, 184});
}

void Engine_And_Belt(const Screen& sc) {
  // The engine key waits at the bottom centre, clear of the pedals: a pause before the engine is
  // started brings the dashboard up on resume while the key is still there. The belt comes with the
  // dashboard, above the pedals.
  sc.Place("Engine_Startup", {0.5f, 1}, {0, -122}, {232, 92});
  sc.Pill(sc.Need("Engine_Powerup"), kCentre, {0, 0}, {224, 78}, kGo, 20);
  GameObject& belt = sc.Need("Seatbelt_Lock");
  sc.Place(belt, kBottomRight, {-150, -236}, {72, 72});
  if (auto* image = belt.GetComponent<Image>()) {
    image->sprite = Sprite::Make("Seatbelt_Lock", "rounded_panel", kKey);
    image->color = {1, 1, 1, 1};
  }
  const auto icon = [&](const char* name, const char* art, Color color) {
    GameObject& o = sc.Place(name, kCentre, {0, -9}, {38, 38});
    if (auto* image = o.GetComponent<Image>()) image->sprite = Sprite::Make(name, art, color);
  };
  icon("Seatbelt_ON", "check", {0.35f, 0.95f, 0.45f, 1});
  icon("Seatbelt_OFF", "close", {1.0f, 0.35f, 0.3f, 1});
  // A bare cross or tick does not say what it is about.
  sc.Label("Seatbelt_Label", belt, "BELT", {0.5f, 1}, {0, -12}, {68, 20}, 13,
           engine::ui::TextAnchor::MiddleCenter)
      .bold = true;
}

void Dashboard(const Screen& sc) {
  // Indicators and headlight in a row above the steering, gears beside the pedals.
  constexpr float row = -300;
  sc.Place("Light_Button", kBottomLeft, {150, row}, {58, 58});
  sc.Place("Left_I", kBottomLeft, {80, row}, {58, 58});
  sc.Place("Right_I", kBottomLeft, {220, row}, {58, 58});
  sc.Place("Drive_B", kBottomRight, {-332, -158}, {66, 66});
  sc.Place("Reverse_B", kBottomRight, {-332, -80}, {66, 66});
  sc.Round(sc.Need("Gear_Indicator"), kBottomRight, {-332, -236}, 54);

  // Control modes in a row under the top strip; the off-road hostess key under them.
  const char* modes[] = {"Steering", "Arrow", "Tilt"};
  for (int i = 0; i < 3; ++i)
    sc.Round(sc.Need(modes[i]), kTopLeft, {52 + 66.0f * static_cast<float>(i), 208}, 54, kKey, 0.66f);
  for (const char* marker : {"St_Active", "Ar_Active", "Ti_Active"}) {
    GameObject& o = sc.Place(marker, kTopRight, {-6, 6}, {22, 22});
    if (auto* image = o.GetComponent<Image>())
      image->sprite = Sprite::Make(marker, "check", {0.35f, 0.95f, 0.45f, 1});
  }
  if (sc.s.mode == Level_Mode::Offroad) sc.Round(sc.Need("Hostess_B"), kTopLeft, {52, 274}, 54, kKey, 0.6f);
}

// Per level: what the driver is asked to do, shown on the instruction panel of the opening.
constexpr std::array<const char*, kLevelCount> kCityInstructions = {
    "First shift. Start the engine, fasten your seatbelt and follow the minimap to the bus stop. Open "
    "the door for the passengers, then take them on to the terminal.",
    "Downtown. The route turns at the crossings: signal before every turn and stop for the people on "
    "the zebra crossings.",
    "Market street. Pull in close to the shelter so the door lines up with the waiting passengers, "
    "then carry them across town.",
    "Rush hour. The streets are busy and people step out in front of the bus: keep your speed down "
    "near the crossings.",
    "The long line. Two stops far apart across the whole city: watch the minimap and keep to the "
    "route to the last stop.",
};
constexpr std::array<const char*, kLevelCount> kOffroadInstructions = {
    "Hill country. Start the engine, fasten your seatbelt and follow the dirt track to the village "
    "stop. Hold the gas pedal for extra pull up the hills.",
    "Valley road. The track winds between the hills: brake before the bends and keep the bus on the "
    "dirt.",
    "Over the ridge. Steep climbs and drops: give it gas uphill and let it roll gently down.",
    "Lake side. Pick up the passengers by the water and carry them round the lake. In rain the track "
    "turns to mud.",
    "The long haul. Two stops far apart across the countryside: watch the minimap at every fork.",
};

void Opening_Panels(const Screen& sc) {
  GameObject& panel = sc.Place("Instruction_Panel", kCentre, {0, 10}, {700, 300});
  auto& title = sc.Label("Instruction_Title", panel, "HOW TO DRIVE", {0.5f, 0}, {0, 40}, {600, 40}, 26,
                         engine::ui::TextAnchor::MiddleCenter);
  title.bold = true;
  title.color = {1.0f, 0.8f, 0.25f, 1};
  const auto& texts = sc.s.mode == Level_Mode::City ? kCityInstructions : kOffroadInstructions;
  for (int i = 0; i < kLevelCount; ++i) {
    const std::string name = fmt::format("Telling_Instruction[{}]", i);
    sc.Place(name, {0.5f, 0}, {0, 140}, {620, 140});
    if (auto* text = sc.Need(name).GetComponent<engine::ui::Text>()) {
      text->text = fmt::format("Level {}: {}", i + 1, texts.at(static_cast<std::size_t>(i)));
      text->fontSize = 22;
    }
  }
  sc.Pill(sc.Need("Watch_To_Skip_With_Ad"), {0.5f, 1}, {0, -46}, {280, 56}, kAd, 19);
  // The skip button waits under the minimap, out of the panel's way.
  sc.Pill(sc.Need("Skip"), kTopRight, {-112, 336}, {150, 54}, kNeutral, 20);

  sc.Place("Season_Panel", kCentre, {0, 10}, {720, 320});
  sc.Place("Season_Title", {0.5f, 0}, {0, 42}, {600, 44});
  sc.Restyle_Text("Season_Title", 28, true);
  const char* looks[] = {"SOn", "Watch_To_Rain_With_Ad", "Watch_To_Night_With_Ad"};
  const char* markers[] = {"Sun_B", "Rain_B", "Night_B"};
  for (int i = 0; i < 3; ++i) {
    GameObject& card = sc.Need(looks[i]);
    sc.Place(card, {0.5f, 0}, {-220 + 220.0f * static_cast<float>(i), 186}, {196, 176});
    sc.Dress(card, "rounded_panel", i == 0 ? kCard : Color{0.3f, 0.24f, 0.12f, 1}, {0.5f, 0}, {0, 66}, 96);
    if (GameObject* label = Screen::Child(card, card.Name() + "_Label")) {
      Screen::Place(*label, {0.5f, 1}, {0, -26}, {180, 36});
      if (auto* text = label->GetComponent<engine::ui::Text>()) {
        text->fontSize = 18;
        text->bold = true;
      }
    }
    GameObject& marker = sc.Place(markers[i], kTopRight, {-20, 20}, {28, 28});
    if (auto* image = marker.GetComponent<Image>())
      image->sprite = Sprite::Make(markers[i], "check", {0.35f, 0.95f, 0.45f, 1});
  }
}

void End_Panels(const Screen& sc) {
  sc.Place("Pause_Panel", kCentre, {0, 10}, {440, 372});
  sc.Restyle_Text("Pause_Title", 32, true);
  sc.Place("Pause_Title", {0.5f, 0}, {0, 48}, {360, 50});
  sc.Pill(sc.Need("Pause_Panel/Resume"), {0.5f, 0}, {0, 138}, {300, 62}, kGo);
  sc.Pill(sc.Need("Pause_Panel/Restart"), {0.5f, 0}, {0, 222}, {300, 62}, kNeutral);
  sc.Pill(sc.Need("Pause_Panel/Home"), {0.5f, 0}, {0, 306}, {300, 62}, kNeutral);

  sc.Place("Complete_Panel", kCentre, {0, 10}, {540, 382});
  sc.Restyle_Text("Complete_Title", 34, true);
  sc.Place("Complete_Title", {0.5f, 0}, {0, 52}, {480, 56});
  sc.Pill(sc.Need("C2X_Coin"), {0.5f, 0}, {0, 140}, {340, 64}, kAd, 21);
  sc.Pill(sc.Need("Next_Bus_Level"), {0.5f, 0}, {0, 226}, {340, 64}, kGo, 21);
  sc.Pill(sc.Need("Complete_Panel/Restart"), {0.5f, 0}, {-88, 314}, {164, 60}, kNeutral, 17);
  sc.Pill(sc.Need("Complete_Panel/Home"), {0.5f, 0}, {88, 314}, {164, 60}, kNeutral, 17);
}

// ---- the vehicle controller's own driving sets and pedals

void Driving_Controls(const Screen& sc) {
  // Steering in the lower left: the arrow keys, the wheel or the tilt gauge, one set at a time.
  sc.Round(sc.Need("Steer_Left"), kBottomLeft, {84, -104}, 112, kKey, 0.58f);
  sc.Round(sc.Need("Steer_Right"), kBottomLeft, {216, -104}, 112, kKey, 0.58f);
  sc.Round(sc.Need("Steer_Wheel"), kBottomLeft, {150, -134}, 220, kKey, 0.9f);  // its grip stays on top
  sc.Round(sc.Need("Tilt_Gauge"), kBottomLeft, {150, -104}, 112, kKey, 0.6f);
  // The camera key beside the pause strip.
  GameObject& camera = sc.Place("NextView", kTopLeft, {600, 134}, {60, 60});
  if (auto* image = camera.GetComponent<Image>()) {
    image->sprite = Sprite::Make("NextView", "rounded_panel", kNeutral);
    image->color = {1, 1, 1, 1};
  }
  sc.Restyle_Text("NextView_Label", 16, true);

  // Pedals draw in a square: their rectangles are as wide as they are tall.
  sc.Place("Brake", kBottomRight, {-228, -96}, {130, 130});
  sc.Place("Gas", kBottomRight, {-78, -106}, {150, 150});
  for (const char* name : {"Brake", "Gas"}) {
    if (auto* image = sc.Need(name).GetComponent<Image>()) {
      const bool isBrake = std::string_view(name) == "Brake";
      image->sprite = Sprite::Make(image->sprite ? image->sprite->name : name, "pedal",
                                   isBrake ? Color{1.0f, 0.5f, 0.45f, 1} : Color{0.6f, 1.0f, 0.6f, 1});
    }
  }
}

}  // namespace

void Lay_Out_Level_Screen(engine::World& world, const Level_Skeleton& skeleton) {
  const Screen sc{world, skeleton};
  Top_Strip(sc);
  Engine_And_Belt(sc);
  Dashboard(sc);
  Opening_Panels(sc);
  End_Panels(sc);
  Driving_Controls(sc);
}

}  // namespace content
