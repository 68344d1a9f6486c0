#include "content/level/Level_Skeleton.h"
#include "content/route/Route_Builder.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/CameraRig.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Level_Back.h"
#include "level/Level_Platform.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapView.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::SpritePtr;

constexpr int kBusCount = 5;

std::string Idx(std::string_view field, int i) {
  return fmt::format("{}[{}]", field, i);
}

// Object, UI and audio helpers over one World.
class Builder {
 public:
  explicit Builder(engine::World& world) : w(world) {}
  engine::World& w;

  GameObject& Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = w.CreateObject(name, parent);
    o.SetActive(active);
    return o;
  }

  // A UI rectangle anchored at a point of its parent (0,0 top-left .. 1,1 bottom-right).
  GameObject& Rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                   bool active = true) {
    GameObject& o = Obj(name, &parent, active);
    o.AddComponent<engine::ui::RectTransform>(anchor, offset, size);
    return o;
  }

  // A panel filling its parent, with a plain backdrop.
  GameObject& FullPanel(const std::string& name, GameObject& parent, engine::Color color, bool active) {
    GameObject& o = Obj(name, &parent, active);
    o.AddComponent<engine::ui::RectTransform>().Stretch();
    o.AddComponent<engine::ui::Image>(nullptr, color);
    return o;
  }

  // A centred panel with a rounded back.
  GameObject& Panel(const std::string& name, GameObject& parent, Vec2 size, bool active) {
    GameObject& o = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, size, active);
    o.AddComponent<engine::ui::Image>(Sprite(name + "_Back", "rounded_panel"),
                                      engine::Color{0.1f, 0.12f, 0.16f, 0.92f});
    return o;
  }

  engine::ui::Text& Label(const std::string& name, GameObject& parent, std::string text, Vec2 anchor,
                          Vec2 offset, Vec2 size, int fontSize = 20, bool active = true) {
    GameObject& o = Rect(name, parent, anchor, offset, size, active);
    auto& label = o.AddComponent<engine::ui::Text>(std::move(text), fontSize);
    label.color = engine::Color{1, 1, 1, 1};
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    return label;
  }

  // A button named and bound after its operation (or after the field that references it).
  engine::ui::Button& ButtonOn(const std::string& name, GameObject& parent, const std::string& operation,
                               std::function<void()> action, Vec2 anchor, Vec2 offset, Vec2 size,
                               SpritePtr sprite, const std::string& caption = {}, bool active = true) {
    GameObject& o = Rect(name, parent, anchor, offset, size, active);
    o.AddComponent<engine::ui::Image>(std::move(sprite));
    auto& button = o.AddComponent<engine::ui::Button>();
    button.Bind(operation, std::move(action));
    if (!caption.empty()) {
      auto& label = Label(name + "_Label", o, caption, {0.5f, 0.5f}, {0, 0}, size, 18);
      label.raycastTarget = false;
    }
    return button;
  }

  // A hold control (pedal): pointer down and up run the two operations (none when not given).
  engine::ui::PointerClickRelay& Pedal(const std::string& name, GameObject& parent, const std::string& downOp,
                                       std::function<void()> down, const std::string& upOp,
                                       std::function<void()> up, Vec2 anchor, Vec2 offset) {
    GameObject& o = Rect(name, parent, anchor, offset, {90, 130});
    o.AddComponent<engine::ui::Image>(Sprite(name + "_Pedal", "pedal"));
    auto& relay = o.AddComponent<engine::ui::PointerClickRelay>();
    if (down) relay.AddEntry(engine::ui::PointerEventKind::PointerDown, std::move(down), downOp);
    if (up) relay.AddEntry(engine::ui::PointerEventKind::PointerUp, std::move(up), upOp);
    return relay;
  }

  static SpritePtr Sprite(std::string name, std::string art, int variant = 0) {
    return engine::ui::Sprite::Make(std::move(name), std::move(art), engine::Color{1, 1, 1, 1}, variant);
  }

  // A marker image on a button (the chosen look, the chosen control mode).
  GameObject& Marker(const std::string& name, GameObject& parent, bool active) {
    GameObject& o = Rect(name, parent, {1, 0}, {-10, 10}, {26, 26}, active);
    auto& image = o.AddComponent<engine::ui::Image>(Sprite(name, "check"));
    image.raycastTarget = false;
    return o;
  }

  engine::AudioSource& Sound(const std::string& name, GameObject& parent, std::string sound, double length,
                             bool loop, int variant = 0) {
    GameObject& o = Obj(name, &parent);
    return o.AddComponent<engine::AudioSource>(
        engine::AudioClip::Make(name, std::move(sound), length, loop, variant), loop);
  }

  // A camera for a cut-scene root, looking at a point from behind and above it.
  void CutsceneCamera(GameObject& root, const Vec3& target, float yaw) {
    GameObject& cam = Obj(root.Name() + "_Camera", &root);
    const engine::Quat facing = engine::QuatFromEulerDegrees({0, yaw, 0});
    cam.SetPose(target + facing * Vec3(-14, 9, -22), facing * engine::QuatFromEulerDegrees({18, 25, 0}));
    cam.AddComponent<engine::Camera>().depth = 2;  // wins over the driving camera while its scene runs
  }
};

