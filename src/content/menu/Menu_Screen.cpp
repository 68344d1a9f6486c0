/*
 * Builds the menu's whole 2D screen on one canvas and wires it to the menu controller.
 * Build_Menu_Screen makes the canvas and calls one builder for each panel; a builder makes its
 * widgets through the kit and stores the ones the controller works with in the matching BSDC
 * group. A tap then runs a small lambda that calls a controller method, while the volume sliders
 * call Sound_Volumes and the claim button calls Daily_Reward directly. The panels start hidden,
 * and siblings made later lie over earlier ones, so the order of creation is also the layering.
 */
#include "content/menu/Menu_Screen.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "ads/RewardReadyCheck.h"
#include "content/Scene_Kit.h"
#include "content/menu/Menu_Art.h"
#include "content/profile/Profile_Parts.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "menu/Coin_Counter.h"
#include "menu/Daily_Reward.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Sound_Volumes.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::SpritePtr;
using engine::ui::TextAnchor;
namespace art = menu_art;

// An anchor is a fraction of the parent's rectangle with y running down, so kBottomRight is {1,
// 1}. The offset after it places the rectangle's centre, and things on a bottom or right anchor
// need negative offsets to stay inside. The garage's price plate at {0, -212}, 64 high, spans 180
// to 244 units above the panel's bottom edge.
constexpr Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kBottomLeft{0, 1}, kBottomRight{1, 1}, kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f};
// The top banner reaches 125 units down (at 800x600; less on larger screens), the bottom one takes the
// bottom 70 in the middle: the top bar sits below the one, the links above the other.
constexpr float kBarY = 160;

