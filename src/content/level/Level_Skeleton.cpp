/*
 * Builds the object tree of a level and wires it up in one pass, for either of two controller
 * types. Build_Level_Skeleton creates the controller and passes it to Build_All, which runs the
 * other builders in turn. New objects are registered in the controller's reference groups, and
 * many are also stored in the Level_Skeleton that is returned. Nothing is looked up by name here:
 * an object's place in a group is its bus or level index, so the order in which entries are
 * appended is part of the contract. Objects that belong to a later phase of play are created
 * switched off.
 */
#include "content/level/Level_Skeleton.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "content/Scene_Kit.h"
#include "content/level/Level_Screen.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "level/Offroad_Gameplay.h"
#include "level/Weather_Change_And_Gameplay.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/VehicleController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

// Gives an object the name of the array entry that refers to it, so field "Levels" and index 3
// yield "Levels[3]".
std::string Idx(std::string_view field, int i) {
  return fmt::format("{}[{}]", field, i);
}

// A camera for a cut-scene root, looking at a point from behind and above it.
void Cutscene_Camera(Scene_Kit& kit, GameObject& root, const Vec3& target, float yaw) {
  // The camera is a child of the scene root, so it comes on and goes off with that scene. Its name
  // derives from the root's, as in "First_Scene[0]_Camera".
  GameObject& cam = kit.Obj(root.Name() + "_Camera", &root);
  const engine::Quat facing = engine::QuatFromEulerDegrees({0, yaw, 0});
  // Both the offset and the downward tilt are turned by the target's yaw, so a stop is framed from
  // the same side whatever its heading. With the target at the origin and yaw 0, the camera stands
  // at (-14, 9, -22), pitched 18 degrees and turned 25 degrees towards the target.
  cam.SetPose(target + facing * Vec3(-14, 9, -22), facing * engine::QuatFromEulerDegrees({18, 25, 0}));
  cam.AddComponent<engine::Camera>().depth = 2;  // wins over the driving camera while its scene runs
}

// ---- the groups, wired in the order their fields are declared

template <class HA>
void Build_Buses(Scene_Kit& kit, HA& ha, Level_Skeleton& s, engine::MaterialPtr busPaint) {
  // The index i is the bus number everywhere: the Player, Object_Motion and Player_Inside_Hostess
  // groups and the skeleton's arrays must all be filled in this same order.
  for (int i = 0; i < kBusCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // A drivable bus (rigid body, chassis, vehicle controller); the selected one is switched on.
    GameObject& bus = platform::BuildBus(kit.world, Idx("Player", i), {.tag = "Player"});
    bus.SetActive(false);
    // The body is 2.5 wide, 3 high and 12 long, and all buses share one paint material, so a
    // change to that material shows on every bus.
    bus.AddComponent<engine::MeshRenderer>(engine::ShapeKind::Box, Vec3(2.5f, 3.0f, 12.0f), busPaint);
    ha.BSP.Player.push_back(bus);
    s.buses[u] = &bus;

    // The door animator is both the bus's Object_Motion entry and its route handler's Door.
    GameObject& door = kit.Obj(Idx("Object_Motion", i), &bus);
    // The object already bears its Object_Motion name, so the second role needs an alias.
    door.AddAlias("Door");
    // At x 1.3 the door sits just beyond half the body's width, which is 1.25.
    door.SetLocalPosition({1.3f, 0, 3.5f});
    door.AddComponent<engine::Animator>().AddParameter("Door_Open", false);
    ha.SILO.Object_Motion.push_back(door.GetComponent<engine::Animator>());
    s.doors[u] = &door;

    GameObject& hostess = kit.Obj(Idx("Player_Inside_Hostess", i), &bus, false);
    hostess.SetLocalPosition({0.6f, 0.2f, 4.5f});
    ha.Map_System.Player_Inside_Hostess.push_back(hostess);
    s.inside_hostess[u] = &hostess;
  }
  // The two guard-post animators follow the five doors.
  GameObject& post = kit.Obj("Guard_Post");
  // The literals rely on kBusCount being 5: the doors took entries 0 to 4, so the arms land at 5
  // and 6, matching their names. A different bus count would shift the entries away from these
  // numbers.
  for (int i = 5; i < 7; ++i) {
    GameObject& arm = kit.Obj(Idx("Object_Motion", i), &post);
    arm.AddComponent<engine::Animator>().AddParameter("Guard", false);
    ha.SILO.Object_Motion.push_back(arm.GetComponent<engine::Animator>());
  }
}