// ---- the groups, wired in the order their fields are declared

template <class HA>
void Build_Buses(Builder& b, HA& ha, Level_Skeleton& s, engine::MaterialPtr busPaint) {
  for (int i = 0; i < kBusCount; ++i) {
    // A drivable bus (rigid body, chassis, vehicle controller); the selected one is switched on.
    GameObject& bus = platform::BuildBus(b.w, Idx("Player", i), {.tag = "Player"});
    bus.SetActive(false);
    bus.AddComponent<engine::MeshRenderer>(engine::ShapeKind::Box, Vec3(2.5f, 3.0f, 12.0f), busPaint);
    ha.BSP.Player.push_back(bus);
    s.buses[static_cast<std::size_t>(i)] = &bus;

    // The door animator is both the bus's Object_Motion entry and its route handler's Door.
    GameObject& door = b.Obj(Idx("Object_Motion", i), &bus);
    door.AddAlias("Door");
    door.SetLocalPosition({1.3f, 0, 3.5f});
    door.AddComponent<engine::Animator>().AddParameter("Door_Open", false);
    ha.SILO.Object_Motion.push_back(door.GetComponent<engine::Animator>());

    GameObject& hostess = b.Obj(Idx("Player_Inside_Hostess", i), &bus, false);
    hostess.SetLocalPosition({0.6f, 0.2f, 4.5f});
    ha.Map_System.Player_Inside_Hostess.push_back(hostess);
  }
  // The two guard-post animators follow the five doors.
  GameObject& post = b.Obj("Guard_Post");
  for (int i = 5; i < 7; ++i) {
    GameObject& arm = b.Obj(Idx("Object_Motion", i), &post);
    arm.AddComponent<engine::Animator>().AddParameter("Guard", false);
    ha.SILO.Object_Motion.push_back(arm.GetComponent<engine::Animator>());
  }
}

GameObject& Pose_Marker(Builder& b, const std::string& name, GameObject& parent, const Level_Pose& pose) {
  GameObject& o = b.Obj(name, &parent);
  o.SetPose(pose.position, pose.Rotation());
  return o;
}

template <class HA>
void Build_Levels(Builder& b, HA& ha, Level_Skeleton& s) {
  GameObject& all = b.Obj("Bus_All_Level", nullptr, false);
  ha.SILO.Bus_All_Level.Set(&all);
  s.bus_all_level = &all;
  auto& bsp = ha.BSP;
  engine::RefArray<GameObject>* sit[kBusCount] = {&bsp.Bus_1_Sit, &bsp.Bus_2_Sit, &bsp.Bus_3_Sit,
                                                  &bsp.Bus_4_Sit, &bsp.Bus_5_Sit};
  engine::RefArray<GameObject>* middle[kBusCount] = {&bsp.Bus_Middle_Car_1, &bsp.Bus_Middle_Car_2,
                                                     &bsp.Bus_Middle_Car_3, &bsp.Bus_Middle_Car_4,
                                                     &bsp.Bus_Middle_Car_5};
  engine::RefArray<GameObject>* end[kBusCount] = {&bsp.Bus_End_Car_1, &bsp.Bus_End_Car_2, &bsp.Bus_End_Car_3,
                                                  &bsp.Bus_End_Car_4, &bsp.Bus_End_Car_5};
  for (int i = 0; i < kLevelCount; ++i) {
    const Level_Entry& entry = s.data.levels[static_cast<std::size_t>(i)];
    const auto u = static_cast<std::size_t>(i);
    GameObject& level = b.Obj(Idx("Levels", i), &all, false);
    ha.SILO.Levels.push_back(level);
    s.levels[u] = &level;

    bsp.First_Position.push_back(Pose_Marker(b, Idx("First_Position", i), level, entry.start));
    bsp.Second_Position.push_back(Pose_Marker(b, Idx("Second_Position", i), level, entry.middle_stop));
    bsp.Third_Position.push_back(Pose_Marker(b, Idx("Third_Position", i), level, entry.end_stop));

    GameObject& first = b.Obj(Idx("First_Scene", i), &level, false);
    b.CutsceneCamera(first, entry.start.position, entry.start.yaw);
    GameObject& second = b.Obj(Idx("Second_Scene", i), &level, false);
    b.CutsceneCamera(second, entry.middle_stop.position, entry.middle_stop.yaw);
    GameObject& third = b.Obj(Idx("Third_Scene", i), &level, false);
    b.CutsceneCamera(third, entry.end_stop.position, entry.end_stop.yaw);
    bsp.First_Scene.push_back(first);
    bsp.Second_Scene.push_back(second);
    bsp.Third_Scene.push_back(third);
    s.first_scene[u] = &first;
    s.second_scene[u] = &second;
    s.third_scene[u] = &third;

    for (int k = 0; k < kBusCount; ++k) {
      sit[k]->push_back(b.Obj(Idx(fmt::format("Bus_{}_Sit", k + 1), i), &level, false));
      middle[k]->push_back(b.Obj(Idx(fmt::format("Bus_Middle_Car_{}", k + 1), i), &second, false));
      end[k]->push_back(b.Obj(Idx(fmt::format("Bus_End_Car_{}", k + 1), i), &third, false));
    }

    GameObject& leg1 = b.Obj(Idx("First_Checkpoint", i), &level, false);
    GameObject& leg2 = b.Obj(Idx("Second_Checkpoint", i), &level, false);
    ha.SILO.First_Checkpoint.push_back(leg1);
    ha.SILO.Second_Checkpoint.push_back(leg2);
    s.first_checkpoint[u] = &leg1;
    s.second_checkpoint[u] = &leg2;

    GameObject& item1 = b.Obj(Idx("First_Item", i), &level);
    item1.SetPosition(entry.first_destination);
    GameObject& item2 = b.Obj(Idx("Second_Item", i), &level);
    item2.SetPosition(entry.second_destination);
    ha.Map_System.First_Item.push_back(item1);
    ha.Map_System.Second_Item.push_back(item2);
  }
}

