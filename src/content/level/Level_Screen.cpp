#include "content/level/Level_Screen.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/RewardReadyCheck.h"
#include "content/Scene_Kit.h"
#include "content/level/Level_Skeleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Key_Toggle.h"
#include "engine/ui/Modal_Stack.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Text.h"
#include "level/Level_Back.h"
#include "level/Level_Platform.h"
#include "level/Level_Run.h"
#include "level/Level_Scene.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "menu/Bus_Textwriter.h"
#include "platform/driver/Route_Return.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapView.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/Speedometer.h"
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
constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kLeft{0, 0.5f};
// The top banner takes up to 108 units (a 4:3 screen): the top strip starts below it.
constexpr float kStripY = 150;
// Every modal panel's top edge, and the band of its title, where the ad gate's notices show.
constexpr float kPanelTop = 196;
constexpr float kTitleY = 36;  // from the panel's top

// Colours of the level screen.
constexpr Color kKey{0.1f, 0.12f, 0.16f, 0.78f};    // round dashboard keys
constexpr Color kPlate{0.08f, 0.1f, 0.13f, 0.62f};  // strips and plates behind groups
constexpr Color kGo{0.16f, 0.62f, 0.3f, 1};         // engine start, next level, resume
constexpr Color kAd{0.93f, 0.55f, 0.12f, 1};        // anything behind a rewarded ad
constexpr Color kNeutral{0.22f, 0.4f, 0.7f, 1};     // restart, home, skip, pause, camera
constexpr Color kCard{0.16f, 0.2f, 0.27f, 1};       // the sunny weather card
constexpr Color kAdCard{0.3f, 0.24f, 0.12f, 1};     // the weather cards behind an ad
// Under the top modal panel: light over the opening and the weather choice, which show the level's
// look, deeper under the pause, the keys list and the completion panel.
constexpr float kLightScrim = 0.25f, kDeepScrim = 0.55f;
constexpr Color kNotice{0.55f, 0.16f, 0.12f, 0.96f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHint{0.78f, 0.84f, 0.92f, 1};

std::string Idx(std::string_view field, int i) {
  return fmt::format("{}[{}]", field, i);
}

SpritePtr Icon(const std::string& name, const char* art, int variant = 0) {
  return Scene_Kit::Sprite(name, art, kWhite, variant);
}

// A modal panel with its top edge on the panels' line, centred across the screen.
UI_Place Modal_Place(Vec2 size) {
  return {kTop, {0, kPanelTop + size.y / 2}, size};
}

// Per level: what the driver is asked to do, shown on the instruction panel of the opening.
constexpr std::array<const char*, kLevelCount> kCityInstructions = {
    "First shift. Start the engine, fasten your seatbelt and follow the blue line on the minimap to the "
    "bus stop. Open the door for the passengers, then take them on to the terminal.",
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
    "stop. Hold the gas (W or the green pedal) for extra pull up the hills.",
    "Valley road. The track winds between the hills: brake before the bends and keep the bus on the "
    "dirt.",
    "Over the ridge. Steep climbs and drops: give it gas uphill and let it roll gently down.",
    "Lake side. Pick up the passengers by the water and carry them round the lake. In rain the track "
    "turns to mud.",
    "The long haul. Two stops far apart across the countryside: watch the minimap at every fork.",
};
constexpr const char* kKeyHints =
    "W / S or the arrow keys: gas and brake (hold S to reverse)   A / D: steer   Space: handbrake   "
    "C: camera   R: back on the road   F1: every key";

// The keys panel: what each key does, in the order a new driver needs them.
constexpr std::array<std::pair<const char*, const char*>, 11> kKeys = {{
    {"W  or  Up", "gas"},
    {"S  or  Down", "brake; held when stopped, reverse"},
    {"A D  or  Left Right", "steer"},
    {"Space", "handbrake"},
    {"C", "camera: chase, cab, far, from above"},
    {"R", "back on the road"},
    {"M", "minimap: north up or heading up"},
    {"Esc", "pause and resume; closes this list"},
    {"F1", "shows and hides this list"},
    {"F11", "full screen"},
    {"Mouse", "tap the buttons, hold the pedals"},
}};

// Returns the pause button.
template <class C>
engine::ui::Button& Build_Hud(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& hud = kit.Stretched("HUD", canvas);
  // Pause, play time and coins on one strip.
  kit.Picture("HUD_Strip", hud, Scene_Kit::Sprite("HUD_Strip", "rounded_panel", kPlate),
              {kTopLeft, {294, kStripY}, {540, 58}});
  ha.Map_System.Display_Time.Set(&kit.Label("Display_Time", hud, "", {kTopLeft, {246, kStripY}, {312, 44}},
                                            18, TextAnchor::MiddleLeft, true));
  kit.Rect("Coin_Icon", hud, {kTopLeft, {428, kStripY}, {34, 34}})
      .AddComponent<engine::ui::Image>(Icon("Coin_Icon", "coin"));
  ha.Map_System.Coins.Set(
      &kit.Label("Coins", hud, "0", {kTopLeft, {506, kStripY}, {104, 44}}, 24, TextAnchor::MiddleLeft, true));
  engine::ui::Button& pause = kit.Key(
      "Pause", hud, "Pause", [&c] { c.Pause(); }, {kTopLeft, {56, kStripY}, {50, 50}}, Icon("Pause", "pause"),
      kNeutral);

  GameObject& minimap = kit.Rect("Minimap", hud, {kTopRight, {-112, 228}, {184, 184}});
  minimap.AddComponent<engine::ui::Image>(Icon("Minimap", "map"));
  ha.Map_System.Minimap.Set(&minimap);
  GameObject& routes = kit.Obj("Routes", &minimap);
  // The window draws the route into this rectangle, in place of its picture.
  auto& view = minimap.AddComponent<platform::MinimapView>();
  view.route.Set(&routes.AddComponent<platform::MinimapRoute>());
  ha.Map_System.Routes.Set(&routes);
  // How far the next stop is, on a plate under the map; and the key that keeps north up.
  GameObject& plate =
      kit.Picture("Stop_Distance", hud, Scene_Kit::Sprite("Stop_Distance", "rounded_panel", kPlate),
                  {kTopRight, {-112, 344}, {150, 32}});
  view.distanceLabel.Set(&kit.Label("Stop_Distance_Text", plate, "", {kCentre, {0, 0}, {146, 30}}, 17,
                                    TextAnchor::MiddleCenter, true));
  engine::ui::Button& north = kit.Key(
      "North_Up", minimap, "North_Up", [&view] { view.ToggleNorthUp(); }, {kBottomLeft, {8, -14}, {44, 44}},
      Icon("North_Up", "compass"), kKey, 0.72f);
  (void)north;

  // The engine key waits at the bottom centre, clear of the pedals and above the small banner.
  GameObject& prompt = kit.Rect("Engine_Startup", canvas, {kBottom, {0, -118}, {232, 92}});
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
  def.camera = {kTopLeft, {600, kStripY}, {60, 58}, [](GameObject& o) {
                  if (auto* image = o.GetComponent<engine::ui::Image>()) {
                    image->sprite = Scene_Kit::Sprite("NextView", "rounded_panel", kNeutral);
                    image->color = kWhite;
                  }
                  for (GameObject* child : o.Children())
                    if (auto* caption = child->GetComponent<engine::ui::Text>()) caption->bold = true;
                }};
  return def;
}

// "Back on the road": the bus is set on its route, never at a stop, in a cut-scene or while a panel or a
// cover is up; the key and the button take no request then.
template <class C>
platform::driver::Route_Return& Build_Road_Return(Scene_Kit& kit, C& c, GameObject& controls,
                                                  Level_Skeleton& s) {
  engine::ui::Button& button =
      kit.Pill("Back_On_Road", controls, "Back_On_Road", {}, {kTopLeft, {120, 350}, {200, 52}},
               Icon("Back_On_Road", "road_return"), "BACK ON ROAD", kKey, 15);
  auto& ret = button.Object().AddComponent<platform::driver::Route_Return>();
  button.Bind("Back_On_Road", [&ret] { ret.Return(); });
  ret.button.Set(&button);
  ret.leg = [&c] {
    const GameObject* second = c.HA.SILO.Second_Checkpoint.try_at(level::L<C>());
    return second && second->ActiveSelf() ? 1 : 0;
  };
  ret.allowed = [&c, prompts = engine::Ref<GameObject>(s.prompts)] {
    auto& bruc = c.HA.BRUC;
    for (const engine::Ref<GameObject>* cover :
         {&bruc.Black_Screen, &bruc.Pause_Panel, &bruc.Complete_Panel, &bruc.Loading})
      if (const GameObject* o = cover->TryGet(); o && o->ActiveInHierarchy()) return false;
    // A stop's door prompt is up: the bus stays on the stop.
    if (const GameObject* p = prompts.TryGet())
      for (const GameObject* prompt : p->Children())
        if (prompt->ActiveInHierarchy()) return false;
    const GameObject* bus = c.HA.BSP.Player.try_at(level::Bus_Index());
    // Held by a stop or a cut-scene volume, or frozen at a stop.
    return bus && level_platform::Drag(*bus) < C::kValues.holdDrag && !level_platform::IsKinematic(*bus);
  };
  return ret;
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

  // Gears beside the pedals, above the small banner's reach on every screen; indicators, headlight and
  // the dashboard reset in a row above the steering.
  const Vec2 gear{60, 60}, lamp{58, 58};
  constexpr float row = -300;
  mihwc.Drive_B.Set(&kit.Button(
      "Drive_B", controls, "Drive", [&c] { c.Drive(); }, {kBottomRight, {-322, -178}, gear},
      mihwc.DB_Sprites.at(0)));
  mihwc.Reverse_B.Set(&kit.Button(
      "Reverse_B", controls, "Reverse", [&c] { c.Reverse(); }, {kBottomRight, {-322, -108}, gear},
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
  // It puts the lamp and gear icons back to their first look; its caption says so, so nobody takes it
  // for a reset of the bus.
  kit.Pill(
      "Gear_Indicator", controls, "Gear_Indicator", [&c] { c.Gear_Indicator(); },
      {kBottomLeft, {338, row}, {150, 50}}, Icon("Gear_Indicator", "restart"), "RESET DASH", kKey, 13);

  // Pedals draw in a square: their rectangles are as wide as they are tall.
  auto& brake = kit.Pedal(
      "Brake", controls, "Brake", [&c] { c.Brake(); }, "BrakeO", [&c] { c.BrakeO(); },
      {kBottomRight, {-226, -94}, {112, 112}}, {1.0f, 0.5f, 0.45f, 1});
  std::function<void()> gasDown, gasUp;
  if constexpr (C::kOffroad) {
    gasDown = [&c] { c.OnGasPressed(); };
    gasUp = [&c] { c.OnGasReleased(); };
  }
  auto& gas = kit.Pedal("Gas", controls, "OnGasPressed", gasDown, "OnGasReleased", gasUp,
                        {kBottomRight, {-84, -102}, {140, 140}}, {0.6f, 1.0f, 0.6f, 1});
  // The pedals and gear buttons also drive the bus through the vehicle controller's live control set.
  platform::BindBrakePedal(brake);
  platform::BindGasPedal(gas);
  platform::BindGearButtons(mihwc.Drive_B.Get(), mihwc.Reverse_B.Get());
  platform::BuildOnScreenControls(kit.world, controls, Driving_Sets(kit));

  // The speed of the bus, over the brake.
  kit.Picture("Speedometer_Plate", controls, Scene_Kit::Sprite("Speedometer_Plate", "rounded_panel", kPlate),
              {kBottomRight, {-214, -252}, {120, 64}});
  auto& speed = kit.Label("Speedometer", controls, "0 km/h", {kBottomRight, {-214, -252}, {116, 60}}, 22,
                          TextAnchor::MiddleCenter, true);
  speed.Object().AddComponent<platform::Speedometer>().readout.Set(&speed);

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
                                      {kTopLeft, {52 + 66.0f * static_cast<float>(slot), 218}, {54, 54}},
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
        "Hostess_B", controls, "Hostess", [&c] { c.Hostess(); }, {kTopLeft, {52, 284}, {54, 54}},
        Icon("Hostess_B", "avatar"), kKey));
  }
}

