#include "content/route/Route_Builder.h"

#include <fmt/format.h>

#include <string>

#include "content/Scene_Kit.h"
#include "content/level/Level_Content.h"
#include "content/level/Level_Skeleton.h"
#include "content/scenery/Route_Looks.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/driver/Drive_Route.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/CameraRig.h"
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#include "state/Cross_Scene_Selection.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// What the window shows of a volume, so a player sees where the road asks for something.
void Volume_Look(Scene_Kit& kit, GameObject& volume, const Route_Volume& v) {
  GameObject& look = kit.Obj(volume.Name() + "_Look", &volume);
  look.SetLocalPosition({0, 0.04f - v.size.y / 2, 0});  // on the road
  if (v.tag == Route_Tag::Mid || v.tag == Route_Tag::Finish) {
    Scene_Kit::Flat_Shape(look, engine::ShapeKind::Plane, {v.size.x, 0, v.size.z},
                          kit.Mat("Stop_Bay", {1.0f, 0.8f, 0.1f, 1}, engine::SurfacePattern::Plain));
  } else if (v.tag == Route_Tag::Checkpoint) {
    Build_Checkpoint_Gate(kit, look, v.size);
  }
}

GameObject& Place_Volume(Scene_Kit& kit, GameObject& root, const Route_Volume& v, const std::string& name) {
  GameObject& o = kit.Obj(name, &root);
  o.SetTag(std::string(Tag_Name(v.tag)));
  o.SetLayer(engine::kLayerIgnoreRaycast);  // traffic's look-ahead rays pass through route volumes
  o.SetPose(v.center, glm::angleAxis(glm::radians(v.yaw), Vec3(0, 1, 0)));
  o.AddComponent<engine::BoxCollider>(v.size, Vec3(0), true);
  Volume_Look(kit, o, v);
  return o;
}

// What every bus's handler shares: the door panel, its faces, the stop sounds and the direction hints.
struct Shared_Stop_Content {
  GameObject* panel = nullptr;
  GameObject* middleDoor = nullptr;
  GameObject* endDoor = nullptr;
  engine::ui::SpritePtr doorIcon, fuelIcon, moneyIcon;
  engine::AudioSource* doorOpen = nullptr;
  engine::AudioSource* thankYou = nullptr;
  engine::AudioSource* direction = nullptr;
  engine::AudioClipPtr left, right, straight;
  std::array<GameObject*, 4> cutSceneMarker{};  // the L1P1 .. L4P1 volumes
};

// The handler of the selected bus, looked up when a door button is pressed.
template <class Handler, class Controller>
Handler* Selected_Handler(Controller& controller) {
  engine::GameObject* bus = controller.HA.BSP.Player.try_at(Cross_Scene_Selection::B_Choice);
  return bus ? bus->GetComponent<Handler>() : nullptr;
}

template <class Handler, class Controller>
void Build_Door_Panel(Scene_Kit& kit, Level_Skeleton& s, Controller& controller,
                      Shared_Stop_Content& shared) {
  // The panel sits with the screen's prompts: over the dashboard, under the pause panel and the black
  // cover (off-road the button shows under the cover until it lifts).
  GameObject& panel = kit.Rect("Main_Door_Panel", *s.prompts, {{0.5f, 1}, {0, -142}, {380, 140}}, false);
  panel
      .AddComponent<engine::ui::Image>(Scene_Kit::Sprite("Main_Door_Panel_Back", "rounded_panel"),
                                       engine::Color{0.1f, 0.12f, 0.16f, 0.85f})
      .raycastTarget = false;
  shared.panel = &panel;
  shared.doorIcon = Scene_Kit::Sprite("Door_Icon", "door");
  shared.fuelIcon = Scene_Kit::Sprite("Fuel_Icon", "fuel");
  shared.moneyIcon = Scene_Kit::Sprite("Money_Icon", "money");

  const auto door = [&](const char* name, const char* operation, std::function<void()> action,
                        engine::ui::SpritePtr face) {
    return &kit.Button(name, panel, operation, std::move(action), {{0, 0.5f}, {76, 0}, {112, 112}},
                       std::move(face), false)
                .Object();
  };
  // The buttons act on the selected bus's handler.
  Controller* c = &controller;
  shared.middleDoor = door(
      "Middel_Door", "Door_On_Middel",
      [c] {
        if (auto* h = Selected_Handler<Handler>(*c)) h->Door_On_Middel();
      },
      shared.doorIcon);
  shared.endDoor = door(
      "End_Door", "Door_On_End",
      [c] {
        if (auto* h = Selected_Handler<Handler>(*c)) h->Door_On_End();
      },
      Scene_Kit::Sprite("End_Door_Face", "door", {1, 1, 1, 1}, 1));
  // Beside the button, what it does: the face alone (a door, a pump, a note) does not say.
  kit.Label("Main_Door_Label", panel, "OPEN THE DOOR", {{0, 0.5f}, {254, -14}, {228, 34}}, 21,
            engine::ui::TextAnchor::MiddleCenter, true);
  kit.Label("Main_Door_Hint", panel, "the passengers are waiting", {{0, 0.5f}, {254, 20}, {228, 28}}, 15,
            engine::ui::TextAnchor::MiddleCenter)
      .color = {0.78f, 0.84f, 0.92f, 1};
}