template <class HA>
void Build_People(Builder& b, HA& ha, bool offroad, engine::Ref<GameObject>* controllerTraffic) {
  GameObject& levelPeople = b.Obj("Level_People_Root");
  for (int i = 0; i < kLevelCount; ++i)
    ha.Map_System.Level_People.push_back(b.Obj(Idx("Level_People", i), &levelPeople, false));

  GameObject& peopleCover = b.Obj("LW_People_Cover");
  ha.LWP.LW_People_Cover.Set(&peopleCover);
  if constexpr (requires { ha.LWP.LW_Traffic_Cover; }) {
    (void)offroad;
    (void)controllerTraffic;
    for (int i = 0; i < kLevelCount; ++i)
      ha.LWP.LW_People.push_back(b.Obj(Idx("LW_People", i), &peopleCover, false));
    GameObject& trafficCover = b.Obj("LW_Traffic_Cover");
    ha.LWP.LW_Traffic_Cover.Set(&trafficCover);
    for (int i = 0; i < kLevelCount; ++i)
      ha.LWP.LW_Traffic.push_back(b.Obj(Idx("LW_Traffic", i), &trafficCover, false));
  } else {
    for (int i = 0; i < kLevelCount; ++i) {
      ha.LWP.First_Station.push_back(b.Obj(Idx("First_Station", i), &peopleCover, false));
      ha.LWP.Second_Station.push_back(b.Obj(Idx("Second_Station", i), &peopleCover, false));
    }
    // One traffic root answers both for the device tier (LWP.Traffic) and for the controller's own
    // switches (Traffic): the object several fields reference.
    GameObject& traffic = b.Obj("Traffic", nullptr, false);
    ha.LWP.Traffic.Set(&traffic);
    controllerTraffic->Set(&traffic);
  }
}