template <class C>
void Build_Belt(Scene_Kit& kit, C& c) {
  auto& ha = c.HA;
  // The belt comes with the driving controls, above the gas pedal: it is fastened once the engine runs
  // (the warning starts then), and it stays out of the cut-scenes and the pause.
  engine::ui::Button& belt = kit.Button(
      "Seatbelt_Lock", ha.BRUC.RC_Control.Get(), "Seatbelt_Lock", [&c] { c.Seatbelt_Lock(); },
      {kBottomRight, {-84, -252}, {72, 72}}, Scene_Kit::Sprite("Seatbelt_Lock", "rounded_panel", kKey));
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

// A modal panel of the stack, with the scrim made just before it (so it draws under the panel).
GameObject& Modal(Scene_Kit& kit, engine::ui::Modal_Stack& stack, const std::string& name, GameObject& canvas,
                  Vec2 size, float dim) {
  GameObject& scrim = kit.Full_Panel(name + "_Scrim", canvas, {0.02f, 0.03f, 0.05f, dim}, false);
  GameObject& panel = kit.Panel(name, canvas, Modal_Place(size), false);
  stack.Add(panel, &scrim);
  return panel;
}

template <class C>
void Build_Opening(Scene_Kit& kit, C& c, GameObject& canvas, engine::ui::Modal_Stack& stack) {
  auto& ha = c.HA;
  GameObject& instructions = Modal(kit, stack, "Instruction_Panel", canvas, {720, 340}, kLightScrim);
  ha.SILO.Instruction_Panel.Set(&instructions);
  auto& title = kit.Label("Instruction_Title", instructions, "HOW TO DRIVE", {kTop, {0, kTitleY}, {600, 40}},
                          26, TextAnchor::MiddleCenter, true);
  title.color = {1.0f, 0.8f, 0.25f, 1};
  const auto& texts = C::kOffroad ? kOffroadInstructions : kCityInstructions;
  // The level's instruction is typed out as it is shown, with the typewriter's clicks.
  engine::AudioSource& typing = kit.Sound("Wriiten_Para", instructions, "typing", 1.5, false);
  for (int i = 0; i < kLevelCount; ++i) {
    auto& text = kit.Label(Idx("Telling_Instruction", i), instructions,
                           fmt::format("Level {}: {}", i + 1, texts.at(static_cast<std::size_t>(i))),
                           {kTop, {0, 128}, {650, 120}}, 21, TextAnchor::MiddleCenter, false, false);
    GameObject& label = text.Object();
    auto& writer = label.AddComponent<Bus_Textwriter>();
    writer.Wriiten_Para.Set(&typing);
    writer.Para_Write = engine::AudioClip::Make("Para_Write", "typing", 1.5);
    ha.BRUC.Telling_Instruction.push_back(text.Object());
  }
  auto& hints = kit.Label("Key_Hints", instructions, kKeyHints, {kTop, {0, 222}, {660, 48}}, 15,
                          TextAnchor::MiddleCenter, false);
  hints.color = kHint;
  engine::ui::Button& skipWithAd = kit.Pill(
      "Watch_To_Skip_With_Ad", instructions, "Watch_To_Skip_With_Ad", [&c] { c.Watch_To_Skip_With_Ad(); },
      {kBottom, {-110, -42}, {270, 56}}, Icon("Watch_To_Skip_With_Ad", "video"), "SKIP WITH AD", kAd, 19);
  skipWithAd.Object().AddComponent<RewardReadyCheck>();  // usable once a rewarded ad is ready
  // The free skip is part of the panel, so the panel's scrim never covers it.
  ha.BRUC.Skip.Set(&kit.Pill(
                           "Skip", instructions, "S", [&c] { c.S(); }, {kBottom, {160, -42}, {170, 56}},
                           Icon("Skip", "next"), "SKIP", kNeutral, 20, false)
                        .Object());
}

template <class C>
void Build_Weather_Choice(Scene_Kit& kit, C& c, GameObject& canvas, engine::ui::Modal_Stack& stack) {
  auto& ha = c.HA;
  GameObject& season = Modal(kit, stack, "Season_Panel", canvas, {720, 320}, kLightScrim);
  ha.SILO.Season_Panel.Set(&season);
  kit.Label("Season_Title", season, "Choose the weather", {kTop, {0, kTitleY}, {600, 44}}, 28,
            TextAnchor::MiddleCenter, true);
  // Three cards in a row: the look's picture at the top, its caption at the bottom, the tick of the
  // chosen look in the corner. The ad cards wake up once a rewarded ad is ready; their ticks sit on the
  // panel over the card's corner, not under the card, so waking a card never shows its tick.
  const auto card = [&](int slot, const char* name, std::function<void()> action, const char* caption,
                        const char* marker, bool chosen) {
    const float x = -220 + 220.0f * static_cast<float>(slot);
    engine::ui::Button& button =
        kit.Icon_Button(name, season, name, std::move(action), {kTop, {x, 182}, {196, 176}},
                        Icon(name, "weather", slot), slot == 0 ? kCard : kAdCard, {kTop, {0, 66}, {96, 96}});
    kit.Label(std::string(name) + "_Label", button.Object(), caption, {kBottom, {0, -26}, {180, 36}}, 18,
              TextAnchor::MiddleCenter, true);
    if (slot != 0) button.Object().AddComponent<RewardReadyCheck>();
    return &kit.Marker(marker, season, {kTop, {x + 78, 114}, {28, 28}}, chosen);
  };
  ha.Env.Sun_B.Set(card(
      0, "SOn", [&c] { c.SOn(); }, "SUNNY", "Sun_B", true));
  ha.Env.Rain_B.Set(card(
      1, "Watch_To_Rain_With_Ad", [&c] { c.Watch_To_Rain_With_Ad(); }, "RAIN (AD)", "Rain_B", false));
  ha.Env.Night_B.Set(card(
      2, "Watch_To_Night_With_Ad", [&c] { c.Watch_To_Night_With_Ad(); }, "NIGHT (AD)", "Night_B", false));
}

template <class C>
void Build_Completion(Scene_Kit& kit, C& c, GameObject& canvas, engine::ui::Modal_Stack& stack) {
  auto& ha = c.HA;
  GameObject& complete = Modal(kit, stack, "Complete_Panel", canvas, {540, 382}, kDeepScrim);
  ha.BRUC.Complete_Panel.Set(&complete);
  kit.Label("Complete_Title", complete, "Level complete!", {kTop, {0, kTitleY + 8}, {480, 56}}, 34,
            TextAnchor::MiddleCenter, true);
  // Double coins comes after a rewarded ad, once: the reward takes the button away.
  auto offer = std::make_shared<engine::Ref<GameObject>>();
  engine::ui::Button& twice = kit.Pill(
      "C2X_Coin", complete, "C2X_Coin", [&c, offer] { level::run::Double_Coins_With_Ad(c, offer->Get()); },
      {kTop, {0, 140}, {340, 64}}, Icon("C2X_Coin", "video"), "DOUBLE COINS (AD)", kAd, 19);
  offer->Set(&twice.Object());
  kit.Pill(
      "Next_Bus_Level", complete, "Next_Bus_Level", [&c] { c.Next_Bus_Level(); }, {kTop, {0, 226}, {340, 64}},
      Icon("Next_Bus_Level", "next"), "NEXT LEVEL", kGo, 21);
  kit.Pill(
      "Restart", complete, "Restart", [&c] { c.Restart(); }, {kTop, {-88, 314}, {164, 60}},
      Icon("Complete_Restart", "restart"), "RESTART", kNeutral, 17);
  kit.Pill(
      "Home", complete, "Home", [&c] { c.Home(); }, {kTop, {88, 314}, {164, 60}},
      Icon("Complete_Home", "home"), "HOME", kNeutral, 17);
}

// Returns the resume button.
template <class C>
engine::ui::Button& Build_Pause(Scene_Kit& kit, C& c, GameObject& canvas, engine::ui::Modal_Stack& stack) {
  auto& ha = c.HA;
  GameObject& pause = Modal(kit, stack, "Pause_Panel", canvas, {440, 372}, kDeepScrim);
  ha.BRUC.Pause_Panel.Set(&pause);
  kit.Label("Pause_Title", pause, "Paused", {kTop, {0, kTitleY + 12}, {360, 50}}, 32,
            TextAnchor::MiddleCenter, true);
  engine::ui::Button& resume = kit.Pill(
      "Resume", pause, "Resume", [&c] { c.Resume(); }, {kTop, {0, 138}, {300, 62}}, Icon("Resume", "play"),
      "RESUME", kGo);
  kit.Pill(
      "Restart", pause, "Restart", [&c] { c.Restart(); }, {kTop, {0, 222}, {300, 62}},
      Icon("Restart", "restart"), "RESTART", kNeutral);
  kit.Pill(
      "Home", pause, "Home", [&c] { c.Home(); }, {kTop, {0, 306}, {300, 62}}, Icon("Home", "home"), "HOME",
      kNeutral);
  return resume;
}

// The keys panel (F1, or the keys button beside the camera key): every key and what it does.
void Build_Keys(Scene_Kit& kit, GameObject& canvas, GameObject& hud, engine::ui::Modal_Stack& stack) {
  GameObject& keys = Modal(kit, stack, "Keys_Panel", canvas, {700, 400}, kDeepScrim);
  kit.Label("Keys_Title", keys, "KEYS", {kTop, {0, kTitleY}, {500, 40}}, 26, TextAnchor::MiddleCenter, true)
      .color = {1.0f, 0.8f, 0.25f, 1};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    const float y = 82 + 27.0f * static_cast<float>(i);
    kit.Label(fmt::format("Keys_Key[{}]", i), keys, kKeys[i].first, {kTopLeft, {160, y}, {240, 26}}, 17,
              TextAnchor::MiddleRight, true)
        .color = kHint;
    kit.Label(fmt::format("Keys_Does[{}]", i), keys, kKeys[i].second, {kTopLeft, {470, y}, {360, 26}}, 17,
              TextAnchor::MiddleLeft);
  }
  auto& toggle = canvas.AddComponent<engine::ui::Key_Toggle>();
  toggle.target.Set(&keys);
  kit.Key(
      "Keys_Close", keys, "Keys_Close", [&keys] { keys.SetActive(false); }, {kTopRight, {-34, 34}, {44, 44}},
      Icon("Keys_Close", "close"), kNeutral, 0.5f);
  kit.Key(
      "Keys_Help", hud, "Keys_Help", [&toggle] { toggle.Toggle(); }, {kTopLeft, {666, kStripY}, {56, 58}},
      Icon("Keys_Help", "keys"), kNeutral, 0.7f);
}