// Creates an object without components whose transform is its whole content: a position and a
// heading that others can read through the group it is added to.
GameObject& Pose_Marker(Scene_Kit& kit, const std::string& name, GameObject& parent, const Level_Pose& pose) {
  GameObject& o = kit.Obj(name, &parent);
  o.SetPose(pose.position, pose.Rotation());
  return o;
}

// Builds one subtree per level under a common root. The switches are nested: for a boarding group
// to show, Bus_All_Level, its level, the level's Second_Scene and the group itself must all be on,
// and each of them starts off.
template <class HA>
void Build_Levels(Scene_Kit& kit, HA& ha, Level_Skeleton& s, const Level_Content& content) {
  GameObject& all = kit.Obj("Bus_All_Level", nullptr, false);
  ha.SILO.Bus_All_Level.Set(&all);
  s.bus_all_level = &all;
  auto& bsp = ha.BSP;
  // The groups are separate fields, one per bus, so these tables let the loop below choose one by
  // bus index: sit[2] is Bus_3_Sit. The three tables must list the buses in the same order, and a
  // larger kBusCount needs more entries, since the unfilled ones would be null.
  engine::RefArray<GameObject>* sit[kBusCount] = {&bsp.Bus_1_Sit, &bsp.Bus_2_Sit, &bsp.Bus_3_Sit,
                                                  &bsp.Bus_4_Sit, &bsp.Bus_5_Sit};
  engine::RefArray<GameObject>* middle[kBusCount] = {&bsp.Bus_Middle_Car_1, &bsp.Bus_Middle_Car_2,
                                                     &bsp.Bus_Middle_Car_3, &bsp.Bus_Middle_Car_4,
                                                     &bsp.Bus_Middle_Car_5};
  engine::RefArray<GameObject>* end[kBusCount] = {&bsp.Bus_End_Car_1, &bsp.Bus_End_Car_2, &bsp.Bus_End_Car_3,
                                                  &bsp.Bus_End_Car_4, &bsp.Bus_End_Car_5};
  for (int i = 0; i < kLevelCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const Level_Route& route = content.levels[u];
    // Every route needs at least two stops: entry 0 is the middle stop and entry 1 the end stop.
    // Further entries are not used here.
    const Level_Pose& middleStop = route.stops[0].pose;
    const Level_Pose& endStop = route.stops[1].pose;
    GameObject& level = kit.Obj(Idx("Levels", i), &all, false);
    ha.SILO.Levels.push_back(level);
    s.levels[u] = &level;

    bsp.First_Position.push_back(Pose_Marker(kit, Idx("First_Position", i), level, route.start));
    bsp.Second_Position.push_back(Pose_Marker(kit, Idx("Second_Position", i), level, middleStop));
    bsp.Third_Position.push_back(Pose_Marker(kit, Idx("Third_Position", i), level, endStop));

    // The three scenes look at the start, the middle stop and the end stop, the same poses as the
    // three position markers above.
    GameObject& first = kit.Obj(Idx("First_Scene", i), &level, false);
    Cutscene_Camera(kit, first, route.start.position, route.start.yaw);
    GameObject& second = kit.Obj(Idx("Second_Scene", i), &level, false);
    Cutscene_Camera(kit, second, middleStop.position, middleStop.yaw);
    GameObject& third = kit.Obj(Idx("Third_Scene", i), &level, false);
    Cutscene_Camera(kit, third, endStop.position, endStop.yaw);
    bsp.First_Scene.push_back(first);
    bsp.Second_Scene.push_back(second);
    bsp.Third_Scene.push_back(third);
    s.first_scene[u] = &first;
    s.second_scene[u] = &second;
    s.third_scene[u] = &third;

    for (int k = 0; k < kBusCount; ++k) {
      const auto b = static_cast<std::size_t>(k);
      // Field names count buses from 1 while k counts from 0, so k = 1 and i = 3 give
      // "Bus_2_Sit[3]". The seated group hangs under the level and can stay visible while driving.
      // The boarding and alighting groups hang under the second and third scenes and vanish with
      // them.
      GameObject& seated = kit.Obj(Idx(fmt::format("Bus_{}_Sit", k + 1), i), &level, false);
      GameObject& boarding = kit.Obj(Idx(fmt::format("Bus_Middle_Car_{}", k + 1), i), &second, false);
      GameObject& alighting = kit.Obj(Idx(fmt::format("Bus_End_Car_{}", k + 1), i), &third, false);
      sit[k]->push_back(seated);
      middle[k]->push_back(boarding);
      end[k]->push_back(alighting);
      // The skeleton is indexed by bus first and level second.
      s.seated[b][u] = &seated;
      s.boarding[b][u] = &boarding;
      s.alighting[b][u] = &alighting;
    }

    // Each leg of the route has its own root, so the two can be switched independently. Both start
    // off.
    GameObject& leg1 = kit.Obj(Idx("First_Checkpoint", i), &level, false);
    GameObject& leg2 = kit.Obj(Idx("Second_Checkpoint", i), &level, false);
    ha.SILO.First_Checkpoint.push_back(leg1);
    ha.SILO.Second_Checkpoint.push_back(leg2);
    s.first_checkpoint[u] = &leg1;
    s.second_checkpoint[u] = &leg2;

    // The minimap's destinations: the middle stop, then the end stop.
    GameObject& item1 = kit.Obj(Idx("First_Item", i), &level);
    // Only the position is copied, whereas the markers above also take the stop's heading.
    item1.SetPosition(middleStop.position);
    GameObject& item2 = kit.Obj(Idx("Second_Item", i), &level);
    item2.SetPosition(endStop.position);
    ha.Map_System.First_Item.push_back(item1);
    ha.Map_System.Second_Item.push_back(item2);
  }
}

