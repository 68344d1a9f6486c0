// The level files of the two level scenes: the ten shipped routes are complete and consistent, and every
// fault of a file is refused with the file and the field named.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/level/Level_Content.h"
#include "support/TempDir.h"

using content::Level_Mode;
using content::Level_Route;
using content::Route_Tag;

namespace {

// Whether a ground point lies inside a volume's footprint.
bool Inside(const content::Route_Volume& v, engine::Vec2 p, float margin = 0) {
  const float yaw = glm::radians(v.yaw);
  const engine::Vec2 rel = p - engine::Vec2(v.center.x, v.center.z);
  const float across = rel.x * std::cos(yaw) - rel.y * std::sin(yaw);
  const float along = rel.x * std::sin(yaw) + rel.y * std::cos(yaw);
  return std::abs(across) <= v.size.x / 2 + margin && std::abs(along) <= v.size.z / 2 + margin;
}

float DistanceToPath(const std::vector<engine::Vec2>& path, engine::Vec2 p) {
  float best = 1e9f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 a = path[i - 1], ab = path[i] - a;
    const float u = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, glm::length(a + ab * u - p));
  }
  return best;
}

// Distance along the path of the point nearest to p.
float Along(const std::vector<engine::Vec2>& path, engine::Vec2 p) {
  float best = 1e9f, at = 0, walked = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 a = path[i - 1], ab = path[i] - a;
    const float length = glm::length(ab);
    const float u = std::clamp(glm::dot(p - a, ab) / std::max(length * length, 1e-6f), 0.0f, 1.0f);
    if (const float d = glm::length(a + ab * u - p); d < best) {
      best = d;
      at = walked + u * length;
    }
    walked += length;
  }
  return at;
}

struct Bend {
  float start;  // distance along the leg where the path starts to bend
  bool right;
};

// The turns of a lane path: runs of bending vertices that add up to more than 30 degrees.
std::vector<Bend> Bends(const std::vector<engine::Vec2>& path) {
  std::vector<Bend> bends;
  float walked = 0, runStart = 0, runTurn = 0;
  bool inRun = false;
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    walked += glm::length(path[i] - path[i - 1]);
    const engine::Vec2 a = glm::normalize(path[i] - path[i - 1]);
    const engine::Vec2 b = glm::normalize(path[i + 1] - path[i]);
    // Positive when the path swings to the right of its heading (y up, a heading of 0 faces +z).
    const float turn = std::atan2(b.x * a.y - b.y * a.x, glm::dot(a, b));
    if (std::abs(turn) > glm::radians(0.5f)) {
      if (!inRun) runStart = walked;
      inRun = true;
      runTurn += turn;
      continue;
    }
    if (inRun && std::abs(runTurn) > glm::radians(30.0f)) bends.push_back({runStart, runTurn > 0});
    inRun = false;
    runTurn = 0;
  }
  if (inRun && std::abs(runTurn) > glm::radians(30.0f)) bends.push_back({runStart, runTurn > 0});
  return bends;
}

bool IsHint(Route_Tag tag) {
  return tag == Route_Tag::Left || tag == Route_Tag::Right || tag == Route_Tag::Straight;
}

}  // namespace

class Shipped_Route : public ::testing::TestWithParam<std::tuple<Level_Mode, int>> {};

