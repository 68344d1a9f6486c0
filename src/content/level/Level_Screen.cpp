#include "content/level/Level_Screen.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/Scene_Kit.h"
#include "content/level/Level_Skeleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Text.h"
#include "level/Level_Back.h"
#include "level/Level_Platform.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapView.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::SpritePtr;
using engine::ui::TextAnchor;

// Anchors of the screen's corners and edges (0,0 top-left .. 1,1 bottom-right).
constexpr Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kBottomLeft{0, 1}, kBottomRight{1, 1}, kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1};
// The top 96 units belong to the banner: the top strip starts below it.
constexpr float kStripY = 134;

// Colours of the level screen.
constexpr Color kKey{0.1f, 0.12f, 0.16f, 0.78f};    // round dashboard keys
constexpr Color kPlate{0.08f, 0.1f, 0.13f, 0.62f};  // strips and plates behind groups
constexpr Color kGo{0.16f, 0.62f, 0.3f, 1};         // engine start, next level, resume
constexpr Color kAd{0.93f, 0.55f, 0.12f, 1};        // anything behind a rewarded ad
constexpr Color kNeutral{0.22f, 0.4f, 0.7f, 1};     // restart, home, skip, pause, camera
constexpr Color kCard{0.16f, 0.2f, 0.27f, 1};       // the sunny weather card
constexpr Color kAdCard{0.3f, 0.24f, 0.12f, 1};     // the weather cards behind an ad
constexpr Color kWhite{1, 1, 1, 1};

std::string Idx(std::string_view field, int i) {
  return fmt::format("{}[{}]", field, i);
}