constexpr Color kGo{0.16f, 0.62f, 0.3f, 1};         // play, select, claim, continue
constexpr Color kAd{0.93f, 0.55f, 0.12f, 1};        // anything behind a rewarded ad
constexpr Color kNeutral{0.22f, 0.4f, 0.7f, 1};     // garage, settings, backs
constexpr Color kStop{0.75f, 0.2f, 0.18f, 1};       // exit
constexpr Color kGold{0.93f, 0.68f, 0.12f, 1};      // coins
constexpr Color kPlate{0.08f, 0.1f, 0.13f, 0.78f};  // plates behind labels
constexpr Color kCard{0.16f, 0.2f, 0.27f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The scene values of the economy: a level pays about 1100 coins, so bus 0 is within reach after the
// first level but not with the first daily reward alone.
constexpr std::array<std::int32_t, 5> kBusPrices = {1000, 2500, 4500, 7000, 10000};
// Amount i goes on the slot of day i + 1. The first four add up to 750 and the first five to 1150,
// so bus 0's price of 1000 takes five of them without any level pay.
constexpr std::array<std::int32_t, 7> kRewards = {100, 150, 200, 300, 400, 600, 1000};
// Levels in each mode. Level_Button centres a row of exactly five, from -440 to 440; a sixth would
// land at 660 and leave the row off centre.
constexpr int kLevels = 5;

// Names an array entry's object, as in "UnLockbtn_City[3]". The index counts from 0, while the
// same button shows the player "LEVEL 4".
std::string Idx(std::string_view field, int i) {
  return fmt::format("{}[{}]", field, i);
}

SpritePtr Icon(const std::string& name, std::string_view artName, int variant = 0) {
  return art::Picture(name, artName, kWhite, variant);
}

// A captioned button: an icon and its caption on a coloured back.
engine::ui::Button& Action(Scene_Kit& kit, const std::string& name, GameObject& parent, const std::string& op,
                           std::function<void()> action, const UI_Place& place, std::string_view artName,
                           const std::string& caption, Color back, int fontSize = 22, bool active = true) {
  // The icon's sprite takes the button's name plus "_Icon". The operation string and the action
  // travel separately, so a renamed controller method has to be changed in both.
  return kit.Pill(name, parent, op, std::move(action), place, Icon(name + "_Icon", artName), caption, back,
                  fontSize, active);
}

engine::ui::Button& Back_Key(Scene_Kit& kit, const std::string& name, GameObject& parent,
                             const std::string& op, std::function<void()> action) {
  // One fixed place for every panel's back key, so it does not jump between panels. It spans 164
  // to 228 units from the top, beside the title plate.
  return kit.Key(name, parent, op, std::move(action), {kTopLeft, {70, 196}, {64, 64}},
                 Icon(name + "_Icon", "arrow", 0), kNeutral);
}

// A panel's title on a plate, with an optional line under it.
engine::ui::Text& Title(Scene_Kit& kit, const std::string& name, GameObject& parent, std::string text,
                        std::string line = {}) {
  // The plate's centre is moved down by half its height, so its top edge stays at 132 with or
  // without the second line: 164 - 32 for a height of 64, 180 - 48 for 96.
  const float height = line.empty() ? 64 : 96;
  // Narrow enough to leave the coin balance at the top right its room on a 4:3 screen.
  GameObject& plate = kit.Rect(name + "_Plate", parent, {kTop, {0, 132 + height / 2}, {560, height}});
  plate.AddComponent<engine::ui::Image>(art::Picture(name + "_Plate", "rounded_panel", kPlate));
  auto& title =
      kit.Label(name, plate, std::move(text), {kTop, {0, 32}, {540, 50}}, 34, TextAnchor::MiddleCenter, true);
  // An empty line makes no label at all, which matches the lower plate chosen above. The title
  // itself is placed from the plate's top, so it does not move when the line is added.
  if (!line.empty()) kit.Label(name + "_Line", plate, std::move(line), {kTop, {0, 74}, {540, 30}}, 19);
  return title;
}

// A notice card in the middle of the screen.
GameObject& Notice(Scene_Kit& kit, const std::string& name, GameObject& parent, std::string text,
                   std::string_view artName, Color tint) {
  // Hidden until something shows it through the handle the caller stores. The icon ends 105 units
  // from the card's left edge and the text runs from 114 to 534 of 560, so neither covers the
  // other.
  GameObject& card = kit.Panel(name, parent, {kCentre, {0, 0}, {560, 170}}, false);
  kit.Picture(name + "_Icon", card, art::Picture(name + "_Icon", artName, tint), {kLeft, {70, 0}, {70, 70}});
  auto& label = kit.Label(name + "_Text", card, std::move(text), {kCentre, {44, 0}, {420, 130}}, 24);
  // The messages are longer than the 420 units of the label, so without wrapping they would run
  // out of the card.
  label.horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  return card;
}

// ---- the main menu -----------------------------------------------------------------------------------

void Profile_Card(Scene_Kit& kit, Bus_Profile& profile, GameObject& menu) {
  // The card is active from the start, but it is a child of the main menu panel and so appears
  // only together with it.
  GameObject& card = kit.Panel("Profile_Panel", menu, {kTopLeft, {220, 214}, {380, 124}}, true);
  profile.Profile_Panel.Set(&card);
  // The pictures the profile form offers, in its order: the stored avatar index picks one.
  for (int i = 0; i < profile::kAvatars; ++i)
    profile.Avatar_Pic.push_back(Icon(Idx("Avatar_Pic", i), "driver_avatar", i));
  // The card opens with avatar variant 0, the name "Driver" and a dash for the age, so it is never
  // blank before a profile is filled in.
  GameObject& picture = kit.Rect("User_Image", card, {kLeft, {66, 0}, {96, 96}});
  profile.User_Image.Set(&picture.AddComponent<engine::ui::Image>(Icon("No_Avatar", "driver_avatar", 0)));
  profile.User_Name.Set(&kit.Label("User_Name", card, "Driver", {kLeft, {240, -20}, {240, 44}}, 28,
                                   TextAnchor::MiddleLeft, true));
  // The caption spans 120 to 180 and the age value 180 to 360, so the two meet without a gap and
  // start at the same left edge as the name above them. Moving one means moving the other.
  kit.Label("User_Age_Caption", card, "Age", {kLeft, {150, 24}, {60, 34}}, 20, TextAnchor::MiddleLeft);
  profile.User_Age.Set(
      &kit.Label("User_Age", card, "-", {kLeft, {270, 24}, {180, 34}}, 20, TextAnchor::MiddleLeft));
}

void Main_Menu(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Main& m = c.BSDC.Bus_Main_Menu;
  // This panel and Main_Panel above it both start inactive, so both must be switched on before the
  // menu can be seen.
  GameObject& menu = kit.Stretched("Main_Menu_Panel", main, false);
  m.Main_Menu_Panel.Set(&menu);
  Profile_Card(kit, c.BSDC.Bus_Main_Profile, menu);

  // Places the right-hand column by its y alone. The rows step by 88 with buttons 72 high, which
  // leaves 16 between them: 262, 350, 438, 526.
  const auto column = [](float y) { return UI_Place{kTopRight, {-190, y}, {300, 72}}; };
  Action(
      kit, "City_Mode", menu, "City_Mode", [&c] { c.City_Mode(); }, column(262), "play", "PLAY", kGo, 26);
  Action(
      kit, "Garage_Move", menu, "Garage_Move", [&c] { c.Garage_Move(); }, column(350), "bus", "GARAGE",
      kNeutral, 24);
  // The group keeps the button's object, not the Button component, here and for most menu buttons.
  // PLAY, GARAGE and COACH GAME are not stored in the controller at all, since only their taps
  // matter to this wiring.
  m.Setting.Set(&Action(
                     kit, "Setting", menu, "Setting", [&c] { c.Setting(); }, column(438), "settings",
                     "SETTINGS", kNeutral, 24)
                     .Object());
  m.Exit.Set(&Action(
                  kit, "Exit", menu, "Exit", [&c] { c.Exit(); }, column(526), "close", "EXIT", kStop, 24)
                  .Object());

  // The links, in a row above the bottom banner's corner.
  const auto link = [](int i) { return UI_Place{kBottomLeft, {120 + 200.0f * i, -100}, {188, 48}}; };
  // Links are 200 apart and 188 wide, leaving 12 between them: link 0 spans 26 to 214 and link 1
  // starts at 226.
  m.PrivacyPolicy.Set(&Action(
                           kit, "PrivacyPolicy", menu, "Privacy_Policy", [&c] { c.Privacy_Policy(); },
                           link(0), "check", "PRIVACY", kPlate, 17)
                           .Object());
  m.More_Game.Set(&Action(
                       kit, "More_Game", menu, "More_Game", [&c] { c.More_Game(); }, link(1), "play",
                       "MORE GAMES", kPlate, 17)
                       .Object());
  Action(
      kit, "First_Ad", menu, "First_Ad", [&c] { c.First_Ad(); }, link(2), "bus", "COACH GAME", kPlate, 17);
  m.Terms_Of_Service.Set(&Action(
                              kit, "Terms_Of_Service", menu, "Terms_Of_Service",
                              [&c] { c.Terms_Of_Service(); }, link(3), "star", "RATE US", kPlate, 17)
                              .Object());
}

// ---- the garage --------------------------------------------------------------------------------------

void Garage_Panel(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Garage& g = c.BSDC.Bus_Main_Garage;
  GameObject& panel = kit.Stretched("Garage_Panel", main, false);
  g.Garage_Panel.Set(&panel);
  Back_Key(kit, "Garage_Back", panel, "Garage_Back", [&c] { c.Garage_Back(); });
  Title(kit, "Garage_Title", panel, "GARAGE", "Drag the screen to look around the bus");
  // The arrow art's variant picks its direction: 0 for left, which the back keys use too, and 1
  // for right.
  g.Left_B.Set(&kit.Key(
                       "Left_B", panel, "Left", [&c] { c.Left(); }, {kLeft, {96, 10}, {104, 104}},
                       Icon("Left_B_Icon", "arrow", 0), kPlate)
                    .Object());
  g.Right_B.Set(&kit.Key(
                        "Right_B", panel, "Right", [&c] { c.Right(); }, {kRight, {-96, 10}, {104, 104}},
                        Icon("Right_B_Icon", "arrow", 1), kPlate)
                     .Object());

  GameObject& plate = kit.Rect("Price_Plate", panel, {kBottom, {0, -212}, {300, 64}});
  plate.AddComponent<engine::ui::Image>(art::Picture("Price_Plate", "rounded_panel", kPlate));
  kit.Picture("Price_Coin", plate, Icon("Price_Coin", "coin"), {kLeft, {40, 0}, {42, 42}});
  // Starts empty because the price depends on which bus is on the stage.
  g.Garage_Coin_Text.Set(&kit.Label("Garage_Coin_Text", plate, "", {kCentre, {22, 0}, {210, 52}}, 30,
                                    TextAnchor::MiddleCenter, true));

  // Three equal places, 250 apart and 226 wide. Each button has its own place, so any one of them
  // can be hidden without the others moving.
  const auto row = [](float x) { return UI_Place{kBottom, {x, -130}, {226, 66}}; };
  g.Buy_B.Set(&Action(
                   kit, "Buy_B", panel, "AttemptPurchase", [&c] { c.AttemptPurchase(); }, row(-250), "coin",
                   "BUY", kGold, 24)
                   .Object());
  g.Ad_B.Set(&Action(
                  kit, "Ad_B", panel, "Watch_To_Unlock_Bus_With_Ad",
                  [&c] { c.Watch_To_Unlock_Bus_With_Ad(); }, row(0), "video", "FREE WITH AD", kAd, 19)
                  .Object());
  // Runs the same City_Mode as the main menu's PLAY button, so a change to that method affects
  // both ways into the mode choice.
  g.Selected_B.Set(&Action(
                        kit, "Selected_B", panel, "City_Mode", [&c] { c.City_Mode(); }, row(250), "check",
                        "DRIVE IT", kGo, 24)
                        .Object());
  // Price i belongs to bus i, so the list needs one entry for each of the garage's kGarageBuses
  // buses. assign replaces whatever the vector held instead of adding to it.
  g.Buses_Prices.assign(kBusPrices.begin(), kBusPrices.end());
}

// ---- mode and levels ---------------------------------------------------------------------------------

engine::ui::Button& Mode_Card(Scene_Kit& kit, const std::string& name, GameObject& parent,
                              const std::string& op, std::function<void()> action, float x,
                              std::string_view artName, const std::string& caption, const std::string& line,
                              Color back) {
  // The whole card is the button, and its icon and texts are children placed from its top edge.
  // With cards 380 wide at x = -220 and 220, the left one ends at -30 and the right one begins at
  // 30.
  auto& card = kit.Button(name, parent, op, std::move(action), {kCentre, {x, 30}, {380, 280}},
                          art::Picture(name, "rounded_panel", back));
  GameObject& o = card.Object();
  kit.Picture(name + "_Icon", o, Icon(name + "_Icon", artName), {kTop, {0, 96}, {120, 120}});
  kit.Label(name + "_Label", o, caption, {kTop, {0, 192}, {340, 48}}, 32, TextAnchor::MiddleCenter, true);
  kit.Label(name + "_Line", o, line, {kTop, {0, 238}, {340, 34}}, 18);
  return card;
}

void Mode(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Mode& m = c.BSDC.Bus_Main_Mode;
  // The dark shade is a sibling of the mode panel, not its parent. It is made first so that it
  // lies under the cards, and each of the two has to be shown and hidden on its own.
  m.Main_Mode.Set(&kit.Full_Panel("Main_Mode", main, {0.02f, 0.03f, 0.06f, 0.55f}, false));
  GameObject& panel = kit.Stretched("Mode_Panel", main, false);
  m.Mode_Panel.Set(&panel);
  Back_Key(kit, "City_Mode_Back", panel, "City_Mode_Back", [&c] { c.City_Mode_Back(); });
  Title(kit, "Mode_Title", panel, "CHOOSE A MODE");
  auto& city =
      Mode_Card(kit, "Level_Select_City", panel, "Level_Select_City", [&c] { c.Level_Select_City(); }, -220,
                "bus", "CITY", "Streets, stops and traffic", {0.18f, 0.36f, 0.62f, 1});
  Mode_Card(kit, "Level_Select_Offroad", panel, "Level_Select_Offroad", [&c] { c.Level_Select_Offroad(); },
            220, "weather", "OFF-ROAD", "Hills, tracks and villages", {0.42f, 0.32f, 0.16f, 1});
  // The mode pictures are held for the scene: the play badge on the City card, the others kept hidden.
  const auto picture = [&kit](const std::string& name, GameObject& parent, std::string_view artName,
                              const UI_Place& place, bool active) {
    // kit.Picture gives back an object, while the mode group holds Image components, hence the
    // lookup. Capturing kit by reference is fine for a lambda that runs only inside this function;
    // button actions outlive the kit and must not do so.
    return kit.Picture(name, parent, Icon(name, artName), place, active).GetComponent<engine::ui::Image>();
  };
  // The badge hangs on the City card itself, so it moves and hides with the card. The other two
  // hang on the panel, near its bottom.
  m.Mode_Play.Set(picture("Mode_Play", city.Object(), "play", {kTopRight, {-34, 34}, {44, 44}}, true));
  m.Mode_Comming_Soon.Set(picture("Mode_Comming_Soon", panel, "lock", {kBottom, {0, -110}, {60, 60}}, false));
  m.Mode_Ad.Set(picture("Mode_Ad", panel, "video", {kBottom, {80, -110}, {60, 60}}, false));
}

// A level button: its card with child 0 (open: a play mark), child 1 (the lock: the card greyed with a
// padlock) and child 2 (completed: a green band with a tick), then its number on top of all three.
GameObject& Level_Button(Scene_Kit& kit, GameObject& list, const std::string& field, int level,
                         std::function<void()> action, const std::string& op, Color back) {
  // Level 0 sits at -440, level 2 at 0 and level 4 at 440. With cards 196 wide, that leaves 24
  // between neighbours.
  const float x = -440.0f + 220.0f * static_cast<float>(level);
  auto& button = kit.Button(Idx(field, level), list, op, std::move(action), {kCentre, {x, 30}, {196, 220}},
                            art::Picture(Idx(field, level), "rounded_panel", back));
  GameObject& o = button.Object();
  // Only level 0 starts open. The same flag sets interactable and picks the visible layer, so a
  // card that shows its padlock takes no taps; code that opens a level later has to change both.
  const bool open = level == 0;
  button.interactable = open;
  // The child indexes come purely from the order of these calls. Another child added to the button
  // before this one, or two of the layers swapped, would shift what index 1 or 2 means for all ten
  // level buttons.
  GameObject& opened = kit.Stretched("Open", o, open);
  kit.Picture("Open_Mark", opened, Icon("Open_Mark", "play"), {kCentre, {0, 10}, {84, 84}});
  kit.Label("Open_Text", opened, "PLAY", {kBottom, {0, -30}, {180, 34}}, 20, TextAnchor::MiddleCenter, true);
  GameObject& lock = kit.Stretched("Lock", o, !open);
  lock.AddComponent<engine::ui::Image>(
      art::Picture("Lock_Shade", "rounded_panel", {0.05f, 0.05f, 0.07f, 0.72f}));
  kit.Picture("Lock_Mark", lock, art::Picture("Lock_Mark", "lock", {0.85f, 0.85f, 0.88f, 1}),
              {kCentre, {0, 10}, {78, 78}});
  kit.Label("Lock_Text", lock, "LOCKED", {kBottom, {0, -30}, {180, 34}}, 18, TextAnchor::MiddleCenter, true);
  // Starts hidden on every card, level 0 included. Its shade is 92% opaque, so it nearly covers
  // the open mark below when it is shown.
  GameObject& done = kit.Stretched("Completed", o, false);
  done.AddComponent<engine::ui::Image>(
      art::Picture("Completed_Shade", "rounded_panel", {0.1f, 0.5f, 0.22f, 0.92f}));
  kit.Picture("Completed_Mark", done, art::Picture("Completed_Mark", "check", kWhite),
              {kCentre, {0, 10}, {84, 84}});
  kit.Label("Completed_Text", done, "DONE", {kBottom, {0, -30}, {180, 34}}, 20, TextAnchor::MiddleCenter,
            true);
  kit.Label("Level_Number", o, fmt::format("LEVEL {}", level + 1), {kTop, {0, 30}, {180, 40}}, 24,
            TextAnchor::MiddleCenter, true);
  return o;
}

void Levels(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Levels& l = c.BSDC.Bus_Main_Levels;
  GameObject& city = kit.Stretched("City_Panel", main, false);
  l.City_Panel.Set(&city);
  Back_Key(kit, "Level_Select_Back", city, "Level_Select_Back", [&c] { c.Level_Select_Back(); });
  Title(kit, "City_Title", city, "CITY - CHOOSE A LEVEL");
  GameObject& offroad = kit.Stretched("Offroad_Panel", main, false);
  l.Offroad_Panel.Set(&offroad);
  Back_Key(kit, "Level_Select_Back_Offroad", offroad, "Level_Select_Back_Offroad",
           [&c] { c.Level_Select_Back_Offroad(); });
  Title(kit, "Offroad_Title", offroad, "OFF-ROAD - CHOOSE A LEVEL");
  for (int i = 0; i < kLevels; ++i) {
    // The index is captured by value because the lambda runs long after the loop has ended, and
    // each button must keep its own level. Entries are pushed in level order, so position i in
    // either list is level i.
    l.UnLockbtn_City.push_back(Level_Button(kit, city, "UnLockbtn_City", i, [&c, i] { c.Bus_Level(i); },
                                            fmt::format("Bus_Level({})", i), {0.2f, 0.42f, 0.72f, 1}));
    l.UnLockbtn_Offroad.push_back(
        Level_Button(kit, offroad, "UnLockbtn_Offroad", i, [&c, i] { c.Bus_Offroad_Level(i); },
                     fmt::format("Bus_Offroad_Level({})", i), {0.5f, 0.36f, 0.16f, 1}));
  }
}

// ---- settings and exit -------------------------------------------------------------------------------

GameObject& Control_Choice(Scene_Kit& kit, GameObject& panel, const std::string& op,
                           std::function<void()> action, float x, std::string_view artName,
                           const std::string& caption, bool chosen) {
  // The tappable card takes the name with "_Choice" added, which leaves the plain name free for
  // the marker.
  auto& button = kit.Button(op + "_Choice", panel, op, std::move(action), {kTop, {x, 196}, {190, 128}},
                            art::Picture(op + "_Choice", "rounded_panel", kCard));
  GameObject& o = button.Object();
  kit.Picture(op + "_Icon", o, Icon(op + "_Icon", artName), {kTop, {0, 50}, {64, 64}});
  kit.Label(op + "_Label", o, caption, {kBottom, {0, -24}, {180, 32}}, 18, TextAnchor::MiddleCenter, true);
  // Returns the marker, not the button, so the settings group's Steering_Wheel, Arrow and Tilt
  // fields switch the tick and leave the cards visible.
  return kit.Marker(op, o, {kTopRight, {-22, 22}, {34, 34}}, chosen);
}

engine::ui::Slider& Volume_Slider(Scene_Kit& kit, GameObject& panel, const std::string& name,
                                  const std::string& caption, float y, float value,
                                  std::function<void(float)> change) {
  // One row shares a single y: the icon ends at 106, the caption runs from 120 to 260 and the
  // slider from 270 to 670 of the panel's 760.
  kit.Picture(name + "_Icon", panel, Icon(name + "_Icon", "speaker"), {kTopLeft, {86, y}, {40, 40}});
  kit.Label(name + "_Label", panel, caption, {kTopLeft, {190, y}, {140, 40}}, 22, TextAnchor::MiddleLeft,
            true);
  GameObject& o = kit.Rect(name, panel, {kTopLeft, {470, y}, {400, 36}});
  // The slider gets its stored value before the listener below is added, so building the screen
  // does not write the volume back.
  auto& slider = o.AddComponent<engine::ui::Slider>(0.0f, 1.0f, value);
  slider.AddBinding(name);
  slider.onValueChanged.AddListener(std::move(change));
  return slider;
}

void Settings(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Setting& s = c.BSDC.Bus_Main_Setting;
  engine::World& world = kit.world;
  // The rows are placed from the top and Save from the bottom, so the height matters. At 500, the
  // lower slider ends at 388 and Save begins at 417, which leaves 29 to spare.
  GameObject& panel = kit.Panel("Setting_Panel", main, {kCentre, {0, 30}, {760, 500}}, false);
  s.Setting_Panel.Set(&panel);
  kit.Label("Setting_Title", panel, "SETTINGS", {kTop, {0, 44}, {600, 50}}, 32, TextAnchor::MiddleCenter,
            true);
  kit.Label("Steering_Caption", panel, "Steering in the levels", {kTop, {0, 100}, {600, 34}}, 20);
  // The marker starts on the control type the process drives with now.
  const platform::ControlType now = platform::VehicleController::GetControlType(world);
  s.Steering_Wheel.Set(&Control_Choice(
      kit, panel, "Steering_Wheel", [&c] { c.Steering_Wheel(); }, -210, "steering_wheel", "WHEEL",
      now == platform::ControlType::SteeringWheel));
  s.Arrow.Set(&Control_Choice(
      kit, panel, "Arrow", [&c] { c.Arrow(); }, 0, "arrows", "ARROWS",
      now == platform::ControlType::TouchButtons));
  s.Tilt.Set(&Control_Choice(
      kit, panel, "Tilt", [&c] { c.Tilt(); }, 210, "tilt", "TILT", now == platform::ControlType::Gyro));
  // Every change of the slider goes to Sound_Volumes at once, without waiting for the Save button.
  // The listener captures a reference to the World itself, not to this function's variable, so it
  // stays valid for as long as the World does.
  s.Music_Volume_Slider.Set(&Volume_Slider(kit, panel, "Music_Volume_Slider", "MUSIC", 310,
                                           Sound_Volumes::Stored_Music(world),
                                           [&world](float v) { Sound_Volumes::Set_Music(world, v); }));
  s.Sound_Volume_Slider.Set(&Volume_Slider(kit, panel, "Sound_Volume_Slider", "SOUND", 370,
                                           Sound_Volumes::Stored_Sound(world),
                                           [&world](float v) { Sound_Volumes::Set_Sound(world, v); }));
  s.Save.Set(&Action(
                  kit, "Save", panel, "Setting_Save", [&c] { c.Setting_Save(); },
                  {kBottom, {0, -52}, {240, 62}}, "check", "SAVE", kGo, 24)
                  .Object());
}

void Exit_Dialog(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& main) {
  Bus_Exit& e = c.BSDC.Bus_Main_Exit;
  GameObject& panel = kit.Panel("Exit_Panel", main, {kCentre, {0, 20}, {580, 280}}, false);
  e.Exit_Panel.Set(&panel);
  kit.Label("Exit_Question", panel, "Leave the depot and quit?", {kTop, {0, 78}, {520, 60}}, 30,
            TextAnchor::MiddleCenter, true);
  // Unlike the main menu's buttons, both answers are stored as Button components. They are 220
  // wide at -130 and 130, which leaves 40 between QUIT and STAY.
  e.Exit_Yes.Set(&Action(
      kit, "Exit_Yes", panel, "Exit_Yes", [&c] { c.Exit_Yes(); }, {kBottom, {-130, -64}, {220, 64}}, "close",
      "QUIT", kStop, 22));
  e.Exit_No.Set(&Action(
      kit, "Exit_No", panel, "Exit_No", [&c] { c.Exit_No(); }, {kBottom, {130, -64}, {220, 64}}, "play",
      "STAY", kGo, 22));
}

// ---- the daily reward --------------------------------------------------------------------------------

void Reward(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& canvas, GameObject& sounds) {
  Extra_Special& es = c.BSDC.Extra_Special_Things;
  // Hangs on the canvas, not on Main_Panel, so it can be up while the main panels are hidden.
  GameObject& panel = kit.Panel("Reward_Panel", canvas, {kCentre, {0, 34}, {1060, 500}}, false);
  es.Reward_Panel.Set(&panel);
  auto& reward = panel.AddComponent<Daily_Reward>();
  reward.rotateSpeed = 1.5f;
  kit.Label("Reward_Title", panel, "DAILY REWARD", {kTop, {0, 46}, {600, 50}}, 34, TextAnchor::MiddleCenter,
            true);
  kit.Label("Reward_Line", panel, "Come back every day: each day pays more", {kTop, {0, 92}, {700, 32}}, 19);
  GameObject& balance = kit.Rect("Reward_Balance", panel, {kTopRight, {-120, 52}, {190, 52}});
  balance.AddComponent<engine::ui::Image>(art::Picture("Reward_Balance", "rounded_panel", kPlate));
  kit.Picture("Reward_Coin", balance, Icon("Reward_Coin", "coin"), {kLeft, {32, 0}, {36, 36}});
  engine::ui::Text& coins =
      kit.Label("Coins", balance, "0", {kCentre, {20, 0}, {130, 44}}, 26, TextAnchor::MiddleCenter, true);
  // One text serves two owners: the controller's Coins and the reward's coinsText both point at
  // it, and the alias lets the object be found under either name. A write through one is seen by
  // the other.
  coins.Object().AddAlias("coinsText");
  es.Coins.Set(&coins);
  reward.coinsText.Set(&coins);

  for (int i = 0; i < static_cast<int>(kRewards.size()); ++i) {
    // Slots are 144 apart and 128 wide, centred on day 4 at x = 0. Day 7 sits at 432 and ends at
    // 496, inside the panel's half width of 530; an eighth at 576 would fall outside.
    const float x = -432.0f + 144.0f * static_cast<float>(i);
    GameObject& slot = kit.Rect(Idx("rewardSlots", i), panel, {kCentre, {x, 8}, {128, 170}});
    slot.AddComponent<engine::ui::Image>(
        art::Picture(Idx("rewardSlots", i), "rounded_panel", i == 6 ? Color{0.5f, 0.3f, 0.1f, 1} : kCard));
    kit.Label("Day", slot, fmt::format("DAY {}", i + 1), {kTop, {0, 24}, {120, 30}}, 19,
              TextAnchor::MiddleCenter, true);
    kit.Picture("Slot_Coin", slot, Icon("Slot_Coin", i == 6 ? "gift" : "coin"), {kCentre, {0, 0}, {56, 56}});
    kit.Label("Amount", slot, std::to_string(kRewards[static_cast<std::size_t>(i)]),
              {kBottom, {0, -26}, {120, 32}}, 22, TextAnchor::MiddleCenter, true);
    // Made after the day, coin and amount so that it covers them all once it is shown.
    GameObject& claimed = kit.Stretched("claimedImage", slot, false);
    claimed.AddComponent<engine::ui::Image>(
        art::Picture("Claimed_Shade", "rounded_panel", {0.1f, 0.5f, 0.22f, 0.9f}));
    kit.Picture("Claimed_Mark", claimed, Icon("Claimed_Mark", "check"), {kCentre, {0, 0}, {64, 64}});
    // The slot takes its amount from the same table entry as the label above, so what the player
    // reads and what the reward component holds cannot drift apart. The order of pushing is the
    // order of the days.
    reward.rewardSlots.push_back({&claimed, kRewards[static_cast<std::size_t>(i)]});
  }

  // The bottom row is shared by three parts that do not overlap: the timer from -410 to -50, CLAIM
  // from 0 to 220 and CONTINUE from 250 to 490.
  GameObject& countdown = kit.Rect("Reward_Timer", panel, {kBottom, {-230, -64}, {360, 56}});
  countdown.AddComponent<engine::ui::Image>(art::Picture("Reward_Timer", "rounded_panel", kPlate));
  reward.CC.Set(&kit.Picture("CC", countdown, Icon("CC", "gift"), {kLeft, {34, 0}, {36, 36}}, false));
  reward.timerText.Set(&kit.Label("timerText", countdown, "", {kCentre, {18, 0}, {280, 44}}, 24,
                                  TextAnchor::MiddleCenter, true));
  // Calls the Daily_Reward on this panel, not the controller. The lambda holds a reference to that
  // component, so the button must not be used after the component is gone.
  reward.claimButton.Set(&Action(
      kit, "claimButton", panel, "ClaimReward", [&reward] { reward.ClaimReward(); },
      {kBottom, {110, -64}, {220, 62}}, "gift", "CLAIM", kGold, 24));
  Action(
      kit, "CB_Return", panel, "CB_Return", [&c] { c.CB_Return(); }, {kBottom, {370, -64}, {240, 62}}, "next",
      "CONTINUE", kGo, 22);
  // Made here and not with the other menu sounds because its only user is the reward component. No
  // loop flag is passed, so the clip is not loopable.
  auto& chime = kit.Obj("Reward_Sound", &sounds)
                    .AddComponent<engine::AudioSource>(art::Clip("Reward_Sound", "coin", 0.6));
  reward.Sound.Set(&chime);
}

}  // namespace