// The ad gate's two notices, over the panels' title band: they hide only a title while they show.
template <class C>
void Build_Notices(Scene_Kit& kit, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  const UI_Place band{kTop, {0, kPanelTop + kTitleY}, {600, 56}};
  const auto notice = [&](const char* name, const char* text) -> GameObject& {
    GameObject& o = kit.Rect(name, canvas, band, false);
    o.AddComponent<engine::ui::Image>(Scene_Kit::Sprite(std::string(name) + "_Back", "rounded_panel"),
                                      kNotice)
        .raycastTarget = false;
    kit.Label(std::string(name) + "_Text", o, text, {kCentre, {0, 0}, {580, 50}}, 22,
              TextAnchor::MiddleCenter, true);
    return o;
  };
  ha.IC.No_Internet_Panel.Set(&notice("No_Internet_Panel", "No internet connection"));
  ha.IC.AdNotAvailablePanel.Set(&notice("AdNotAvailablePanel", "Ad not available, try again"));
}

template <class C>
void Build_Covers(Scene_Kit& kit, C& c, GameObject& canvas, engine::ui::Modal_Stack& stack,
                  platform::driver::Route_Return& roadReturn) {
  auto& ha = c.HA;
  // The back-on-the-road fade: over the dashboard and the prompts, under the stop's black cover.
  GameObject& fade = kit.Full_Panel("Back_On_Road_Fade", canvas, {0, 0, 0, 0}, false);
  roadReturn.fade.Set(&fade);
  GameObject& black = kit.Full_Panel("Black_Screen", canvas, {0, 0, 0, 1}, false);
  ha.BRUC.Black_Screen.Set(&black);
  GameObject& loading = kit.Full_Panel("Loading", canvas, {0.05f, 0.06f, 0.09f, 1}, false);
  kit.Label("Loading_Text", loading, "Loading...", {kCentre, {0, 0}, {400, 60}}, 32);
  ha.BRUC.Loading.Set(&loading);
  // Both covers fill the screen and swallow taps on their own: they need no scrim.
  stack.Add(black, nullptr);
  stack.Add(loading, nullptr);
}