// Takes the whole controller rather than just its HA, because it needs the kOffroad constant and,
// off-road, the controller's own Traffic field.
template <class C>
void Build_People(Scene_Kit& kit, C& c, Level_Skeleton& s) {
  auto& ha = c.HA;
  GameObject& levelPeople = kit.Obj("Level_People_Root");
  for (int i = 0; i < kLevelCount; ++i) {
    GameObject& waiting = kit.Obj(Idx("Level_People", i), &levelPeople, false);
    ha.Map_System.Level_People.push_back(waiting);
    s.level_people[static_cast<std::size_t>(i)] = &waiting;
  }

  GameObject& peopleCover = kit.Obj("LW_People_Cover");
  ha.LWP.LW_People_Cover.Set(&peopleCover);
  // The branch not taken is never instantiated, so each controller's LWP needs only the fields
  // named in its own branch. An ordinary if would demand both sets from both types.
  if constexpr (!C::kOffroad) {
    for (int i = 0; i < kLevelCount; ++i) {
      GameObject& people = kit.Obj(Idx("LW_People", i), &peopleCover, false);
      ha.LWP.LW_People.push_back(people);
      s.lw_people[static_cast<std::size_t>(i)] = &people;
    }
    GameObject& trafficCover = kit.Obj("LW_Traffic_Cover");
    ha.LWP.LW_Traffic_Cover.Set(&trafficCover);
    for (int i = 0; i < kLevelCount; ++i) {
      GameObject& traffic = kit.Obj(Idx("LW_Traffic", i), &trafficCover, false);
      ha.LWP.LW_Traffic.push_back(traffic);
      s.lw_traffic[static_cast<std::size_t>(i)] = &traffic;
    }
  } else {
    for (int i = 0; i < kLevelCount; ++i) {
      GameObject& first = kit.Obj(Idx("First_Station", i), &peopleCover, false);
      GameObject& second = kit.Obj(Idx("Second_Station", i), &peopleCover, false);
      ha.LWP.First_Station.push_back(first);
      ha.LWP.Second_Station.push_back(second);
      s.first_station[static_cast<std::size_t>(i)] = &first;
      s.second_station[static_cast<std::size_t>(i)] = &second;
    }
    // One traffic root answers both for the device tier (LWP.Traffic) and for the controller's own
    // switches (Traffic): the object several fields reference.
    GameObject& traffic = kit.Obj("Traffic", nullptr, false);
    ha.LWP.Traffic.Set(&traffic);
    c.Traffic.Set(&traffic);
    s.traffic = &traffic;
  }
}

