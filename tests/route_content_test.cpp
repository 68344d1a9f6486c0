// The route files of the ten levels and how bad route files are handled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/route/Route_Data.h"
#include "engine/Log.h"

using content::route::Route_Data;
using content::route::Route_Mode;

namespace {

// Whether a ground point lies inside a volume's footprint.
bool Inside(const content::route::Route_Volume& v, engine::Vec2 p, float margin = 0) {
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

}  // namespace

class Level_Route : public ::testing::TestWithParam<std::tuple<Route_Mode, int>> {};

TEST_P(Level_Route, IsCompleteAndConsistent) {
  const auto [mode, level] = GetParam();
  engine::Log::MarkHistory();
  const Route_Data data = content::route::Load_Route(mode, level);
  EXPECT_FALSE(engine::Log::HistoryContains("route")) << "the shipped file loads without complaint";

  // The legs join at the middle stop, and each stop pose is the end of its leg with its volume on it.
  EXPECT_LT(glm::length(data.legs[0].back() - data.legs[1].front()), 0.05f);
  for (int i = 0; i < 2; ++i) {
    const auto& stop = data.stops[static_cast<std::size_t>(i)];
    const engine::Vec2 pose{stop.pose.position.x, stop.pose.position.z};
    EXPECT_LT(glm::length(pose - data.legs[static_cast<std::size_t>(i)].back()), 0.05f);
    EXPECT_TRUE(Inside(stop.volume, pose, 0.1f)) << stop.tag;
    EXPECT_GT(data.LegLength(i), 150.0f);
  }
  EXPECT_EQ(data.stops[0].tag, "Mid");
  EXPECT_EQ(data.stops[1].tag, "Finish");

  // Every volume sits on its own leg's lane, and a direction hint comes before every turn.
  int hints = 0;
  for (const auto& v : data.volumes) {
    const engine::Vec2 c{v.center.x, v.center.z};
    EXPECT_LT(DistanceToPath(data.legs[static_cast<std::size_t>(v.leg)], c), 3.5f) << v.tag;
    if (v.tag == "Left" || v.tag == "Right" || v.tag == "Straight") ++hints;
  }
  EXPECT_GE(hints, 4);

  // Every turn, the first one after the middle stop included, is announced by the hint nearest before
  // it, on the straight leading to it, and the hint names the turn's side.
  for (int leg = 0; leg < 2; ++leg) {
    const auto& path = data.legs[static_cast<std::size_t>(leg)];
    for (const Bend& bend : Bends(path)) {
      const content::route::Route_Volume* nearest = nullptr;
      float nearestAt = -1;
      for (const auto& v : data.volumes) {
        if (v.leg != leg || (v.tag != "Left" && v.tag != "Right" && v.tag != "Straight")) continue;
        const float at = Along(path, {v.center.x, v.center.z});
        if (at + v.size.z / 2 <= bend.start && at > nearestAt) {
          nearest = &v;
          nearestAt = at;
        }
      }
      ASSERT_NE(nearest, nullptr) << "leg " << leg << ": no hint before the turn at " << bend.start << " m";
      EXPECT_EQ(nearest->tag, bend.right ? "Right" : "Left") << "leg " << leg << ", turn at " << bend.start;
      EXPECT_GT(nearestAt, bend.start - 60) << "leg " << leg << ": hint too far before the turn";
      EXPECT_GE(nearestAt, 9.0f) << "leg " << leg << ": a bus on the stop pose would stand in the hint";
    }
  }
  EXPECT_EQ(data.CountOf("Guard_Room"), 1);

  const bool city = mode == Route_Mode::City;
  const int checkpoints = data.CountOf("Checkpoint");
  EXPECT_EQ(checkpoints > 0, city);
  for (int leg = 0; leg < 2 && city; ++leg) {
    const bool onLeg = std::any_of(data.volumes.begin(), data.volumes.end(),
                                   [leg](const auto& v) { return v.leg == leg && v.tag == "Checkpoint"; });
    EXPECT_TRUE(onLeg) << "leg " << leg << " has no checkpoint";
  }
  const int cutScenes =
      data.CountOf("L1P1") + data.CountOf("L2P1") + data.CountOf("L3P1") + data.CountOf("L4P1");
  EXPECT_EQ(cutScenes, city && level < 4 ? 1 : 0);
  if (city && level < 4) {
    EXPECT_EQ(data.CountOf("L" + std::to_string(level + 1) + "P1"), 1);
  }
  EXPECT_EQ(data.expectedCoins, 30 * checkpoints + 1100 - (city && level == 4 ? 50 : 0));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Level_Route,
                         ::testing::Combine(::testing::Values(Route_Mode::City, Route_Mode::Offroad),
                                            ::testing::Range(0, 5)));

TEST(Route_Files, CityRoutesAllPassTheOneGuardPost) {
  // The two guard-post animators are the same in every level, so every City route runs through them.
  for (int level = 0; level < 5; ++level) {
    const Route_Data data = content::route::Load_Route(Route_Mode::City, level);
    for (const auto& v : data.volumes)
      if (v.tag == "Guard_Room") {
        EXPECT_LT(glm::length(engine::Vec2(v.center.x, v.center.z) - engine::Vec2(0, 40)), 0.1f);
      }
  }
}

// A JSON list of `count` copies of `item`.
std::string Repeated(const std::string& item, int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
  return out + "]";
}

TEST(Route_Files, BadFilesAreRefusedWithTheReason) {
  struct Case {
    std::string json;
    std::string reason;
  };
  const std::string legs = R"("legs":[{"path":[[0,0],[0,100]]},{"path":[[0,100],[0,200]]}])";
  const std::string stop =
      R"("pose":{"position":[0,0,100],"yaw":0},"volume":{"leg":0,"tag":"Mid","center":[0,2,95],"size":[9,5,10],"yaw":0})";
  const std::string stops = R"("stops":[{"tag":"Mid",)" + stop + R"(},{"tag":"Finish",)" + stop + "}]";
  const std::string head = R"({"mode":"city","level":2,"start":{"position":[0,0,0],"yaw":0},)";
  const Case cases[] = {
      {"{not json", "parse"},
      {R"({"mode":"offroad","level":2})", "not a city route"},
      {R"({"mode":"city","level":3})", "not the route of level 2"},
      {(head + stops + "}"), "has no \"legs\""},
      {(head + R"("legs":[{"path":[[0,0]]},{"path":[[0,0],[1,1]]}],)" + stops + "}"), "at least two points"},
      {(head + legs + R"(,"stops":[{"tag":"Finish",)" + stop + R"(},{"tag":"Mid",)" + stop + "}]}"),
       "must be tagged \"Mid\""},
      {(head + legs + "," + stops +
        R"(,"volumes":[{"leg":3,"tag":"Left","center":[0,0,0],"size":[1,1,1],"yaw":0}]})"),
       "not 0 or 1"},
      {(head + legs + "," + stops +
        R"(,"volumes":[{"leg":0,"tag":"Left","center":[0,0,0],"size":[0,1,1],"yaw":0}]})"),
       "empty size"},
      {(head + R"("legs":[{"path":[[0,0],[0,1e9]]},{"path":[[0,0],[1,1]]}],)" + stops + "}"), "out of range"},
      // Sizes a level never has: refused before anything is built from them.
      {(head + R"("legs":[{"path":)" + Repeated("[0,0]", 10001) + R"(},{"path":[[0,0],[1,1]]}],)" + stops +
        "}"),
       "leg 0 path holds 10001 entries, more than the 10000"},
      {(head + legs + "," + stops + R"(,"volumes":)" +
        Repeated(R"({"leg":0,"tag":"Left","center":[0,0,0],"size":[1,1,1],"yaw":0})", 2001) + "}"),
       "\"volumes\" holds 2001 entries, more than the 2000"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(content::route::Parse_Route(c.json, Route_Mode::City, 2, &error).has_value()) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
  }

  // A volume with a tag this mode does not use is left out; the rest of the file stands.
  std::string error;
  const std::string odd =
      head + legs + "," + stops +
      R"(,"volumes":[{"leg":0,"tag":"Checkpoint","center":[0,2,50],"size":[9,5,2],"yaw":0},)"
      R"({"leg":1,"tag":"Banana","center":[0,2,150],"size":[9,5,2],"yaw":0}]})";
  engine::Log::MarkHistory();
  const auto data = content::route::Parse_Route(odd, Route_Mode::City, 2, &error);
  ASSERT_TRUE(data.has_value()) << error;
  EXPECT_EQ(data->volumes.size(), 1u);
  EXPECT_TRUE(engine::Log::HistoryContains("\"Banana\""));
}

TEST(Route_Files, FallbackRouteIsPlayable) {
  const Route_Data data = content::route::Fallback_Route(Route_Mode::City, 4);
  EXPECT_EQ(data.stops[0].tag, "Mid");
  EXPECT_EQ(data.stops[1].tag, "Finish");
  EXPECT_FLOAT_EQ(data.StopDistances()[1], 400.0f);
  EXPECT_EQ(data.expectedCoins, 1050);
  const auto joined = data.JoinedPath();
  EXPECT_EQ(joined.size(), 3u);
}

TEST(Route_Files, RoadGraphsLoad) {
  for (auto mode : {Route_Mode::City, Route_Mode::Offroad}) {
    const auto graph = content::route::Load_Road_Graph(mode);
    EXPECT_GT(graph.nodes.size(), 20u);
    EXPECT_GT(graph.edges.size(), 20u);
  }
  std::string error;
  EXPECT_FALSE(content::route::Parse_Road_Graph(R"({"nodes":[[0,0,0]],"edges":[[0,1]]})", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos);
  // A road graph far beyond any map (a million nodes once took gigabytes to build) is refused.
  EXPECT_FALSE(content::route::Parse_Road_Graph(
      R"({"nodes":)" + Repeated("[0,0,0]", 20001) + R"(,"edges":[[0,1]]})", &error));
  EXPECT_NE(error.find("\"nodes\" holds 20001 entries, more than the 20000"), std::string::npos) << error;
  EXPECT_FALSE(content::route::Parse_Road_Graph(
      R"({"nodes":[[0,0,0],[1,0,0]],"edges":)" + Repeated("[0,1]", 40001) + "}", &error));
  EXPECT_NE(error.find("\"edges\" holds 40001 entries"), std::string::npos) << error;
}