void Build_Stop_Sounds(Scene_Kit& kit, GameObject& holder, Shared_Stop_Content& shared) {
  using engine::AudioClip;
  const auto source = [&](const char* name, engine::AudioClipPtr clip) -> engine::AudioSource* {
    GameObject& o = kit.Obj(name, &holder);
    return &o.AddComponent<engine::AudioSource>(std::move(clip));
  };
  shared.doorOpen = source("Door_Open", AudioClip::Make("Door_Open", "door_open", 1.6));
  shared.thankYou = source("Thank_You_Sound", AudioClip::Make("Thank_You_Sound", "thank_you", 2.0, false, 3));
  shared.left = AudioClip::Make("Left_Direction", "turn_left", 1.4, false, 0);
  shared.right = AudioClip::Make("Right_Direction", "turn_right", 1.4, false, 1);
  shared.straight = AudioClip::Make("Straight_Direction", "go_straight", 1.4, false, 2);
  shared.direction = source("Direction_Sound", nullptr);
}

// The two barrier arms of the guard post, raised while the bus is in the guard room (City).
template <class HA>
void Build_Guard_Post(Scene_Kit& kit, HA& ha) {
  const auto stripe = kit.Mat("Guard_Barrier", {0.9f, 0.15f, 0.1f, 1}, engine::SurfacePattern::Plain);
  for (int i = 5; i < 7; ++i) {
    engine::Animator& animator = ha.SILO.Object_Motion.at(i);
    GameObject& post = animator.Object();
    if (i == 5 && post.Parent()) {
      // The guard post stands on the avenue every City route takes.
      post.Parent()->SetPose({0, 0, 40}, engine::IdentityQuat());
      GameObject& hut = kit.Obj("Guard_Room_Hut", post.Parent());
      hut.SetLocalPosition({11, 1.5f, 0});
      Scene_Kit::Flat_Shape(hut, engine::ShapeKind::Box, {3, 3, 3},
                            kit.Mat("Guard_Hut", {0.8f, 0.8f, 0.75f, 1}, engine::SurfacePattern::Plain));
    }
    const float side = i == 5 ? 1.0f : -1.0f;
    post.SetLocalPosition({side * 8.0f, 1.1f, 0});
    GameObject& arm = kit.Obj(post.Name() + "_Arm", &post);
    arm.SetLocalPosition({-side * 3.5f, 0, 0});
    Scene_Kit::Flat_Shape(arm, engine::ShapeKind::Box, {7, 0.25f, 0.25f}, stripe);
    engine::Animator::State raise;
    raise.name = "Raise";
    raise.parameter = "Guard";
    raise.length = 1.2f;
    raise.turnDegrees = {0, 0, side * 80.0f};
    animator.AddState(std::move(raise));
  }
}

// A guard room off-road: a shelter over the track at the level's guard-room volume.
void Build_Guard_Room_Hut(Scene_Kit& kit, GameObject& volume) {
  GameObject& hut = kit.Obj("Guard_Room_Hut", &volume);
  hut.SetLocalPosition({7.5f, -1.5f, 0});
  Scene_Kit::Flat_Shape(hut, engine::ShapeKind::Box, {3, 3, 4},
                        kit.Mat("Guard_Hut", {0.8f, 0.8f, 0.75f, 1}, engine::SurfacePattern::Plain));
}