// Leaves the level in dry daylight: the day water and day road are on, while the night water,
// Cable, the rain and the rain road are off. A weather change has to switch both halves of a pair,
// or the two would show together.
template <class HA>
void Build_Environment(Scene_Kit& kit, HA& ha, Level_Skeleton& s) {
  auto& env = ha.Env;
  GameObject& root = kit.Obj("Environment");
  env.Environment.Set(&root);
  s.environment = &root;

  GameObject& sun = kit.Obj("Env_Light", &root);
  sun.SetRotation(engine::QuatFromEulerDegrees({50, -30, 0}));
  env.Env_Light.Set(&sun.AddComponent<engine::Light>(engine::LightType::Directional, 1.6f));

  // The choice rests on whether the group has a Water_In_SSR field, not on kOffroad. Either way
  // the results go into day_water and night_water, so users of the skeleton need not know which
  // pair was built.
  if constexpr (requires { env.Water_In_SSR; }) {
    s.day_water = &kit.Obj("Water_In_SSR", &root);
    s.night_water = &kit.Obj("Water_In_NS", &root, false);
    env.Water_In_SSR.Set(s.day_water);
    env.Water_In_NS.Set(s.night_water);
  } else {
    s.day_water = &kit.Obj("Day_Time_Environment", &root);
    s.night_water = &kit.Obj("Night_Time_Environment", &root, false);
    env.Day_Time_Environment.Set(s.day_water);
    env.Night_Time_Environment.Set(s.night_water);
  }
  s.night_only = &kit.Obj("Cable", &root, false);
  env.Cable.Set(s.night_only);
  GameObject& rain = kit.Obj("Rain_Set", &root, false);
  rain.SetLocalPosition({0, 25, 0});
  rain.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Rain);
  // The shower is heard while it falls, and it opens with a roll of thunder.
  kit.Sound("Rain_Sound", rain, "rain", 4.0, true).playOnAwake = true;
  kit.Sound("Thunder_Sound", rain, "thunder", 3.0, false).playOnAwake = true;
  env.Rain_Set.Set(&rain);
  s.rain_set = &rain;
  s.day_road = &kit.Obj("Day_Env_Road", &root);
  s.rain_road = &kit.Obj("Rain_Env_Road", &root, false);
  env.Day_Env_Road.Set(s.day_road);
  env.Rain_Env_Road.Set(s.rain_road);

  auto& materials = engine::MaterialLibrary::Of(kit.world);
  // An emissive material shows its own colour instead of depending on the light that falls on it,
  // so the night sky keeps its dark tone even with the directional light on.
  const auto sky = [&](const char* name, engine::Color color) {
    engine::MaterialPtr m = materials.GetOrCreate(name, color);
    m->emissive = true;
    return m;
  };
  env.World_Material_Sunny = sky("World_Material_Sunny", {0.45f, 0.68f, 0.95f, 1});
  env.World_Material_Rain = sky("World_Material_Rain", {0.42f, 0.46f, 0.52f, 1});
  env.World_Material_Night = sky("World_Material_Night", {0.03f, 0.04f, 0.1f, 1});
}