SpritePtr Icon(const std::string& name, const char* art, int variant = 0) {
  return Scene_Kit::Sprite(name, art, kWhite, variant);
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

// Returns the pause button.
template <class C>
engine::ui::Button& Build_Hud(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& hud = kit.Stretched("HUD", canvas);
  // Pause, play time and coins on one strip.
  kit.Picture("HUD_Strip", hud, Scene_Kit::Sprite("HUD_Strip", "rounded_panel", kPlate),
              {kTopLeft, {294, kStripY}, {540, 60}});
  ha.Map_System.Display_Time.Set(&kit.Label("Display_Time", hud, "", {kTopLeft, {246, kStripY}, {312, 44}},
                                            18, TextAnchor::MiddleLeft, true));
  kit.Rect("Coin_Icon", hud, {kTopLeft, {428, kStripY}, {34, 34}})
      .AddComponent<engine::ui::Image>(Icon("Coin_Icon", "coin"));
  ha.Map_System.Coins.Set(
      &kit.Label("Coins", hud, "0", {kTopLeft, {506, kStripY}, {104, 44}}, 24, TextAnchor::MiddleLeft, true));
  engine::ui::Button& pause = kit.Key(
      "Pause", hud, "Pause", [&c] { c.Pause(); }, {kTopLeft, {56, kStripY}, {52, 52}}, Icon("Pause", "pause"),
      kNeutral);

  GameObject& minimap = kit.Rect("Minimap", hud, {kTopRight, {-112, 206}, {184, 184}});
  minimap.AddComponent<engine::ui::Image>(Icon("Minimap", "map"));
  ha.Map_System.Minimap.Set(&minimap);
  GameObject& routes = kit.Obj("Routes", &minimap);
  // The window draws the route into this rectangle, in place of its picture.
  minimap.AddComponent<platform::MinimapView>().route.Set(&routes.AddComponent<platform::MinimapRoute>());
  ha.Map_System.Routes.Set(&routes);

  // The engine key waits at the bottom centre, clear of the pedals: a pause before the engine is started
  // brings the dashboard up on resume while the key is still there.
  GameObject& prompt = kit.Rect("Engine_Startup", canvas, {kBottom, {0, -122}, {232, 92}});
  ha.BRUC.Engine_Startup.Set(&prompt);
  kit.Pill(
      "Engine_Powerup", prompt, "Engine_Powerup", [&c] { c.Engine_Powerup(); }, {kCentre, {0, 0}, {224, 78}},
      Icon("Engine_Powerup", "play"), "ENGINE START", kGo, 20);
  return pause;
}

// The vehicle controller's own driving sets: steering in the lower left (the arrow keys, the wheel or
// the tilt gauge, one set at a time) and the camera key beside the top strip.
platform::OnScreenControlsDef Driving_Sets(Scene_Kit& kit) {
  const auto key = [&kit](Vec2 offset, float side, float icon) {
    return platform::OnScreenControlsDef::Widget{
        kBottomLeft, offset, {side, side}, [&kit, side, icon](GameObject& o) {
          kit.Face(o, kKey, {kCentre, {0, 0}, {side * icon, side * icon}});
        }};
  };
  platform::OnScreenControlsDef def;
  def.steerLeft = key({84, -104}, 112, 0.58f);
  def.steerRight = key({216, -104}, 112, 0.58f);
  def.steerWheel = key({150, -134}, 220, 0.9f);  // its grip stays on top of the icon
  def.tiltGauge = key({150, -104}, 112, 0.6f);
  def.camera = {kTopLeft, {600, kStripY}, {60, 60}, [](GameObject& o) {
                  if (auto* image = o.GetComponent<engine::ui::Image>()) {
                    image->sprite = Scene_Kit::Sprite("NextView", "rounded_panel", kNeutral);
                    image->color = kWhite;
                  }
                  for (GameObject* child : o.Children())
                    if (auto* caption = child->GetComponent<engine::ui::Text>()) caption->bold = true;
                }};
  return def;
}

template <class C>
void Build_Controls(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  auto& mihwc = ha.MIHWC;
  GameObject& controls = kit.Stretched("RC_Control", canvas, false);
  ha.BRUC.RC_Control.Set(&controls);
  // Each bus shows its live control set under these controls.
  for (std::size_t i = 0; i < ha.BSP.Player.size(); ++i) {
    GameObject& bus = ha.BSP.Player.at(static_cast<long long>(i));
    bus.GetComponent<platform::VehicleController>()->controls.Set(&controls);
  }

  const auto sprites = [](std::vector<SpritePtr>& out, std::string_view field, const char* art, int count) {
    for (int i = 0; i < count; ++i) out.push_back(Icon(Idx(field, i), art, i));
  };
  sprites(mihwc.DB_Sprites, "DB_Sprites", "gear_drive", 2);
  sprites(mihwc.RB_Sprites, "RB_Sprites", "gear_reverse", 2);
  sprites(mihwc.Light_Button_Sprites, "Light_Button_Sprites", "headlight", 4);
  sprites(mihwc.Indicator_Left, "Indicator_Left", "indicator_left", 2);
  sprites(mihwc.Indicator_Right, "Indicator_Right", "indicator_right", 2);

  // Gears beside the pedals; indicators and headlight in a row above the steering.
  const Vec2 gear{66, 66}, lamp{58, 58};
  constexpr float row = -300;
  mihwc.Drive_B.Set(&kit.Button(
      "Drive_B", controls, "Drive", [&c] { c.Drive(); }, {kBottomRight, {-332, -158}, gear},
      mihwc.DB_Sprites.at(0)));
  mihwc.Reverse_B.Set(&kit.Button(
      "Reverse_B", controls, "Reverse", [&c] { c.Reverse(); }, {kBottomRight, {-332, -80}, gear},
      mihwc.RB_Sprites.at(0)));
  mihwc.Light_Button.Set(&kit.Button(
      "Light_Button", controls, "On_Lght_Button_Click", [&c] { c.On_Lght_Button_Click(); },
      {kBottomLeft, {150, row}, lamp}, mihwc.Light_Button_Sprites.at(0)));
  mihwc.Left_I.Set(&kit.Button(
      "Left_I", controls, "Left_Indicator_Click", [&c] { c.Left_Indicator_Click(); },
      {kBottomLeft, {80, row}, lamp}, mihwc.Indicator_Left.at(0)));
  mihwc.Right_I.Set(&kit.Button(
      "Right_I", controls, "Rigtht_Indicator_Click", [&c] { c.Rigtht_Indicator_Click(); },
      {kBottomLeft, {220, row}, lamp}, mihwc.Indicator_Right.at(0)));
  kit.Key(
      "Gear_Indicator", controls, "Gear_Indicator", [&c] { c.Gear_Indicator(); },
      {kBottomRight, {-332, -236}, {54, 54}}, Icon("Gear_Indicator", "restart"), kKey);

  // Pedals draw in a square: their rectangles are as wide as they are tall.
  auto& brake = kit.Pedal(
      "Brake", controls, "Brake", [&c] { c.Brake(); }, "BrakeO", [&c] { c.BrakeO(); },
      {kBottomRight, {-228, -96}, {130, 130}}, {1.0f, 0.5f, 0.45f, 1});
  std::function<void()> gasDown, gasUp;
  if constexpr (C::kOffroad) {
    gasDown = [&c] { c.OnGasPressed(); };
    gasUp = [&c] { c.OnGasReleased(); };
  }
  auto& gas = kit.Pedal("Gas", controls, "OnGasPressed", gasDown, "OnGasReleased", gasUp,
                        {kBottomRight, {-78, -106}, {150, 150}}, {0.6f, 1.0f, 0.6f, 1});
  // The pedals and gear buttons also drive the bus through the vehicle controller's live control set.
  platform::BindBrakePedal(brake);
  platform::BindGasPedal(gas);
  platform::BindGearButtons(mihwc.Drive_B.Get(), mihwc.Reverse_B.Get());
  platform::BuildOnScreenControls(kit.world, controls, Driving_Sets(kit));

  // The three control modes in a row under the top strip, each with its marker. They sit in a group of
  // their own: the vehicle controller shows and hides its control sets among RC_Control's direct
  // children by name.
  GameObject& modes = kit.Stretched("Control_Modes", controls);
  // The control mode outlives the scene (the vehicle controller keeps it), so the scene marks the mode
  // in effect; the level itself sets no marker until a mode button is pressed.
  const level_platform::Control_Type mode = level_platform::GetControlType(kit.world);
  const auto modeKey = [&](const char* name, std::function<void()> action, const char* art, int slot,
                           const char* marker, level_platform::Control_Type type) {
    engine::ui::Button& key = kit.Key(name, modes, name, std::move(action),
                                      {kTopLeft, {52 + 66.0f * static_cast<float>(slot), 208}, {54, 54}},
                                      Icon(name, art), kKey, 0.66f);
    return &kit.Marker(marker, key.Object(), {kTopRight, {-6, 6}, {22, 22}}, mode == type);
  };
  mihwc.St_Active.Set(modeKey(
      "Steering", [&c] { c.Steering(); }, "steering_wheel", 0, "St_Active",
      level_platform::Control_Type::SteeringWheel));
  mihwc.Ar_Active.Set(modeKey(
      "Arrow", [&c] { c.Arrow(); }, "arrows", 1, "Ar_Active", level_platform::Control_Type::TouchButtons));
  mihwc.Ti_Active.Set(modeKey(
      "Tilt", [&c] { c.Tilt(); }, "tilt", 2, "Ti_Active", level_platform::Control_Type::Gyro));

  if constexpr (C::kOffroad) {
    // The hostess key under the control modes.
    ha.Map_System.Hostess_B.Set(&kit.Key(
        "Hostess_B", controls, "Hostess", [&c] { c.Hostess(); }, {kTopLeft, {52, 274}, {54, 54}},
        Icon("Hostess_B", "avatar"), kKey));
  }
}

template <class C>
void Build_Belt(Scene_Kit& kit, C& c) {
  auto& ha = c.HA;
  // The belt comes with the driving controls, above the pedals: it is fastened once the engine runs (the
  // warning starts then), and it stays out of the cut-scenes and the pause.
  engine::ui::Button& belt = kit.Button(
      "Seatbelt_Lock", ha.BRUC.RC_Control.Get(), "Seatbelt_Lock", [&c] { c.Seatbelt_Lock(); },
      {kBottomRight, {-150, -236}, {72, 72}}, Scene_Kit::Sprite("Seatbelt_Lock", "rounded_panel", kKey));
  const UI_Place icon{kCentre, {0, -9}, {38, 38}};
  ha.BRUC.Seatbelt_ON.Set(&kit.Picture("Seatbelt_ON", belt.Object(),
                                       Scene_Kit::Sprite("Seatbelt_ON", "check", {0.35f, 0.95f, 0.45f, 1}),
                                       icon, false));
  ha.BRUC.Seatbelt_OFF.Set(&kit.Picture("Seatbelt_OFF", belt.Object(),
                                        Scene_Kit::Sprite("Seatbelt_OFF", "close", {1.0f, 0.35f, 0.3f, 1}),
                                        icon));
  // A bare cross or tick does not say what it is about.
  kit.Label("Seatbelt_Label", belt.Object(), "BELT", {kBottom, {0, -12}, {68, 20}}, 13,
            TextAnchor::MiddleCenter, true);
}

template <class C>
void Build_Opening(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& instructions = kit.Panel("Instruction_Panel", canvas, {kCentre, {0, 10}, {700, 300}}, false);
  ha.SILO.Instruction_Panel.Set(&instructions);
  const auto& texts = C::kOffroad ? kOffroadInstructions : kCityInstructions;
  for (int i = 0; i < kLevelCount; ++i) {
    auto& text = kit.Label(Idx("Telling_Instruction", i), instructions,
                           fmt::format("Level {}: {}", i + 1, texts.at(static_cast<std::size_t>(i))),
                           {kTop, {0, 140}, {620, 140}}, 22, TextAnchor::MiddleCenter, false, false);
    ha.BRUC.Telling_Instruction.push_back(text.Object());
  }
  kit.Pill(
      "Watch_To_Skip_With_Ad", instructions, "Watch_To_Skip_With_Ad", [&c] { c.Watch_To_Skip_With_Ad(); },
      {kBottom, {0, -46}, {280, 56}}, Icon("Watch_To_Skip_With_Ad", "video"), "SKIP WITH AD", kAd, 19);
  auto& title = kit.Label("Instruction_Title", instructions, "HOW TO DRIVE", {kTop, {0, 40}, {600, 40}}, 26,
                          TextAnchor::MiddleCenter, true);
  title.color = {1.0f, 0.8f, 0.25f, 1};
  // The skip button waits under the minimap, out of the panel's way.
  ha.BRUC.Skip.Set(&kit.Pill(
                           "Skip", canvas, "S", [&c] { c.S(); }, {kTopRight, {-112, 336}, {150, 54}},
                           Icon("Skip", "next"), "SKIP", kNeutral, 20, false)
                        .Object());
}

template <class C>
void Build_Weather_Choice(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& season = kit.Panel("Season_Panel", canvas, {kCentre, {0, 10}, {720, 320}}, false);
  ha.SILO.Season_Panel.Set(&season);
  kit.Label("Season_Title", season, "Choose the weather", {kTop, {0, 42}, {600, 44}}, 28,
            TextAnchor::MiddleCenter, true);
  // Three cards in a row: the look's picture at the top, its caption at the bottom, the tick of the
  // chosen look in the corner.
  const auto card = [&](int slot, const char* name, std::function<void()> action, const char* caption,
                        const char* marker, bool chosen) {
    engine::ui::Button& button =
        kit.Icon_Button(name, season, name, std::move(action),
                        {kTop, {-220 + 220.0f * static_cast<float>(slot), 186}, {196, 176}},
                        Icon(name, "weather", slot), slot == 0 ? kCard : kAdCard, {kTop, {0, 66}, {96, 96}});
    kit.Label(std::string(name) + "_Label", button.Object(), caption, {kBottom, {0, -26}, {180, 36}}, 18,
              TextAnchor::MiddleCenter, true);
    return &kit.Marker(marker, button.Object(), {kTopRight, {-20, 20}, {28, 28}}, chosen);
  };
  ha.Env.Sun_B.Set(card(
      0, "SOn", [&c] { c.SOn(); }, "SUNNY", "Sun_B", true));
  ha.Env.Rain_B.Set(card(
      1, "Watch_To_Rain_With_Ad", [&c] { c.Watch_To_Rain_With_Ad(); }, "RAIN (AD)", "Rain_B", false));
  ha.Env.Night_B.Set(card(
      2, "Watch_To_Night_With_Ad", [&c] { c.Watch_To_Night_With_Ad(); }, "NIGHT (AD)", "Night_B", false));
}

// Returns the resume button.
template <class C>
engine::ui::Button& Build_Panels(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& pause = kit.Panel("Pause_Panel", canvas, {kCentre, {0, 10}, {440, 372}}, false);
  ha.BRUC.Pause_Panel.Set(&pause);
  kit.Label("Pause_Title", pause, "Paused", {kTop, {0, 48}, {360, 50}}, 32, TextAnchor::MiddleCenter, true);
  engine::ui::Button& resume = kit.Pill(
      "Resume", pause, "Resume", [&c] { c.Resume(); }, {kTop, {0, 138}, {300, 62}}, Icon("Resume", "play"),
      "RESUME", kGo);
  kit.Pill(
      "Restart", pause, "Restart", [&c] { c.Restart(); }, {kTop, {0, 222}, {300, 62}},
      Icon("Restart", "restart"), "RESTART", kNeutral);
  kit.Pill(
      "Home", pause, "Home", [&c] { c.Home(); }, {kTop, {0, 306}, {300, 62}}, Icon("Home", "home"), "HOME",
      kNeutral);

  GameObject& complete = kit.Panel("Complete_Panel", canvas, {kCentre, {0, 10}, {540, 382}}, false);
  ha.BRUC.Complete_Panel.Set(&complete);
  kit.Label("Complete_Title", complete, "Level complete!", {kTop, {0, 52}, {480, 56}}, 34,
            TextAnchor::MiddleCenter, true);
  kit.Pill(
      "C2X_Coin", complete, "C2X_Coin", [&c] { c.C2X_Coin(); }, {kTop, {0, 140}, {340, 64}},
      Icon("C2X_Coin", "coin"), "DOUBLE COINS", kAd, 21);
  kit.Pill(
      "Next_Bus_Level", complete, "Next_Bus_Level", [&c] { c.Next_Bus_Level(); }, {kTop, {0, 226}, {340, 64}},
      Icon("Next_Bus_Level", "next"), "NEXT LEVEL", kGo, 21);
  kit.Pill(
      "Restart", complete, "Restart", [&c] { c.Restart(); }, {kTop, {-88, 314}, {164, 60}},
      Icon("Complete_Restart", "restart"), "RESTART", kNeutral, 17);
  kit.Pill(
      "Home", complete, "Home", [&c] { c.Home(); }, {kTop, {88, 314}, {164, 60}},
      Icon("Complete_Home", "home"), "HOME", kNeutral, 17);

  GameObject& offline = kit.Panel("No_Internet_Panel", canvas, {kCentre, {0, 0}, {520, 160}}, false);
  kit.Label("No_Internet_Text", offline, "No internet connection", {kCentre, {0, 0}, {480, 60}}, 26);
  ha.IC.No_Internet_Panel.Set(&offline);
  GameObject& noAd = kit.Panel("AdNotAvailablePanel", canvas, {kCentre, {0, 0}, {520, 160}}, false);
  kit.Label("AdNotAvailable_Text", noAd, "Ad not available, try again", {kCentre, {0, 0}, {480, 60}}, 26);
  ha.IC.AdNotAvailablePanel.Set(&noAd);

  ha.BRUC.Black_Screen.Set(&kit.Full_Panel("Black_Screen", canvas, {0, 0, 0, 1}, false));
  GameObject& loading = kit.Full_Panel("Loading", canvas, {0.05f, 0.06f, 0.09f, 1}, false);
  kit.Label("Loading_Text", loading, "Loading...", {kCentre, {0, 0}, {400, 60}}, 32);
  ha.BRUC.Loading.Set(&loading);
  return resume;
}

template <class C>
void Build_Screen(Scene_Kit& kit, C& c, Level_Skeleton& s) {
  GameObject& canvas = kit.Obj("Level_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  s.canvas = &canvas;
  engine::ui::Button& pause = Build_Hud(kit, c, canvas);
  Build_Controls(kit, c, canvas);
  Build_Belt(kit, c);
  Build_Opening(kit, c, canvas);
  Build_Weather_Choice(kit, c, canvas);
  engine::ui::Button& resume = Build_Panels(kit, c, canvas);
  level_back::Bind(c, resume, pause);
}

}  // namespace

void Build_Level_Screen(Scene_Kit& kit, Weather_Change_And_Gameplay& controller, Level_Skeleton& skeleton) {
  Build_Screen(kit, controller, skeleton);
}

void Build_Level_Screen(Scene_Kit& kit, Offroad_Gameplay& controller, Level_Skeleton& skeleton) {
  Build_Screen(kit, controller, skeleton);
}

}  // namespace content