// Hostess figures and Dummy0 on one bus.
struct Bus_Figures {
  GameObject* out = nullptr;
  GameObject* idle = nullptr;
  GameObject* in = nullptr;
  GameObject* endPoint = nullptr;
  GameObject* dummy0 = nullptr;
};

Bus_Figures Build_Bus_Figures(Scene_Kit& kit, GameObject& bus) {
  // The objects the stop sequences switch; the level world dresses each with its hostess walking or
  // standing (content/scenery), from where it stands on the ground by the bus.
  const auto figure = [&](const char* name, Vec3 at) {
    GameObject& o = kit.Obj(name, &bus, false);
    o.SetLocalPosition(at);
    return &o;
  };
  Bus_Figures f;
  // The door is on the right at the front; the figures walk out of it and stand on the kerb.
  f.out = figure("Hostess_Out", {1.6f, 0, 3.5f});
  f.idle = figure("Hostess_Idle", {2.8f, 0, 3.0f});
  f.in = figure("Hostess_In", {1.6f, 0, 3.8f});
  f.endPoint = figure("End_Point_HO", {2.0f, 0, 3.5f});
  // Dummy0: the destination board on the roof, only worth drawing from the chase view.
  GameObject& board = kit.Obj("Dummy0", &bus, false);
  board.SetLocalPosition({0, 3.3f, 5.6f});
  Scene_Kit::Flat_Shape(board, engine::ShapeKind::Box, {2.2f, 0.4f, 0.1f},
                        kit.Mat("Destination_Board", {0.1f, 0.1f, 0.1f, 1}, engine::SurfacePattern::Plain));
  f.dummy0 = &board;
  return f;
}

void Place_Level(Scene_Kit& kit, Level_Skeleton& s, int level, const Level_Route& route,
                 Shared_Stop_Content& shared) {
  const auto u = static_cast<std::size_t>(level);
  GameObject* roots[2] = {s.first_checkpoint.at(u), s.second_checkpoint.at(u)};
  for (int leg = 0; leg < 2; ++leg) {
    const Route_Volume& stop = route.stops[static_cast<std::size_t>(leg)].volume;
    Place_Volume(kit, *roots[leg], stop, fmt::format("{}_Volume", Tag_Name(stop.tag)));
  }
  int count = 0;
  for (const Route_Volume& v : route.volumes) {
    const std::string name = v.name.empty() ? fmt::format("{}_Volume_{}", Tag_Name(v.tag), ++count) : v.name;
    GameObject& o = Place_Volume(kit, *roots[v.leg], v, name);
    if (const int n = Cut_Scene_Of(v.tag); n >= 0) {
      // The en-route cut-scene volume is what each bus's L<n>P1_T field switches off.
      o.AddAlias(fmt::format("{}_T", Tag_Name(v.tag)));
      shared.cutSceneMarker.at(static_cast<std::size_t>(n)) = &o;
    }
    if (v.tag == Route_Tag::Guard_Room && s.mode == Level_Mode::Offroad) Build_Guard_Room_Hut(kit, o);
  }

  auto& drive = s.levels.at(u)->AddComponent<platform::driver::Drive_Route>();
  drive.path = route.JoinedPath();
  drive.stops = route.StopDistances();
}

// The ground the buses drive on: one collider under the whole graph. What it looks like (the City's
// streets and blocks, the Off-road terrain with its tracks) is the level world's, drawn once: a second
// surface at the same height would fight the first for every pixel.
void Build_Ground(Scene_Kit& kit, GameObject& environment) {
  GameObject& ground = kit.Obj("Route_Ground", &environment);
  ground.SetPosition({0, -1, 0});
  ground.AddComponent<engine::BoxCollider>(Vec3(1600, 2, 1600));
}

void Build_Road_Graph(Scene_Kit& kit, GameObject& routes, const Road_Graph& graph) {
  GameObject& holder = kit.Obj("Road_Graph", &routes);
  auto& roads = holder.AddComponent<platform::RoadGraph>();
  for (const Vec3& node : graph.nodes) roads.AddWaypoint(node);
  for (const auto& edge : graph.edges) roads.Link(edge[0], edge[1]);
  if (auto* minimap = routes.GetComponent<platform::MinimapRoute>()) minimap->graph.Set(&roads);
}