// The position in Sound is the sound's identity, so a slot must not be moved without changing its
// users; Build_All, for one, takes entry 5 as the engine sound. The instruction panel must exist
// before this runs, because it is dereferenced to carry the narration.
template <class C>
void Build_Sounds(Scene_Kit& kit, C& c) {
  auto& bruc = c.HA.BRUC;
  GameObject& holder = kit.Obj("Bus_Sound", nullptr, false);  // switched on at level start
  bruc.Bus_Sound.Set(&holder);
  // Every slot must be assigned before the closing loop, which dereferences all eight and appends
  // them in index order.
  engine::AudioSource* slots[8] = {};
  slots[0] = &kit.Sound("Sound[0]", holder, "seatbelt_chime", 1.0, true);   // seatbelt warning
  slots[1] = &kit.Sound("Sound[1]", holder, "seatbelt_click", 0.4, false);  // seatbelt fastened
  slots[2] = &kit.Sound("Sound[2]", holder, "door_close", 1.5, false);
  slots[3] = &kit.Sound("Sound[3]", holder, "brake_hiss", 1.2, false);
  slots[4] = &kit.Sound("Sound[4]", holder, "reverse_beep", 1.0, true);
  slots[5] = &kit.Sound("Sound[5]", holder, "engine_idle", 4.0, true);  // driving loop
  // The narration plays while the instruction panel is up.
  GameObject& instructions = *c.HA.SILO.Instruction_Panel;
  // Its parent is the panel and not the holder, so switching Bus_Sound on or off leaves the
  // narration alone.
  slots[6] = &kit.Sound("Sound[6]", instructions, "narration", 20.0, false, 1);
  slots[6]->playOnAwake = true;
  slots[7] = &kit.Sound("Sound[7]", holder, "engine_start", 1.6, false);
  for (engine::AudioSource* slot : slots) bruc.Sound.push_back(*slot);
}

template <class C>
void Build_Cameras(Scene_Kit& kit, C& c, const Level_Content& content) {
  auto& bruc = c.HA.BRUC;
  GameObject& cover = kit.Obj("RC_Camera_Cover");
  // The route handlers read the rig's view mode through their field RC.
  cover.AddAlias("RC");
  auto& rig = cover.AddComponent<platform::CameraRig>();  // follows the bus being driven
  bruc.RC_Camera_Cover.Set(&cover);
  GameObject& camera = kit.Obj("RC_Camera", &cover);
  const Level_Pose& start = content.levels[0].start;
  // Only a starting pose, taken from the first level because the level to be played is not known
  // here: 6 units up and 20 back along the world's z axis, facing the way the start does.
  camera.SetPose(start.position + Vec3(0, 6, -20), engine::QuatFromEulerDegrees({0, start.yaw, 0}));
  rig.camera.Set(&camera.AddComponent<engine::Camera>());
  // Must stay below the depth of 2 given to the cut-scene cameras, or they would not take over the
  // picture.
  rig.camera->depth = 1;
  bruc.RC_Camera.Set(&camera);
}