template <class HA>
void Build_Environment(Builder& b, HA& ha, Level_Skeleton& s) {
  auto& env = ha.Env;
  GameObject& root = b.Obj("Environment");
  env.Environment.Set(&root);
  s.environment = &root;

  GameObject& sun = b.Obj("Env_Light", &root);
  sun.SetRotation(engine::QuatFromEulerDegrees({50, -30, 0}));
  env.Env_Light.Set(&sun.AddComponent<engine::Light>(engine::LightType::Directional, 1.6f));

  if constexpr (requires { env.Water_In_SSR; }) {
    env.Water_In_SSR.Set(&b.Obj("Water_In_SSR", &root));
    env.Water_In_NS.Set(&b.Obj("Water_In_NS", &root, false));
  } else {
    env.Day_Time_Environment.Set(&b.Obj("Day_Time_Environment", &root));
    env.Night_Time_Environment.Set(&b.Obj("Night_Time_Environment", &root, false));
  }
  env.Cable.Set(&b.Obj("Cable", &root, false));
  GameObject& rain = b.Obj("Rain_Set", &root, false);
  rain.SetLocalPosition({0, 25, 0});
  rain.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Rain);
  // The shower is heard while it falls, and it opens with a roll of thunder.
  b.Sound("Rain_Sound", rain, "rain", 4.0, true).playOnAwake = true;
  b.Sound("Thunder_Sound", rain, "thunder", 3.0, false).playOnAwake = true;
  env.Rain_Set.Set(&rain);
  env.Day_Env_Road.Set(&b.Obj("Day_Env_Road", &root));
  env.Rain_Env_Road.Set(&b.Obj("Rain_Env_Road", &root, false));

  auto& materials = engine::MaterialLibrary::Of(b.w);
  const auto sky = [&](const char* name, engine::Color color) {
    engine::MaterialPtr m = materials.GetOrCreate(name, color);
    m->emissive = true;
    return m;
  };
  env.World_Material_Sunny = sky("World_Material_Sunny", {0.45f, 0.68f, 0.95f, 1});
  env.World_Material_Rain = sky("World_Material_Rain", {0.42f, 0.46f, 0.52f, 1});
  env.World_Material_Night = sky("World_Material_Night", {0.03f, 0.04f, 0.1f, 1});
}

template <class C>
void Build_Controls(Builder& b, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  auto& bruc = ha.BRUC;
  auto& mihwc = ha.MIHWC;
  GameObject& controls = b.Obj("RC_Control", &canvas, false);
  controls.AddComponent<engine::ui::RectTransform>().Stretch();
  bruc.RC_Control.Set(&controls);
  // Each bus shows its live control set under these controls.
  for (std::size_t i = 0; i < ha.BSP.Player.size(); ++i) {
    GameObject& bus = ha.BSP.Player.at(static_cast<long long>(i));
    bus.GetComponent<platform::VehicleController>()->controls.Set(&controls);
  }

  const auto sprites = [](std::vector<SpritePtr>& out, std::string_view field, const char* art, int count) {
    for (int i = 0; i < count; ++i) out.push_back(Builder::Sprite(Idx(field, i), art, i));
  };
  sprites(mihwc.DB_Sprites, "DB_Sprites", "gear_drive", 2);
  sprites(mihwc.RB_Sprites, "RB_Sprites", "gear_reverse", 2);
  sprites(mihwc.Light_Button_Sprites, "Light_Button_Sprites", "headlight", 4);
  sprites(mihwc.Indicator_Left, "Indicator_Left", "indicator_left", 2);
  sprites(mihwc.Indicator_Right, "Indicator_Right", "indicator_right", 2);

  const Vec2 small{70, 70};
  mihwc.Drive_B.Set(&b.ButtonOn(
      "Drive_B", controls, "Drive", [&c] { c.Drive(); }, {1, 1}, {-260, -200}, small,
      mihwc.DB_Sprites.at(0)));
  mihwc.Reverse_B.Set(&b.ButtonOn(
      "Reverse_B", controls, "Reverse", [&c] { c.Reverse(); }, {1, 1}, {-260, -120}, small,
      mihwc.RB_Sprites.at(0)));
  mihwc.Light_Button.Set(&b.ButtonOn(
      "Light_Button", controls, "On_Lght_Button_Click", [&c] { c.On_Lght_Button_Click(); }, {0.5f, 1},
      {0, -60}, small, mihwc.Light_Button_Sprites.at(0)));
  mihwc.Left_I.Set(&b.ButtonOn(
      "Left_I", controls, "Left_Indicator_Click", [&c] { c.Left_Indicator_Click(); }, {0.5f, 1}, {-90, -60},
      small, mihwc.Indicator_Left.at(0)));
  mihwc.Right_I.Set(&b.ButtonOn(
      "Right_I", controls, "Rigtht_Indicator_Click", [&c] { c.Rigtht_Indicator_Click(); }, {0.5f, 1},
      {90, -60}, small, mihwc.Indicator_Right.at(0)));
  b.ButtonOn(
      "Gear_Indicator", controls, "Gear_Indicator", [&c] { c.Gear_Indicator(); }, {1, 1}, {-180, -120},
      {60, 60}, Builder::Sprite("Gear_Indicator", "restart"));
  auto& brake = b.Pedal(
      "Brake", controls, "Brake", [&c] { c.Brake(); }, "BrakeO", [&c] { c.BrakeO(); }, {1, 1}, {-170, -220});
  std::function<void()> gasDown, gasUp;
  if constexpr (C::kOffroad) {
    gasDown = [&c] { c.OnGasPressed(); };
    gasUp = [&c] { c.OnGasReleased(); };
  }
  auto& gas = b.Pedal("Gas", controls, "OnGasPressed", gasDown, "OnGasReleased", gasUp, {1, 1}, {-70, -220});
  // The pedals and gear buttons also drive the bus through the vehicle controller's live control set.
  platform::BindBrakePedal(brake);
  platform::BindGasPedal(gas);
  platform::BindGearButtons(mihwc.Drive_B.Get(), mihwc.Reverse_B.Get());
  platform::BuildOnScreenControls(b.w, controls);

  // The three control modes, each with its marker. They sit in a group of their own: the vehicle
  // controller shows and hides its control sets among RC_Control's direct children by name.
  GameObject& modes = b.Obj("Control_Modes", &controls);
  modes.AddComponent<engine::ui::RectTransform>().Stretch();
  engine::ui::Button& steering = b.ButtonOn(
      "Steering", modes, "Steering", [&c] { c.Steering(); }, {0, 0}, {60, 200}, small,
      Builder::Sprite("Steering", "steering_wheel"));
  engine::ui::Button& arrow = b.ButtonOn(
      "Arrow", modes, "Arrow", [&c] { c.Arrow(); }, {0, 0}, {60, 280}, small,
      Builder::Sprite("Arrow", "arrows"));
  engine::ui::Button& tilt = b.ButtonOn(
      "Tilt", modes, "Tilt", [&c] { c.Tilt(); }, {0, 0}, {60, 360}, small, Builder::Sprite("Tilt", "tilt"));
  // The control mode outlives the scene (the vehicle controller keeps it), so the scene marks the mode
  // in effect; the level itself sets no marker until a mode button is pressed.
  const level_platform::Control_Type mode = level_platform::GetControlType(b.w);
  mihwc.St_Active.Set(
      &b.Marker("St_Active", steering.Object(), mode == level_platform::Control_Type::SteeringWheel));
  mihwc.Ar_Active.Set(
      &b.Marker("Ar_Active", arrow.Object(), mode == level_platform::Control_Type::TouchButtons));
  mihwc.Ti_Active.Set(&b.Marker("Ti_Active", tilt.Object(), mode == level_platform::Control_Type::Gyro));

  if constexpr (C::kOffroad) {
    ha.Map_System.Hostess_B.Set(&b.ButtonOn(
        "Hostess_B", controls, "Hostess", [&c] { c.Hostess(); }, {0, 0}, {60, 440}, small,
        Builder::Sprite("Hostess_B", "avatar")));
  }
}

