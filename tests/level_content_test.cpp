// The level worlds: both scenes build for every level, the streets and tracks lie under every route,
// the ground holds the bus at the start and along the way, a bad level file stops the scene before any
// of it exists, and the small movers of the cut-scenes (camera paths, walking figures, seated sets) move.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "content/ContentError.h"
#include "content/Scene_Registry.h"
#include "content/level/Level_Content.h"
#include "engine/Animator.h"
#include "engine/motion/Follow_Pose.h"
#include "engine/motion/Path_Follower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "state/Scene_List.h"
#include "support/Level_Fixture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "world/Bus_Lamps.h"
#include "world/Figure_Walker.h"

namespace {

using content::Level_Mode;
using engine::Vec2;
using engine::Vec3;
using testing_support::Level_Options;
using testing_support::Level_Run;

// Whether a world point (x, z) lies on the footprint of a drawn surface box or disc.
bool Covers(const engine::MeshRenderer& r, Vec2 p) {
  const engine::GameObject& o = r.Object();
  const Vec3 local = glm::inverse(o.Rotation()) * (Vec3(p.x, o.Position().y, p.y) - o.Position());
  if (r.shape == engine::ShapeKind::Cylinder) return glm::length(Vec2(local.x, local.z)) <= r.size.x / 2;
  return std::abs(local.x) <= r.size.x / 2 && std::abs(local.z) <= r.size.z / 2;
}

// Points every few metres along both legs of a level's route.
std::vector<Vec2> Samples(const content::Level_Route& r) {
  std::vector<Vec2> out;
  for (const auto& leg : r.legs)
    for (std::size_t i = 1; i < leg.size(); ++i) {
      const float len = glm::length(leg[i] - leg[i - 1]);
      for (float t = 0; t < len; t += 4) out.push_back(leg[i - 1] + (leg[i] - leg[i - 1]) * (t / len));
    }
  return out;
}

// The first static surface straight below a point: the bus standing there is looked through.
std::optional<engine::RaycastHit> Ground_Below(engine::Physics& physics, Vec3 from) {
  for (int tries = 0; tries < 8; ++tries) {
    auto hit = physics.Raycast(from, {0, -1, 0}, 20);
    if (!hit || (!hit->rigidbody && !hit->collider->IsTrigger())) return hit;
    from = hit->point - Vec3(0, 0.01f, 0);
  }
  return std::nullopt;
}

class Level_World_Test : public ::testing::TestWithParam<Level_Mode> {};

TEST_P(Level_World_Test, EveryLevelBuildsWithBusesCutscenesAndPeople) {
  for (int level = 0; level < content::kLevelCount; ++level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    Level_Run run(Level_Options{GetParam(), level, level});
    run.Frames(5);
    for (int b = 0; b < 5; ++b) {
      engine::GameObject& bus = run.Find(fmt::format("Player[{}]", b));
      EXPECT_NE(bus.GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
      auto* door = run.Find(fmt::format("Object_Motion[{}]", b)).GetComponent<engine::Animator>();
      ASSERT_NE(door, nullptr);
      // The door's two leaves each slide open with "Door_Open".
      ASSERT_EQ(door->States().size(), 2u);
      for (const engine::Animator::State& leaf : door->States()) {
        EXPECT_EQ(leaf.parameter, "Door_Open");
        EXPECT_TRUE(leaf.HasPose());
        EXPECT_TRUE(leaf.target.TryGet());
      }
      EXPECT_NE(run.Find(fmt::format("Player_Inside_Hostess[{}]", b))
                    .GetComponentInChildren<engine::MeshRenderer>(true),
                nullptr);
    }
    for (const char* root : {"First_Scene", "Second_Scene", "Third_Scene"})
      EXPECT_NE(
          run.Find(fmt::format("{}[{}]", root, level)).GetComponentInChildren<engine::Path_Follower>(true),
          nullptr)
          << root;
    const std::string people =
        run.City() ? fmt::format("LW_People[{}]", level) : fmt::format("First_Station[{}]", level);
    EXPECT_NE(run.Find(people).GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << people;
    if (run.City()) {
      EXPECT_NE(
          run.Find(fmt::format("LW_Traffic[{}]", level)).GetComponentInChildren<engine::MeshRenderer>(true),
          nullptr);
    }
  }
}

TEST_P(Level_World_Test, RoadsLieUnderEveryRouteAndTheGroundHoldsTheBus) {
  Level_Run run(Level_Options{GetParam(), 0, 0});
  run.Frames(2);
  const content::Level_Content routes = content::Load_Level_Content(GetParam());
  std::vector<engine::MeshRenderer*> surfaces;
  run.Find("Day_Env_Road").GetComponentsInChildren(surfaces, true);
  ASSERT_FALSE(surfaces.empty());
  auto& physics = engine::Physics::Of(run.w());
  physics.Flush();
  const engine::Terrain* terrain = run.w().FindComponents<engine::Terrain>(true).empty()
                                       ? nullptr
                                       : run.w().FindComponents<engine::Terrain>(true).front();
  for (int level = 0; level < content::kLevelCount; ++level) {
    const auto& r = routes.levels.at(static_cast<std::size_t>(level));
    const Vec3 start = r.start.position;
    auto hit = Ground_Below(physics, start + Vec3(0, 5, 0));
    ASSERT_TRUE(hit.has_value()) << "no ground under the start of level " << level;
    EXPECT_NEAR(hit->point.y, 0, 0.05f) << "level " << level;
    for (Vec2 p : Samples(r)) {
      const bool covered =
          std::any_of(surfaces.begin(), surfaces.end(), [&](auto* s) { return Covers(*s, p); });
      EXPECT_TRUE(covered) << "level " << level << ": no road at (" << p.x << ", " << p.y << ")";
      if (terrain) {
        EXPECT_NEAR(terrain->HeightAtWorld(p.x, p.y), 0, 0.05f)
            << "hill on the track at " << p.x << ", " << p.y;
      }
      if (!covered) return;
    }
  }
}

TEST_P(Level_World_Test, FogFollowsTheWeatherLook) {
  Level_Run run({.mode = GetParam()});
  const auto weather = [&](void (*look)(Level_Run&)) {
    look(run);
    run.Frames(1);
    return engine::RenderSettings::Of(run.w());
  };
  const auto sunny = weather([](Level_Run& r) { r.City() ? r.city().SOn() : r.offroad().SOn(); });
  const auto night = weather([](Level_Run& r) { r.City() ? r.city().NOn() : r.offroad().NOn(); });
  EXPECT_LT(night.fogColor.r + night.fogColor.g + night.fogColor.b, 0.3f);  // no bright haze at night
  const auto rain = weather([](Level_Run& r) { r.City() ? r.city().ROn() : r.offroad().ROn(); });
  EXPECT_GT(rain.fogDensity, sunny.fogDensity);
  const auto again = weather([](Level_Run& r) { r.City() ? r.city().SOn() : r.offroad().SOn(); });
  EXPECT_EQ(again.fogColor, sunny.fogColor);
  EXPECT_GT(again.fogColor.r, 0.5f);
}

// Whether a point lies inside a drawn box, cylinder or sphere, grown by a margin on every side.
bool Inside(const engine::MeshRenderer& r, Vec3 p, float margin) {
  const engine::GameObject& o = r.Object();
  const Vec3 local = glm::inverse(o.Rotation()) * (p - o.Position());
  const Vec3 half = r.size / 2.0f + Vec3(margin);
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

// Every cut-scene camera stays in the open street and keeps the bus (or the people it follows) in view:
// it is never inside a building, a tree, a lamp or over a city block, and no building stands between it
// and the bus.
TEST_P(Level_World_Test, CutsceneCamerasStayInTheStreetAndSeeTheBus) {
  Level_Run run(Level_Options{GetParam(), 0, 0});
  run.Frames(2);
  const content::Level_Content routes = content::Load_Level_Content(GetParam());
  auto& physics = engine::Physics::Of(run.w());
  physics.Flush();
  physics.queriesHitTriggers = false;  // the stop volumes round the bus are not walls
  std::vector<const engine::MeshRenderer*> solids, lots;
  for (const auto* r : run.w().FindComponents<engine::MeshRenderer>(true)) {
    const std::string& name = r->Object().Name();
    if (name == "Block_Pavement" || name == "Park_Lawn") lots.push_back(r);
    for (const char* solid : {"Building", "Roof", "Trunk", "Tier", "Crown", "Lamp", "Pole", "Signal"})
      if (name.find(solid) != std::string::npos) solids.push_back(r);
  }
  ASSERT_FALSE(solids.empty());
  for (int level = 0; level < content::kLevelCount; ++level) {
    const auto& r = routes.levels.at(static_cast<std::size_t>(level));
    const std::pair<const char*, const content::Level_Pose*> scenes[] = {
        {"First_Scene", &r.start}, {"Second_Scene", &r.stops[0].pose}, {"Third_Scene", &r.stops[1].pose}};
    for (const auto& [root, pose] : scenes) {
      const auto* path =
          run.Find(fmt::format("{}[{}]", root, level)).GetComponentInChildren<engine::Path_Follower>(true);
      ASSERT_NE(path, nullptr);
      const Vec3 bus = pose->position + Vec3(0, 1.5f, 0);
      for (float t = 0; t <= 1.0f; t += 0.05f) {
        SCOPED_TRACE(fmt::format("level {} {} at {:.2f}", level, root, t));
        const Vec3 eye = path->PositionAt(t);
        const Vec3 target = path->TargetAt(t);
        for (const auto* s : solids)
          ASSERT_FALSE(Inside(*s, eye, 0.8f))
              << "camera inside " << s->Object().Name() << " at " << eye.x << ", " << eye.y << ", " << eye.z;
        for (const auto* lot : lots)
          ASSERT_FALSE(eye.y < 60 && Covers(*lot, Vec2(eye.x, eye.z))) << "camera over a block";
        // It looks at the bus or at figures beside it, and the bus stands well inside the wide picture.
        ASSERT_LT(glm::length(target - bus), 9.0f);
        const Vec3 look = glm::normalize(target - eye), toBus = bus - eye;
        ASSERT_GT(glm::dot(look, glm::normalize(toBus)), std::cos(glm::radians(35.0f)));
        auto hit = physics.Raycast(eye, toBus, glm::length(toBus));
        const bool blocked = hit && !hit->rigidbody && !hit->collider->IsTrigger() &&
                             hit->distance < glm::length(toBus) - 7.0f;
        EXPECT_FALSE(blocked) << "a wall (" << hit->object->Name() << ") hides the bus";
        if (blocked) break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Level_World_Test, ::testing::Values(Level_Mode::City, Level_Mode::Offroad),
                         [](const auto& info) {
                           return info.param == Level_Mode::City ? "City" : "Offroad";
                         });

// A level file the scene cannot be built from stops the load before any object of the scene exists,
// naming the file and the field.
TEST(Level_World_Data, ABadLevelFileStopsTheSceneBeforeAnyObjectExists) {
  testsupport::TempDir assets("assets");
  std::filesystem::create_directories(assets / "levels");
  std::ifstream in(content::Level_Content_File(Level_Mode::Offroad));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.replace(text.find("\"start\""), 7, "\"begin\"");
  std::ofstream(assets / "levels" / "offroad.json") << text;
  struct Assets {
    explicit Assets(const std::filesystem::path& dir) { setenv("BUSLINE_ASSETS_DIR", dir.c_str(), 1); }
    ~Assets() { unsetenv("BUSLINE_ASSETS_DIR"); }
  } chosen(assets.Path());

  for (Level_Mode mode : {Level_Mode::Offroad, Level_Mode::City}) {  // City's file is missing
    testing_support::TestWorld tw;
    content::RegisterGameScenes(tw->scenes());
    const std::size_t before = tw->Objects().size();
    try {
      tw->LoadImmediately(
          tw->scenes().IndexOf(mode == Level_Mode::City ? Scene_List::City : Scene_List::Offroad));
      ADD_FAILURE() << "the scene was built";
    } catch (const content::ContentError& e) {
      const std::string file =
          (assets / "levels" / (mode == Level_Mode::City ? "city.json" : "offroad.json")).string();
      EXPECT_EQ(e.File(), file);
      EXPECT_EQ(e.Field(), mode == Level_Mode::City ? "" : "levels[0].start") << e.what();
    }
    EXPECT_LE(tw->Objects().size(), before) << "nothing of the level scene exists";
  }
}

// The headlight button's pictures drive the selected bus's lamps: off, dipped (short), full (far), and
// off again when the dashboard is reset; an indicator's lamps blink while its button is on.
TEST_P(Level_World_Test, TheHeadlightButtonLightsTheBussLamps) {
  Level_Run run({.mode = GetParam(), .level = 0, .bus = 1});
  run.Frames(2);
  engine::GameObject& bus = run.Find("Player[1]");
  auto* lamps = bus.GetComponent<Bus_Lamps>();
  ASSERT_NE(lamps, nullptr);
  engine::GameObject* head = lamps->headLamps.TryGet();
  ASSERT_NE(head, nullptr);
  ASSERT_FALSE(lamps->beams.empty());
  const auto range = [&] { return lamps->beams.try_at(0)->range; };
  EXPECT_FALSE(head->ActiveSelf());
  const struct {
    Bus_Lamps::Beam beam;
    bool shown;
  } cycle[] = {{Bus_Lamps::Beam::Dipped, true}, {Bus_Lamps::Beam::Full, true}};
  // The dashboard's own handlers, as its buttons call them.
  const auto light = [&] {
    run.City() ? run.city().On_Lght_Button_Click() : run.offroad().On_Lght_Button_Click();
  };
  float dippedRange = 0;
  for (const auto& step : cycle) {
    light();
    run.Frames(1);
    EXPECT_EQ(lamps->Head_Beam(), step.beam);
    EXPECT_EQ(head->ActiveSelf(), step.shown);
    if (step.beam == Bus_Lamps::Beam::Dipped) dippedRange = range();
  }
  EXPECT_GT(range(), dippedRange);  // full beam reaches farther
  // The dashboard's reset puts the lamps out.
  run.City() ? run.city().Gear_Indicator() : run.offroad().Gear_Indicator();
  run.Frames(1);
  EXPECT_EQ(lamps->Head_Beam(), Bus_Lamps::Beam::Off);
  EXPECT_FALSE(head->ActiveSelf());

  engine::GameObject* left = lamps->leftLamps.TryGet();
  ASSERT_NE(left, nullptr);
  run.City() ? run.city().Left_Indicator_Click() : run.offroad().Left_Indicator_Click();
  int lit = 0, dark = 0;
  for (int f = 0; f < 60; ++f) {
    run.Frames(1);
    (left->ActiveSelf() ? lit : dark)++;
  }
  EXPECT_GT(lit, 10);
  EXPECT_GT(dark, 10);
}

// No street of the City ends in open ground: looking out from the rim along every street that reaches
// it, a wall stands within a block's depth.
TEST(Level_World_Edge, EveryStreetAtTheCitysRimEndsAtABuilding) {
  Level_Run run({.mode = Level_Mode::City, .level = 2});
  run.Frames(2);
  const content::Level_Content routes = content::Load_Level_Content(content::Level_Mode::City);
  const auto& nodes = routes.roads.nodes;
  float rim = 0;
  for (const Vec3& n : nodes) rim = std::max({rim, std::abs(n.x), std::abs(n.z)});
  int looked = 0;
  for (const auto& edge : routes.roads.edges) {
    for (int end = 0; end < 2; ++end) {
      const Vec3 at = nodes.at(static_cast<std::size_t>(edge[end]));
      const Vec3 from = nodes.at(static_cast<std::size_t>(edge[1 - end]));
      Vec3 out = at - from;
      out.y = 0;
      out = glm::normalize(out);
      // Only a street that runs straight out over the rim.
      if (std::abs(glm::dot(Vec3(at.x, 0, at.z), out)) < rim - 1) continue;
      ++looked;
      auto hit = engine::Physics::Of(run.w()).Raycast(at + Vec3(0, 2, 0), out, 60);
      while (hit && hit->collider->IsTrigger())
        hit = engine::Physics::Of(run.w()).Raycast(hit->point + out * 0.05f, out, 60);
      EXPECT_TRUE(hit.has_value()) << "open ground past the street end at " << at.x << ", " << at.z;
    }
  }
  EXPECT_GT(looked, 4);
}

TEST(Level_World_Movers, CameraPathWalkerAndSeatedSetMove) {
  testing_support::TestWorld tw;
  auto& camera = tw->CreateObject("Camera");
  auto& path = camera.AddComponent<engine::Path_Follower>();
  path.points = {{0, 5, 0}, {10, 5, 0}, {20, 5, 0}};
  path.targets = {{0, 0, 10}, {20, 0, 10}};
  path.duration = 2;
  auto& figure = tw->CreateObject("Figure");
  auto& walker = figure.AddComponent<Figure_Walker>();
  walker.waypoints = {{0, 0, 0}, {0, 0, 3}};
  walker.speed = 1.5f;
  walker.delay = 0.5;
  walker.hideAtEnd = true;
  auto& shape = tw->CreateObject("Shape", &figure);
  shape.AddComponent<engine::MeshRenderer>();
  auto& bus = tw->CreateObject("Bus");
  auto& seated = tw->CreateObject("Seated");
  seated.AddComponent<engine::Follow_Pose>().targets.emplace_back(&bus);

  tw.Frames(1);
  EXPECT_NEAR(camera.Position().x, 0, 0.5f);
  EXPECT_GT(glm::dot(camera.Forward(), Vec3(0, -0.5f, 1)), 0.5f);  // looks at its target
  tw.Seconds(1.0);
  EXPECT_NEAR(figure.Position().z, 0.75f, 0.1f);  // waited half a second, then walked
  EXPECT_TRUE(shape.GetComponent<engine::MeshRenderer>()->Enabled());
  tw.Seconds(2.5);
  EXPECT_NEAR(camera.Position().x, 20, 0.01f);  // holds the last shot
  EXPECT_TRUE(walker.Arrived());
  EXPECT_NEAR(figure.Position().z, 3, 0.01f);
  EXPECT_FALSE(shape.GetComponent<engine::MeshRenderer>()->Enabled());  // boarded

  bus.SetPosition({5, 0, 7});
  tw.Frames(1);
  EXPECT_NEAR(glm::length(seated.Position() - Vec3(5, 0, 7)), 0, 1e-4f);

  // Shown again, every mover starts over.
  camera.SetActive(false);
  camera.SetActive(true);
  figure.SetActive(false);
  figure.SetActive(true);
  EXPECT_NEAR(camera.Position().x, 0, 0.01f);
  tw.Frames(1);
  EXPECT_NEAR(figure.Position().z, 0, 0.01f);
  EXPECT_TRUE(shape.GetComponent<engine::MeshRenderer>()->Enabled());
}

}  // namespace