template <class Records>
void Fill_Door(Records& door, const Shared_Stop_Content& shared, engine::Animator& animator) {
  door.Door.Set(&animator);
  door.Main_Door_Panel.Set(shared.panel);
  door.Middel_Door.Set(shared.middleDoor);
  door.End_Door.Set(shared.endDoor);
  door.Door_Icon = shared.doorIcon;
  if constexpr (requires { door.Fuel_Icon; }) {
    door.Fuel_Icon = shared.fuelIcon;
    door.Money_Icon = shared.moneyIcon;
  }
  door.Door_Open.Set(shared.doorOpen);
  door.Thank_You_Sound.Set(shared.thankYou);
}

template <class Handler, class Controller>
void Install_Handlers(Scene_Kit& kit, Level_Skeleton& s, Controller& controller,
                      const Shared_Stop_Content& shared) {
  auto& ha = controller.HA;
  GameObject& cover = ha.BRUC.RC_Camera_Cover.Get();
  platform::CameraRig* rig = cover.GetComponent<platform::CameraRig>();
  if (!rig) rig = &cover.AddComponent<platform::CameraRig>();
  for (int b = 0; b < kBusCount; ++b) {
    GameObject& bus = *s.buses.at(static_cast<std::size_t>(b));
    const Bus_Figures figures = Build_Bus_Figures(kit, bus);
    Handler& h = bus.AddComponent<Handler>();
    h.RC.Set(rig);
    h.FHNS.Set(&controller);
    h.Dummy0.Set(figures.dummy0);
    auto& paint = h.PBDD.Player_Paint;
    paint.Hostess_Out.Set(figures.out);
    paint.Hostess_Idle.Set(figures.idle);
    paint.Hostess_In.Set(figures.in);
    paint.End_Point_HO.Set(figures.endPoint);
    if constexpr (requires { paint.L1P1_T; }) {
      paint.L1P1_T.Set(shared.cutSceneMarker[0]);
      paint.L2P1_T.Set(shared.cutSceneMarker[1]);
      paint.L3P1_T.Set(shared.cutSceneMarker[2]);
      paint.L4P1_T.Set(shared.cutSceneMarker[3]);
    }
    Fill_Door(h.PBDD.Door, shared, ha.SILO.Object_Motion.at(b));
    auto& hints = h.PBDD.Direction_S;
    hints.Direction_Sound.Set(shared.direction);
    hints.Left_Direction = shared.left;
    hints.Right_Direction = shared.right;
    hints.Straight_Direction = shared.straight;
  }
}

template <class Handler, class Controller>
void Install(Scene_Kit& kit, Level_Skeleton& s, Controller& controller, const Level_Content& content) {
  auto& ha = controller.HA;
  Shared_Stop_Content shared;
  Build_Door_Panel<Handler>(kit, s, controller, shared);
  Build_Stop_Sounds(kit, kit.Obj("Route_Sounds", s.controller), shared);
  for (int level = 0; level < kLevelCount; ++level)
    Place_Level(kit, s, level, content.levels.at(static_cast<std::size_t>(level)), shared);
  if (s.mode == Level_Mode::City) Build_Guard_Post(kit, ha);
  Build_Ground(kit, *s.environment);
  Build_Road_Graph(kit, ha.Map_System.Routes.Get(), content.roads);
  // The minimap shows each leg's own lane to its stop, the way the level means the bus to go.
  if (auto* minimap = ha.Map_System.Routes->template GetComponent<platform::MinimapRoute>()) {
    for (int level = 0; level < kLevelCount; ++level) {
      const Level_Route& r = content.levels.at(static_cast<std::size_t>(level));
      minimap->lanes.push_back({ha.Map_System.First_Item.at(level), platform::Ground_Path(r.legs[0])});
      minimap->lanes.push_back({ha.Map_System.Second_Item.at(level), platform::Ground_Path(r.legs[1])});
    }
  }
  Install_Handlers<Handler>(kit, s, controller, shared);
}

}  // namespace

void Install_Route(Scene_Kit& kit, Level_Skeleton& skeleton, const Level_Content& content) {
  if (skeleton.mode == Level_Mode::City)
    Install<Bus_Offline_Player>(kit, skeleton, *skeleton.city, content);
  else
    Install<Offroad_Player>(kit, skeleton, *skeleton.offroad, content);
}

}  // namespace content