void Build_Menu_Screen(Scene_Kit& kit, Bus_Offline_Main_Menu& c, GameObject& sounds) {
  Extra_Special& es = c.BSDC.Extra_Special_Things;
  GameObject& canvas = kit.Obj("Menu_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();

  // Made first, so every later panel lies over it. It is active from the start, and the controller
  // gets the Image component, not the object.
  GameObject& black = kit.Full_Panel("Black_Screen", canvas, {0, 0, 0, 0.55f}, true);
  es.Black_Screen.Set(black.GetComponent<engine::ui::Image>());
  es.Skip_M.Set(&Action(
                     kit, "Skip_M", canvas, "Skip_With_Ad", [&c] { c.Skip_With_Ad(); },
                     {kBottomRight, {-170, -126}, {250, 64}}, "video", "SKIP INTRO", kAd, 20, false)
                     .Object());
  // The skip takes taps once a rewarded ad is ready. The garage's unlock button has no such check: the
  // garage sets it by the shown bus's ownership at every turn, which the check would undo.
  es.Skip_M->AddComponent<RewardReadyCheck>();

  // The top bar, up from the moment the main menu first opens: the coin balance, always current.
  GameObject& bar = kit.Stretched("BU", canvas, false);
  // The bar is a child of the canvas, which keeps the balance independent of whichever main panel
  // is showing.
  es.BU.Set(&bar);
  GameObject& purse = kit.Rect("Purse", bar, {kTopRight, {-130, kBarY}, {220, 58}});
  purse.AddComponent<engine::ui::Image>(art::Picture("Purse", "rounded_panel", kPlate));
  kit.Picture("Purse_Coin", purse, Icon("Purse_Coin", "coin"), {kLeft, {34, 0}, {38, 38}});
  kit.Label("Coin_Balance", purse, "0", {kCentre, {22, 0}, {150, 48}}, 26, TextAnchor::MiddleCenter, true)
      .Object()
      .AddComponent<Coin_Counter>();

  // Parent of the menu, garage, mode, level, settings and exit panels: hiding it hides all of them
  // at once, whatever their own state. It must exist before the builders below, which hang their
  // panels on it.
  GameObject& main = kit.Stretched("Main_Panel", canvas, false);
  c.BSDC.Bus_Main_Menu.Main_Panel.Set(&main);
  Main_Menu(kit, c, main);
  Garage_Panel(kit, c, main);
  Mode(kit, c, main);
  Levels(kit, c, main);
  Settings(kit, c, main);
  Exit_Dialog(kit, c, main);
  Reward(kit, c, canvas, sounds);

  Bus_Garage& g = c.BSDC.Bus_Main_Garage;
  // The notices are made after Main_Panel and the reward panel, so they appear over both and do
  // not depend on Main_Panel being active.
  g.Sucessful_Panel.Set(&Notice(kit, "Sucessful_Panel", canvas, "Bus bought! It is yours to drive.", "check",
                                {0.4f, 0.95f, 0.5f, 1}));
  g.Unsucessful_Panel.Set(&Notice(kit, "Unsucessful_Panel", canvas,
                                  "Not enough coins for this bus yet. Complete levels to earn more.", "coin",
                                  kGold));
  // Nearly opaque at 0.97, it hides everything made before it, including the two purchase notices.
  GameObject& loading = kit.Full_Panel("Overall_Panel_Loading", canvas, {0.04f, 0.05f, 0.08f, 0.97f}, false);
  kit.Picture("Loading_Bus", loading, Icon("Loading_Bus", "bus"), {kCentre, {0, -60}, {120, 120}});
  kit.Label("Loading_Text", loading, "LOADING...", {kCentre, {0, 40}, {400, 56}}, 36,
            TextAnchor::MiddleCenter, true);
  kit.Label("Loading_Tip", loading, "Tip: signal before every turn and stop fully at the bus stops.",
            {kCentre, {0, 100}, {800, 34}}, 20);
  es.Overall_Panel_Loading.Set(&loading);
  // Made after the loading cover, so these two messages can still be read while it is up.
  c.BSDC.IC.No_Internet_Panel.Set(&Notice(kit, "No_Internet_Panel", canvas,
                                          "No internet connection. Connect and try again.", "close", kStop));
  c.BSDC.IC.AdNotAvailablePanel.Set(&Notice(kit, "AdNotAvailablePanel", canvas,
                                            "No ad is available right now. Try again later.", "video", kAd));
}

}  // namespace content