// Returns the pause button.
template <class C>
engine::ui::Button& Build_Hud(Builder& b, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& hud = b.Rect("HUD", canvas, {0, 0}, {0, 0}, {0, 0});
  hud.GetComponent<engine::ui::RectTransform>()->Stretch();
  ha.Map_System.Display_Time.Set(&b.Label("Display_Time", hud, "", {0, 0}, {190, 30}, {360, 40}, 20));
  b.Rect("Coin_Icon", hud, {1, 0}, {-170, 30}, {34, 34})
      .AddComponent<engine::ui::Image>(Builder::Sprite("Coin_Icon", "coin"));
  ha.Map_System.Coins.Set(&b.Label("Coins", hud, "0", {1, 0}, {-90, 30}, {120, 40}, 22));
  engine::ui::Button& pause = b.ButtonOn(
      "Pause", hud, "Pause", [&c] { c.Pause(); }, {1, 0}, {-40, 80}, {60, 60},
      Builder::Sprite("Pause", "pause"));

  GameObject& minimap = b.Rect("Minimap", hud, {0, 1}, {110, -110}, {200, 200});
  minimap.AddComponent<engine::ui::Image>(Builder::Sprite("Minimap", "map"));
  ha.Map_System.Minimap.Set(&minimap);
  GameObject& routes = b.Obj("Routes", &minimap);
  // The window draws the route into this rectangle, in place of its picture.
  minimap.AddComponent<platform::MinimapView>().route.Set(&routes.AddComponent<platform::MinimapRoute>());
  ha.Map_System.Routes.Set(&routes);

  GameObject& prompt = b.Rect("Engine_Startup", canvas, {0.5f, 1}, {0, -170}, {220, 90});
  ha.BRUC.Engine_Startup.Set(&prompt);
  b.ButtonOn(
      "Engine_Powerup", prompt, "Engine_Powerup", [&c] { c.Engine_Powerup(); }, {0.5f, 0.5f}, {0, 0},
      {200, 80}, Builder::Sprite("Engine_Powerup", "play"), "ENGINE START");
  return pause;
}