TEST_P(Shipped_Route, IsCompleteAndConsistent) {
  const auto [mode, level] = GetParam();
  const Level_Route data = content::Load_Level_Content(mode).levels.at(static_cast<std::size_t>(level));

  // The legs join at the middle stop, and each stop pose is the end of its leg with its volume on it.
  EXPECT_LT(glm::length(data.legs[0].back() - data.legs[1].front()), 0.05f);
  for (int i = 0; i < 2; ++i) {
    const auto& stop = data.stops[static_cast<std::size_t>(i)];
    const engine::Vec2 pose{stop.pose.position.x, stop.pose.position.z};
    EXPECT_LT(glm::length(pose - data.legs[static_cast<std::size_t>(i)].back()), 0.05f);
    EXPECT_TRUE(Inside(stop.volume, pose, 0.1f)) << content::Tag_Name(stop.volume.tag);
    EXPECT_GT(data.LegLength(i), 150.0f);
  }
  EXPECT_EQ(data.stops[0].volume.tag, Route_Tag::Mid);
  EXPECT_EQ(data.stops[1].volume.tag, Route_Tag::Finish);

  // Every volume sits on its own leg's lane, and a direction hint comes before every turn.
  int hints = 0;
  for (const auto& v : data.volumes) {
    const engine::Vec2 c{v.center.x, v.center.z};
    EXPECT_LT(DistanceToPath(data.legs[static_cast<std::size_t>(v.leg)], c), 3.5f)
        << content::Tag_Name(v.tag);
    if (IsHint(v.tag)) ++hints;
  }
  EXPECT_GE(hints, 4);

  // Every turn, the first one after the middle stop included, is announced by the hint nearest before
  // it, on the straight leading to it, and the hint names the turn's side.
  for (int leg = 0; leg < 2; ++leg) {
    const auto& path = data.legs[static_cast<std::size_t>(leg)];
    for (const Bend& bend : Bends(path)) {
      const content::Route_Volume* nearest = nullptr;
      float nearestAt = -1;
      for (const auto& v : data.volumes) {
        if (v.leg != leg || !IsHint(v.tag)) continue;
        const float at = Along(path, {v.center.x, v.center.z});
        if (at + v.size.z / 2 <= bend.start && at > nearestAt) {
          nearest = &v;
          nearestAt = at;
        }
      }
      ASSERT_NE(nearest, nullptr) << "leg " << leg << ": no hint before the turn at " << bend.start << " m";
      EXPECT_EQ(nearest->tag, bend.right ? Route_Tag::Right : Route_Tag::Left)
          << "leg " << leg << ", turn at " << bend.start;
      EXPECT_GT(nearestAt, bend.start - 60) << "leg " << leg << ": hint too far before the turn";
      EXPECT_GE(nearestAt, 9.0f) << "leg " << leg << ": a bus on the stop pose would stand in the hint";
    }
  }
  EXPECT_EQ(data.CountOf(Route_Tag::Guard_Room), 1);

  const bool city = mode == Level_Mode::City;
  const int checkpoints = data.CountOf(Route_Tag::Checkpoint);
  EXPECT_EQ(checkpoints > 0, city);
  for (int leg = 0; leg < 2 && city; ++leg) {
    const bool onLeg = std::any_of(data.volumes.begin(), data.volumes.end(), [leg](const auto& v) {
      return v.leg == leg && v.tag == Route_Tag::Checkpoint;
    });
    EXPECT_TRUE(onLeg) << "leg " << leg << " has no checkpoint";
  }
  const int cutScenes = data.CountOf(Route_Tag::L1P1) + data.CountOf(Route_Tag::L2P1) +
                        data.CountOf(Route_Tag::L3P1) + data.CountOf(Route_Tag::L4P1);
  EXPECT_EQ(cutScenes, city && level < 4 ? 1 : 0);
  for (const auto& v : data.volumes)
    if (content::Cut_Scene_Of(v.tag) >= 0) {
      EXPECT_EQ(content::Cut_Scene_Of(v.tag), level) << "level " << level << " starts its own cut-scene";
    }
  EXPECT_EQ(data.expectedCoins, 30 * checkpoints + 1100 - (city && level == 4 ? 50 : 0));
}

// The ring of a traffic loop on the ground plane, closed.
std::vector<engine::Vec2> Ring(const content::Traffic_Loop& loop) {
  std::vector<engine::Vec2> ring;
  for (const engine::Vec3& p : loop.waypoints) ring.push_back({p.x, p.z});
  ring.push_back(ring.front());
  return ring;
}