template <class C>
void Build_Screen(Scene_Kit& kit, C& c, Level_Skeleton& s) {
  GameObject& canvas = kit.Obj("Level_Canvas");
  // The layout keeps its height on every screen: wide screens get more room at the sides.
  canvas.AddComponent<engine::ui::Canvas>().matchWidthOrHeight = 1;
  s.canvas = &canvas;
  auto& stack = canvas.AddComponent<engine::ui::Modal_Stack>();
  engine::ui::Button& pause = Build_Hud(kit, c, canvas);
  stack.OfferWhenClear(pause.Object());
  Build_Controls(kit, c, canvas);
  Build_Belt(kit, c);
  // The route's prompts (the door panel) go here: over the dashboard, under every panel and cover.
  s.prompts = &kit.Stretched("Route_Prompts", canvas);
  auto& roadReturn = Build_Road_Return(kit, c, c.HA.BRUC.RC_Control.Get(), s);
  Build_Opening(kit, c, canvas, stack);
  Build_Weather_Choice(kit, c, canvas, stack);
  Build_Completion(kit, c, canvas, stack);
  engine::ui::Button& resume = Build_Pause(kit, c, canvas, stack);
  Build_Keys(kit, canvas, *pause.Object().Parent(), stack);
  Build_Notices(kit, c, canvas);
  Build_Covers(kit, c, canvas, stack, roadReturn);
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