template <class C>
void Build_Belt(Builder& b, C& c) {
  auto& ha = c.HA;
  // The belt comes with the driving controls: it is fastened once the engine runs (the warning starts
  // then), and it stays out of the cut-scenes and the pause.
  engine::ui::Button& belt = b.ButtonOn(
      "Seatbelt_Lock", ha.BRUC.RC_Control.Get(), "Seatbelt_Lock", [&c] { c.Seatbelt_Lock(); }, {0, 0},
      {60, 120}, {70, 70}, nullptr);
  GameObject& on = b.Rect("Seatbelt_ON", belt.Object(), {0.5f, 0.5f}, {0, 0}, {70, 70}, false);
  on.AddComponent<engine::ui::Image>(Builder::Sprite("Seatbelt_ON", "check")).raycastTarget = false;
  GameObject& off = b.Rect("Seatbelt_OFF", belt.Object(), {0.5f, 0.5f}, {0, 0}, {70, 70}, true);
  off.AddComponent<engine::ui::Image>(Builder::Sprite("Seatbelt_OFF", "close")).raycastTarget = false;
  ha.BRUC.Seatbelt_ON.Set(&on);
  ha.BRUC.Seatbelt_OFF.Set(&off);
}

template <class C>
void Build_Opening_And_Weather(Builder& b, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& instructions = b.Panel("Instruction_Panel", canvas, {760, 320}, false);
  ha.SILO.Instruction_Panel.Set(&instructions);
  for (int i = 0; i < kLevelCount; ++i) {
    auto& text =
        b.Label(Idx("Telling_Instruction", i), instructions,
                fmt::format("Level {}: start the engine, fasten your seatbelt and drive to the stop.", i + 1),
                {0.5f, 0.4f}, {0, 0}, {700, 200}, 24, false);
    ha.BRUC.Telling_Instruction.push_back(text.Object());
  }
  b.ButtonOn(
      "Watch_To_Skip_With_Ad", instructions, "Watch_To_Skip_With_Ad", [&c] { c.Watch_To_Skip_With_Ad(); },
      {0.5f, 1}, {0, -40}, {260, 56}, Builder::Sprite("Watch_To_Skip_With_Ad", "video"), "SKIP WITH AD");
  engine::ui::Button& skip = b.ButtonOn(
      "Skip", canvas, "S", [&c] { c.S(); }, {1, 1}, {-90, -60}, {150, 60}, Builder::Sprite("Skip", "next"),
      "SKIP", false);
  ha.BRUC.Skip.Set(&skip.Object());

  GameObject& season = b.Panel("Season_Panel", canvas, {720, 260}, false);
  ha.SILO.Season_Panel.Set(&season);
  b.Label("Season_Title", season, "Choose the weather", {0.5f, 0}, {0, 36}, {600, 40}, 26);
  engine::ui::Button& sunny = b.ButtonOn(
      "SOn", season, "SOn", [&c] { c.SOn(); }, {0.5f, 0.6f}, {-220, 0}, {180, 120},
      Builder::Sprite("SOn", "weather", 0), "SUNNY");
  engine::ui::Button& rain = b.ButtonOn(
      "Watch_To_Rain_With_Ad", season, "Watch_To_Rain_With_Ad", [&c] { c.Watch_To_Rain_With_Ad(); },
      {0.5f, 0.6f}, {0, 0}, {180, 120}, Builder::Sprite("Watch_To_Rain_With_Ad", "weather", 1), "RAIN (AD)");
  engine::ui::Button& night = b.ButtonOn(
      "Watch_To_Night_With_Ad", season, "Watch_To_Night_With_Ad", [&c] { c.Watch_To_Night_With_Ad(); },
      {0.5f, 0.6f}, {220, 0}, {180, 120}, Builder::Sprite("Watch_To_Night_With_Ad", "weather", 2),
      "NIGHT (AD)");
  ha.Env.Sun_B.Set(&b.Marker("Sun_B", sunny.Object(), true));
  ha.Env.Rain_B.Set(&b.Marker("Rain_B", rain.Object(), false));
  ha.Env.Night_B.Set(&b.Marker("Night_B", night.Object(), false));
}