TEST_P(Shipped_Route, TrafficKeepsClearOfTheStopsTheStartAndItself) {
  const auto [mode, level] = GetParam();
  const content::Level_Content file = content::Load_Level_Content(mode);
  const Level_Route& data = file.levels.at(static_cast<std::size_t>(level));
  const bool city = mode == Level_Mode::City;
  int cars = 0;
  for (const auto& loop : data.traffic_loops) {
    cars += loop.cars;
    const std::vector<engine::Vec2> ring = Ring(loop);
    EXPECT_GE(loop.waypoints.size(), static_cast<std::size_t>(loop.cars))
        << "a waypoint for each car's start";
    for (const auto& stop : data.stops)
      for (const engine::Vec2& p : ring)
        EXPECT_FALSE(Inside(stop.volume, p, 4)) << "a car would drive through a stop";
    const engine::Vec2 start(data.start.position.x, data.start.position.z);
    EXPECT_GT(DistanceToPath(ring, start), city ? 20.0f : 6.0f) << "a car at the bus's start";
    // Each turn is gentle enough for a car to follow: no waypoint doubles back on the one before.
    for (std::size_t i = 2; i < ring.size(); ++i)
      EXPECT_GT(glm::dot(ring[i] - ring[i - 1], ring[i - 1] - ring[i - 2]), 0) << "waypoint " << i;
  }
  EXPECT_GE(cars, city ? 8 : 2);
  // Loops never come near each other: no two cars of a level ever meet.
  for (std::size_t a = 0; a < data.traffic_loops.size(); ++a)
    for (std::size_t b = a + 1; b < data.traffic_loops.size(); ++b) {
      const std::vector<engine::Vec2> ra = Ring(data.traffic_loops[a]), rb = Ring(data.traffic_loops[b]);
      float nearest = 1e9f;
      for (const engine::Vec2& p : ra) nearest = std::min(nearest, DistanceToPath(rb, p));
      EXPECT_GT(nearest, 4.0f) << "loops " << a << " and " << b;
    }
  // The route meets signals: posts whose stop line lies across the route's lane (in the City the bus's
  // lane beside the post; off-road the track's middle, beyond the cars' lane).
  const float postToLane = city ? 4.2f : 12.5f;
  int signals = 0;
  for (const auto& post : file.traffic_lights) {
    const float yaw = glm::radians(post.yaw);
    const engine::Vec2 right(std::cos(yaw), -std::sin(yaw));  // the post faces its traffic: the lane is here
    const engine::Vec2 line = engine::Vec2(post.position.x, post.position.z) + right * postToLane;
    if (DistanceToPath(data.legs[0], line) < 1.5f || DistanceToPath(data.legs[1], line) < 1.5f) ++signals;
  }
  EXPECT_GE(signals, 4);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Shipped_Route,
                         ::testing::Combine(::testing::Values(Level_Mode::City, Level_Mode::Offroad),
                                            ::testing::Range(0, 5)));

TEST(Level_Files, OffroadTrafficOfEveryLevelKeepsApart) {
  // The controller's one traffic group drives the loops of all five levels at once, and the levels'
  // tracks cross: loops of different levels must not meet either.
  std::vector<std::vector<engine::Vec2>> rings;
  int cars = 0;
  for (const Level_Route& data : content::Load_Level_Content(Level_Mode::Offroad).levels)
    for (const auto& loop : data.traffic_loops) {
      rings.push_back(Ring(loop));
      cars += loop.cars;
    }
  EXPECT_GE(cars, 12);
  for (std::size_t a = 0; a < rings.size(); ++a)
    for (std::size_t b = a + 1; b < rings.size(); ++b) {
      float nearest = 1e9f;
      for (const engine::Vec2& p : rings[a]) nearest = std::min(nearest, DistanceToPath(rings[b], p));
      EXPECT_GT(nearest, 4.0f) << "loops " << a << " and " << b;
    }
}

TEST(Level_Files, CityRoutesAllPassTheOneGuardPost) {
  // The two guard-post animators are the same in every level, so every City route runs through them.
  for (const Level_Route& data : content::Load_Level_Content(Level_Mode::City).levels) {
    for (const auto& v : data.volumes)
      if (v.tag == Route_Tag::Guard_Room) {
        EXPECT_LT(glm::length(engine::Vec2(v.center.x, v.center.z) - engine::Vec2(0, 40)), 0.1f);
      }
  }
}