// Off-road, this needs the buses to be built already, since it hangs objects on them.
template <class C>
void Build_Extras(Scene_Kit& kit, C& c, Level_Skeleton& s) {
  GameObject& fanfare = kit.Obj("Funfare", nullptr, false);
  fanfare.AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Sparks);
  // Starts by itself when the object is switched on, so one switch brings both the sparks and the
  // sound.
  kit.Sound("Funfare_Sound", fanfare, "fanfare", 2.5, false).playOnAwake = true;
  c.HA.Funfare.Set(&fanfare);
  s.funfare = &fanfare;
  if constexpr (!C::kOffroad) {
    for (int n = 0; n < 4; ++n) {
      GameObject& scene = kit.Obj(Idx("Extra_Scene", n), nullptr, false);
      c.HA.Map_System.Extra_Scene.push_back(scene);
      s.extra_scene[static_cast<std::size_t>(n)] = &scene;
    }
  } else {
    for (int i = 0; i < kBusCount; ++i) {
      // As a child of the bus it moves along with it, 5 units behind the bus's origin.
      GameObject& post = kit.Obj(Idx("P", i), s.buses[static_cast<std::size_t>(i)]);
      post.SetLocalPosition({0, 0.6f, -5});
      c.HA.WP.P.push_back(post);
    }
  }
}

// The order is binding. The environment comes before Trees_Grass, which is parented to it; the
// buses before the extras; the screen before the sounds, which need the instruction panel; and the
// bus loop last, because it reads both the controls and the finished Sound list.
template <class C>
void Build_All(Scene_Kit& kit, Level_Skeleton& s, C& c, const Level_Content& content) {
  auto& ha = c.HA;
  Build_Environment(kit, ha, s);
  Build_Buses(kit, ha, s,
              engine::MaterialLibrary::Of(kit.world).GetOrCreate("Bus_Paint", {0.95f, 0.75f, 0.1f, 1},
                                                                 engine::SurfacePattern::Paint));
  Build_Levels(kit, ha, s, content);
  Build_People(kit, c, s);
  Build_Cameras(kit, c, content);
  Build_Extras(kit, c, s);
  if constexpr (C::kOffroad) {
    s.trees_grass = &kit.Obj("Trees_Grass", s.environment);
    ha.BRUC.Trees_Grass.Set(s.trees_grass);
  }
  Build_Level_Screen(kit, c, s);
  Build_Sounds(kit, c);
  // The controller refers to itself here, so code that goes through this field reaches the same
  // object.
  c.MM_Prefernce.Set(&c);
  // Each bus drives with the level's on-screen controls; its engine sound is the driving loop.
  for (engine::GameObject* bus : s.buses) {
    // The result is used without a check, which relies on BuildBus having put a vehicle controller
    // on each bus.
    auto* vehicle = bus->GetComponent<platform::VehicleController>();
    vehicle->controls.Set(&ha.BRUC.RC_Control.Get());
    // All buses share this single source, and at(5) needs the list to be filled already.
    vehicle->engineSound.Set(&ha.BRUC.Sound.at(5));
  }
}

}  // namespace

// Creates the controller for the mode and builds the level around it. Any mode other than City
// takes the off-road branch. The branches look alike but cannot be merged simply, because the
// controllers are different types and Build_All is instantiated once for each. Only the matching
// one of city and offroad is assigned, while controller is set in both cases. The result holds
// pointers to the objects, not the objects themselves, so it is of use only while they exist.
Level_Skeleton Build_Level_Skeleton(Scene_Kit& kit, Level_Mode mode, const Level_Content& content) {
  Level_Skeleton s;
  s.mode = mode;
  // The route handlers reach the controller through their field FHNS.
  if (mode == Level_Mode::City) {
    GameObject& object = kit.Obj("Weather_Change_And_Gameplay");
    object.AddAlias("FHNS");
    s.controller = &object;
    s.city = &object.AddComponent<Weather_Change_And_Gameplay>();
    Build_All(kit, s, *s.city, content);
  } else {
    GameObject& object = kit.Obj("Offroad_Gameplay");
    object.AddAlias("FHNS");
    s.controller = &object;
    s.offroad = &object.AddComponent<Offroad_Gameplay>();
    Build_All(kit, s, *s.offroad, content);
  }
  return s;
}

}  // namespace content