// Returns the resume button.
template <class C>
engine::ui::Button& Build_Panels(Builder& b, C& c, GameObject& canvas) {
  auto& ha = c.HA;
  GameObject& pause = b.Panel("Pause_Panel", canvas, {420, 380}, false);
  ha.BRUC.Pause_Panel.Set(&pause);
  b.Label("Pause_Title", pause, "Paused", {0.5f, 0}, {0, 40}, {300, 50}, 30);
  engine::ui::Button& resume = b.ButtonOn(
      "Resume", pause, "Resume", [&c] { c.Resume(); }, {0.5f, 0}, {0, 130}, {260, 60},
      Builder::Sprite("Resume", "play"), "RESUME");
  b.ButtonOn(
      "Restart", pause, "Restart", [&c] { c.Restart(); }, {0.5f, 0}, {0, 210}, {260, 60},
      Builder::Sprite("Restart", "restart"), "RESTART");
  b.ButtonOn(
      "Home", pause, "Home", [&c] { c.Home(); }, {0.5f, 0}, {0, 290}, {260, 60},
      Builder::Sprite("Home", "home"), "HOME");

  GameObject& complete = b.Panel("Complete_Panel", canvas, {560, 440}, false);
  ha.BRUC.Complete_Panel.Set(&complete);
  b.Label("Complete_Title", complete, "Level complete!", {0.5f, 0}, {0, 44}, {480, 50}, 32);
  b.ButtonOn(
      "C2X_Coin", complete, "C2X_Coin", [&c] { c.C2X_Coin(); }, {0.5f, 0}, {0, 130}, {300, 60},
      Builder::Sprite("C2X_Coin", "coin"), "DOUBLE COINS");
  b.ButtonOn(
      "Next_Bus_Level", complete, "Next_Bus_Level", [&c] { c.Next_Bus_Level(); }, {0.5f, 0}, {0, 210},
      {300, 60}, Builder::Sprite("Next_Bus_Level", "next"), "NEXT LEVEL");
  b.ButtonOn(
      "Restart", complete, "Restart", [&c] { c.Restart(); }, {0.5f, 0}, {-80, 300}, {140, 60},
      Builder::Sprite("Complete_Restart", "restart"), "RESTART");
  b.ButtonOn(
      "Home", complete, "Home", [&c] { c.Home(); }, {0.5f, 0}, {80, 300}, {140, 60},
      Builder::Sprite("Complete_Home", "home"), "HOME");

  GameObject& offline = b.Panel("No_Internet_Panel", canvas, {520, 160}, false);
  b.Label("No_Internet_Text", offline, "No internet connection", {0.5f, 0.5f}, {0, 0}, {480, 60}, 26);
  ha.IC.No_Internet_Panel.Set(&offline);
  GameObject& noAd = b.Panel("AdNotAvailablePanel", canvas, {520, 160}, false);
  b.Label("AdNotAvailable_Text", noAd, "Ad not available, try again", {0.5f, 0.5f}, {0, 0}, {480, 60}, 26);
  ha.IC.AdNotAvailablePanel.Set(&noAd);

  ha.BRUC.Black_Screen.Set(&b.FullPanel("Black_Screen", canvas, {0, 0, 0, 1}, false));
  GameObject& loading = b.FullPanel("Loading", canvas, {0.05f, 0.06f, 0.09f, 1}, false);
  b.Label("Loading_Text", loading, "Loading...", {0.5f, 0.5f}, {0, 0}, {400, 60}, 32);
  ha.BRUC.Loading.Set(&loading);
  return resume;
}

template <class C>
void Build_Sounds(Builder& b, C& c) {
  auto& bruc = c.HA.BRUC;
  GameObject& holder = b.Obj("Bus_Sound", nullptr, false);  // switched on at level start
  bruc.Bus_Sound.Set(&holder);
  engine::AudioSource* slots[8] = {};
  slots[0] = &b.Sound("Sound[0]", holder, "seatbelt_chime", 1.0, true);   // seatbelt warning
  slots[1] = &b.Sound("Sound[1]", holder, "seatbelt_click", 0.4, false);  // seatbelt fastened
  slots[2] = &b.Sound("Sound[2]", holder, "door_close", 1.5, false);
  slots[3] = &b.Sound("Sound[3]", holder, "brake_hiss", 1.2, false);
  slots[4] = &b.Sound("Sound[4]", holder, "reverse_beep", 1.0, true);
  slots[5] = &b.Sound("Sound[5]", holder, "engine_idle", 4.0, true);  // driving loop
  // The narration plays while the instruction panel is up.
  GameObject& instructions = *c.HA.SILO.Instruction_Panel;
  slots[6] = &b.Sound("Sound[6]", instructions, "narration", 20.0, false, 1);
  slots[6]->playOnAwake = true;
  slots[7] = &b.Sound("Sound[7]", holder, "engine_start", 1.6, false);
  for (engine::AudioSource* slot : slots) bruc.Sound.push_back(*slot);
}

template <class C>
void Build_Cameras(Builder& b, C& c, Level_Skeleton& s) {
  auto& bruc = c.HA.BRUC;
  GameObject& cover = b.Obj("RC_Camera_Cover");
  auto& rig = cover.AddComponent<platform::CameraRig>();  // follows the bus being driven
  bruc.RC_Camera_Cover.Set(&cover);
  GameObject& camera = b.Obj("RC_Camera", &cover);
  const Level_Pose& start = s.data.levels.at(0).start;
  camera.SetPose(start.position + Vec3(0, 6, -20), start.Rotation());
  rig.camera.Set(&camera.AddComponent<engine::Camera>());
  rig.camera->depth = 1;
  bruc.RC_Camera.Set(&camera);
}