// The shipped file of a mode as JSON, to spoil one field of.
nlohmann::json Shipped(Level_Mode mode) {
  std::ifstream in(content::Level_Content_File(mode));
  return nlohmann::json::parse(in, nullptr, true, true);
}

TEST(Level_Files, EveryFaultNamesTheFileAndTheField) {
  using nlohmann::json;
  struct Case {
    Level_Mode mode;
    std::string pointer;  // the field spoiled
    json value;           // what it becomes (null: removed)
    std::string field;    // the field the error must name
    std::string says;
  };
  const auto repeated = [](const json& item, int count) {
    return json(std::vector<json>(static_cast<std::size_t>(count), item));
  };
  const json volume = Shipped(Level_Mode::City)["levels"][0]["volumes"][0];
  const json point = json::array({0, 0, 0});
  const std::vector<Case> cases = {
      {Level_Mode::City, "/mode", "offroad", "mode", "not \"city\""},
      {Level_Mode::City, "/roads", nullptr, "roads", "is missing"},
      {Level_Mode::City, "/roads/edges/0/1", 99999, "roads.edges[0][1]", "is 99999, not 0 to"},
      {Level_Mode::City, "/roads/edges", json::array(), "roads", "holds no road"},
      {Level_Mode::City, "/levels/4", nullptr, "levels", "does not hold 5 levels"},
      {Level_Mode::City, "/levels/2/stops/1/pose/yaw", "x", "levels[2].stops[1].pose.yaw", "is not a number"},
      {Level_Mode::Offroad, "/levels/1/start", nullptr, "levels[1].start", "is missing"},
      {Level_Mode::City, "/levels/0/legs/0/path", json::array({json::array({0, 0})}),
       "levels[0].legs[0].path", "at least two points"},
      {Level_Mode::City, "/levels/0/legs/1/path/1", json::array({0, 1e9}), "levels[0].legs[1].path[1][1]",
       "out of range"},
      {Level_Mode::City, "/levels/0/legs/1/path/1", json::array({3, 5000}), "levels[0].legs[1].path[1]",
       "from the point before it"},
      {Level_Mode::City, "/levels/1/volumes/0/tag", "Banana", "levels[1].volumes[0].tag", "no route tag"},
      {Level_Mode::Offroad, "/levels/0/volumes/0/tag", "Checkpoint", "levels[0].volumes[0].tag",
       "offroad levels do not use"},
      {Level_Mode::City, "/levels/1/volumes/0/tag", "Finish", "levels[1].volumes[0].tag", "names a stop"},
      {Level_Mode::City, "/levels/3/volumes/0/size/0", 0, "levels[3].volumes[0].size", "empty"},
      {Level_Mode::City, "/levels/0/volumes/0/leg", 3, "levels[0].volumes[0].leg", "is 3, not 0 to 1"},
      {Level_Mode::City, "/levels/0/volumes/0/name", "a/b", "levels[0].volumes[0].name",
       "not an object name"},
      // Sizes a level never has: refused before anything is built from them.
      {Level_Mode::City, "/levels/0/volumes", repeated(volume, 2001), "levels[0].volumes",
       "holds 2001 entries, more than the 2000 allowed"},
      {Level_Mode::City, "/levels/1/legs/0/path", repeated(json::array({0, 0}), 10001),
       "levels[1].legs[0].path", "holds 10001 entries, more than the 10000 allowed"},
      {Level_Mode::City, "/roads/nodes", repeated(point, 20001), "roads.nodes", "holds 20001 entries"},
      {Level_Mode::City, "/roads/edges", repeated(json::array({0, 1}), 40001), "roads.edges",
       "holds 40001 entries"},
      {Level_Mode::City, "/levels/0/stops/0/volume/tag", "Finish", "levels[0].stops[0].volume",
       "must be tagged \"Mid\""},
      {Level_Mode::Offroad, "/levels/4/traffic_loops", json::array({{{"waypoints", json::array({point})}}}),
       "levels[4].traffic_loops[0].waypoints", "at least two waypoints"},
      {Level_Mode::Offroad, "/levels/4/traffic_loops",
       json::array({{{"waypoints", json::array({point, json::array({0, 0, 0.2})})}}}),
       "levels[4].traffic_loops[0].waypoints[1]", "on the waypoint before it"},
      {Level_Mode::City, "/levels/4/traffic_loops",
       json::array({{{"waypoints", json::array({point, json::array({9, 0, 0})})}, {"cars", 0}}}),
       "levels[4].traffic_loops[0].cars", "is 0, not 1 to 32"},
      {Level_Mode::City, "/traffic_lights", json::array({{{"position", json::array({0, 0})}, {"yaw", 0}}}),
       "traffic_lights[0].position", "is not [x, y, z]"},
  };
  for (const Case& c : cases) {
    json spoiled = Shipped(c.mode);
    const json::json_pointer at(c.pointer);
    if (c.value.is_null()) {
      json& parent = spoiled[at.parent_pointer()];
      if (parent.is_array())
        parent.erase(std::stoul(at.back()));
      else
        parent.erase(at.back());
    } else {
      spoiled[at] = c.value;
    }
    try {
      content::Parse_Level_Content(spoiled.dump(), c.mode, "spoiled.json");
      ADD_FAILURE() << c.pointer << ": accepted";
    } catch (const content::ContentError& e) {
      EXPECT_EQ(e.File(), "spoiled.json");
      EXPECT_EQ(e.Field(), c.field) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("spoiled.json"), std::string::npos) << e.what();
    }
  }
}

TEST(Level_Files, TheFileItselfMustBeThere) {
  testsupport::TempDir dir("level_files");
  const auto expectRefused = [](const std::filesystem::path& file, const std::string& says) {
    try {
      content::Load_Level_Content(file, Level_Mode::City);
      ADD_FAILURE() << file << ": accepted";
    } catch (const content::ContentError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_TRUE(e.Field().empty());
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  };
  const std::filesystem::path fifo = dir / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing blocks or runs on: a FIFO or a device is refused by what it is.
  expectRefused(dir / "city.json", "the file cannot be read: No such file");
  expectRefused(dir.Path(), "the file is not a regular file (it is a directory)");
  expectRefused(fifo, "the file is not a regular file (it is a FIFO)");
  expectRefused("/dev/zero", "the file is not a regular file (it is a character device)");
  std::ofstream(dir / "broken.json") << "// half a file\n{\"mode\": \"city\", ";
  expectRefused(dir / "broken.json", "not valid JSON");
}

TEST(Level_Files, TrafficLoopsAndLightsAreRead) {
  nlohmann::json file = Shipped(Level_Mode::City);
  file["traffic_lights"] = {{{"position", {80, 0, 80}}, {"yaw", 90}}};
  file["levels"][2]["traffic_loops"] = {
      {{"waypoints", {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}}}},
      {{"waypoints", {{0, 0, 0}, {0, 0, 9}}}, {"cars", 3}, {"move_speed", 6.5}}};
  const content::Level_Content read =
      content::Parse_Level_Content(file.dump(), Level_Mode::City, "city.json");
  ASSERT_EQ(read.traffic_lights.size(), 1u);
  EXPECT_EQ(read.traffic_lights[0].position, engine::Vec3(80, 0, 80));
  EXPECT_FLOAT_EQ(read.traffic_lights[0].yaw, 90);
  const auto& loops = read.levels[2].traffic_loops;
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].waypoints.size(), 3u);
  EXPECT_EQ(loops[0].cars, 1);  // defaults: one car at 10 units a second
  EXPECT_FLOAT_EQ(loops[0].moveSpeed, 10);
  EXPECT_EQ(loops[1].cars, 3);
  EXPECT_FLOAT_EQ(loops[1].moveSpeed, 6.5f);
}

TEST(Level_Files, RoadGraphsHoldTheStreetsAndTracks) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    const content::Road_Graph graph = content::Load_Level_Content(mode).roads;
    EXPECT_GT(graph.nodes.size(), 20u);
    EXPECT_GT(graph.edges.size(), 20u);
  }
}