template <class C>
void Build_Extras(Builder& b, C& c, Level_Skeleton& s) {
  GameObject& fanfare = b.Obj("Funfare", nullptr, false);
  fanfare.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Sparks);
  b.Sound("Funfare_Sound", fanfare, "fanfare", 2.5, false).playOnAwake = true;
  c.HA.Funfare.Set(&fanfare);
  if constexpr (!C::kOffroad) {
    for (int n = 0; n < 4; ++n) {
      GameObject& scene = b.Obj(Idx("Extra_Scene", n), nullptr, false);
      c.HA.Map_System.Extra_Scene.push_back(scene);
      s.extra_scene[static_cast<std::size_t>(n)] = &scene;
    }
  } else {
    for (int i = 0; i < kBusCount; ++i) {
      GameObject& post = b.Obj(Idx("P", i), s.buses[static_cast<std::size_t>(i)]);
      post.SetLocalPosition({0, 0.6f, -5});
      c.HA.WP.P.push_back(post);
    }
  }
}

template <class C>
void Build_All(engine::World& world, Level_Skeleton& s, C& c) {
  Builder b(world);
  auto& ha = c.HA;
  auto& materials = engine::MaterialLibrary::Of(world);
  Build_Environment(b, ha, s);
  Build_Buses(b, ha, s,
              materials.GetOrCreate("Bus_Paint", {0.95f, 0.75f, 0.1f, 1}, engine::SurfacePattern::Paint));
  Build_Levels(b, ha, s);
  if constexpr (C::kOffroad)
    Build_People(b, ha, true, &c.Traffic);
  else
    Build_People(b, ha, false, nullptr);
  Build_Cameras(b, c, s);
  Build_Extras(b, c, s);

  GameObject& canvas = b.Obj("Level_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  s.canvas = &canvas;
  engine::ui::Button& pause = Build_Hud(b, c, canvas);
  Build_Controls(b, c, canvas);
  Build_Belt(b, c);
  if constexpr (C::kOffroad) {
    GameObject& trees = b.Obj("Trees_Grass", s.environment);
    ha.BRUC.Trees_Grass.Set(&trees);
  }
  Build_Opening_And_Weather(b, c, canvas);
  engine::ui::Button& resume = Build_Panels(b, c, canvas);
  level_back::Bind(c, resume, pause);
  Build_Sounds(b, c);
  c.MM_Prefernce.Set(&c);
  // Each bus drives with the level's on-screen controls; its engine sound is the driving loop.
  for (engine::GameObject* bus : s.buses) {
    auto* vehicle = bus->GetComponent<platform::VehicleController>();
    vehicle->controls.Set(&ha.BRUC.RC_Control.Get());
    vehicle->engineSound.Set(&ha.BRUC.Sound.at(5));
  }
}

}  // namespace

Level_Skeleton BuildLevelSkeleton(engine::World& world, Level_Mode mode, const Level_Data& data) {
  Level_Skeleton s;
  s.mode = mode;
  s.data = data;
  engine::World::BuildBatch batch(world);
  // Inside the batch the controller's activation (which shows the environment) waits until every group
  // is wired.
  if (mode == Level_Mode::City) {
    GameObject& object = world.CreateObject("Weather_Change_And_Gameplay");
    s.controller = &object;
    s.city = &object.AddComponent<Weather_Change_And_Gameplay>();
    Build_All(world, s, *s.city);
  } else {
    GameObject& object = world.CreateObject("Offroad_Gameplay");
    s.controller = &object;
    s.offroad = &object.AddComponent<Offroad_Gameplay>();
    Build_All(world, s, *s.offroad);
  }
  InstallRouteHandlers(s);
  return s;
}

Level_Skeleton BuildCityLevelSkeleton(engine::World& world) {
  return BuildLevelSkeleton(world, Level_Mode::City, LoadLevelData(LevelDataFile("city")));
}

Level_Skeleton BuildOffroadLevelSkeleton(engine::World& world) {
  return BuildLevelSkeleton(world, Level_Mode::Offroad, LoadLevelData(LevelDataFile("offroad")));
}

void InstallRouteHandlers(Level_Skeleton& skeleton) {
  // The route handler of each bus (Bus_Offline_Player in the City, Offroad_Player off-road) is added
  // and wired here, together with the route content of the five levels.
  route::Install_Route(skeleton);
}

}  // namespace content
