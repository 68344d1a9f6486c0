/*
 * Turns a mode's JSON level file into a checked Level_Content: a road graph, optional traffic
 * lights and a fixed number of routes. The Load functions go from mode to path to text, and
 * Parse_Level_Content does the work through a Reader whose small checks build up into volumes,
 * loops and whole routes. The first fault throws a ContentError naming the file and field, so a
 * caller gets complete content or none. The tag and mode functions supply the rules the Reader
 * applies, and the Level_Route methods measure a route's legs and count its volumes.
 */
#include "content/level/Level_Content.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/Assets_Dir.h"
#include "content/ContentError.h"
#include "content/Content_File.h"

namespace content {
namespace {

using nlohmann::json;

// The most a level file may hold. A file past them is refused whole: the game's own files stay far
// below, so a larger one is broken or not ours, and building from it would only cost memory and time
// (a million road nodes once took gigabytes to build).
constexpr std::size_t kMaxRoadNodes = 20000;  // nodes of a mode's road graph
constexpr std::size_t kMaxRoadEdges = 40000;
constexpr std::size_t kMaxPathPoints = 10000;  // points of one leg's lane path
constexpr std::size_t kMaxVolumes = 2000;      // tagged volumes of one level
constexpr std::size_t kMaxTrafficLoops = 64;   // per level
constexpr std::size_t kMaxWaypoints = 1024;    // per loop
constexpr int kMaxCarsPerLoop = 32;
constexpr std::size_t kMaxTrafficLights = 1024;
constexpr float kMaxCoordinate = 1e6f;  // metres from the origin
constexpr float kMaxPathJump = 2000;    // metres between two lane points
constexpr float kMaxCarSpeed = 60;      // world units per second

// The order must match the enumerators of Route_Tag: Tag_Name uses the tag's value as an index
// here, and Tag_Named casts an index back to a tag.
constexpr std::string_view kTagNames[] = {"Mid",  "Finish", "Checkpoint", "Guard_Room", "L1P1",    "L2P1",
                                          "L3P1", "L4P1",   "Left",       "Right",      "Straight"};

// Walks the JSON of one file; every fault throws ContentError with the file and the field's path.
class Reader {
 public:
  explicit Reader(std::string_view file) : file_(file) {}

  // It does not return, so the code after a failed check may rely on the check having held;
  // Member, for one, goes on to dereference its iterator.
  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw ContentError(file_, field, why);
  }

  // An empty path stands for the root: key "mode" gives "mode", while path "levels[2]" with key
  // "start" gives "levels[2].start".
  static std::string Field(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
  }
  static std::string Entry(const std::string& path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

  // The result is a reference into the parsed document, so the root has to outlive it.
  const json& Member(const json& object, const std::string& path, std::string_view key) const {
    if (!object.is_object()) Fail(path, "is not an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(Field(path, key), "is missing");
    return *it;
  }
  // Returns null for an absent key, which leaves the default in place. A key present with the
  // value null is still returned and then fails its type check. Callers have already used Member
  // on the same value, so it is known to be an object.
  const json* Optional(const json& object, std::string_view key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // The length is checked before any entry is read, so an oversized list costs no further work. A
  // list of exactly `most` entries is accepted.
  const json& List(const json& value, const std::string& path, std::size_t most) const {
    if (!value.is_array()) Fail(path, "is not a list");
    if (value.size() > most)
      Fail(path, fmt::format("holds {} entries, more than the {} allowed", value.size(), most));
    return value;
  }

  float Number(const json& value, const std::string& path, float limit = kMaxCoordinate) const {
    if (!value.is_number()) Fail(path, "is not a number");
    const double v = value.get<double>();
    // A NaN compares false with everything and would slip past the limit test, hence isfinite. The
    // check is made on the double, before the value is narrowed to float.
    if (!std::isfinite(v) || std::abs(v) > limit)
      Fail(path, fmt::format("is out of range (-{0} to {0})", limit));
    return static_cast<float>(v);
  }

  // Both ends of the range are allowed. A value written as 3.0 is refused, because the parser
  // stores it as a floating-point number.
  int Whole(const json& value, const std::string& path, int low, int high) const {
    if (!value.is_number_integer()) Fail(path, "is not a whole number");
    // Read in 64 bits so that a large value such as 4294967296 meets the range check as it is,
    // instead of being cut down to an int first.
    const auto v = value.get<long long>();
    if (v < low || v > high) Fail(path, fmt::format("is {}, not {} to {}", v, low, high));
    return static_cast<int>(v);
  }

  std::string Text(const json& value, const std::string& path) const {
    if (!value.is_string()) Fail(path, "is not text");
    return value.get<std::string>();
  }

  engine::Vec3 Vector(const json& value, const std::string& path) const {
    if (!value.is_array() || value.size() != 3) Fail(path, "is not [x, y, z]");
    return {Number(value[0], Entry(path, 0)), Number(value[1], Entry(path, 1)),
            Number(value[2], Entry(path, 2))};
  }

  Level_Pose Pose(const json& value, const std::string& path) const {
    return {Vector(Member(value, path, "position"), Field(path, "position")),
            Number(Member(value, path, "yaw"), Field(path, "yaw"))};
  }

  // Tells two faults apart: a word that is no tag at all, and a real tag the mode does not use,
  // such as "Checkpoint" in an offroad file.
  Route_Tag Tag(const json& value, const std::string& path, Level_Mode mode) const {
    const std::string text = Text(value, path);
    const std::optional<Route_Tag> tag = Tag_Named(text);
    if (!tag) Fail(path, fmt::format("is \"{}\", which is no route tag", text));
    if (!Mode_Uses(mode, *tag))
      Fail(path, fmt::format("is \"{}\", which {} levels do not use", text, Mode_Name(mode)));
    return *tag;
  }

  Route_Volume Volume(const json& value, const std::string& path, Level_Mode mode) const {
    Route_Volume v;
    // The leg is 0 or 1 because a route has exactly two legs.
    v.leg = Whole(Member(value, path, "leg"), Field(path, "leg"), 0, 1);
    v.tag = Tag(Member(value, path, "tag"), Field(path, "tag"), mode);
    v.center = Vector(Member(value, path, "center"), Field(path, "center"));
    v.size = Vector(Member(value, path, "size"), Field(path, "size"));
    if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0)
      Fail(Field(path, "size"), "is empty (a side of 0 or less)");
    v.yaw = Number(Member(value, path, "yaw"), Field(path, "yaw"));
    // The name may be left out, but one that is given must not be empty or contain a slash.
    if (const json* name = Optional(value, "name")) {
      v.name = Text(*name, Field(path, "name"));
      if (v.name.empty() || v.name.find('/') != std::string::npos)
        Fail(Field(path, "name"), "is not an object name (empty, or with a '/')");
    }
    return v;
  }

  std::vector<engine::Vec2> Path(const json& value, const std::string& path) const {
    const json& points = List(value, path, kMaxPathPoints);
    if (points.size() < 2) Fail(path, "needs at least two points");
    std::vector<engine::Vec2> out;
    // List has already capped the count, so the file cannot make this reserve more than
    // kMaxPathPoints.
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::string here = Entry(path, i);
      if (!points[i].is_array() || points[i].size() != 2) Fail(here, "is not [x, z]");
      out.emplace_back(Number(points[i][0], Entry(here, 0)), Number(points[i][1], Entry(here, 1)));
      // Each pass adds exactly one point, so out[i - 1] is the previous one. A step from (0, 0) to
      // (0, 2500) is refused, while one of 2000 m still passes.
      if (i > 0 && glm::length(out[i] - out[i - 1]) > kMaxPathJump)
        Fail(here, fmt::format("is {:.0f} m from the point before it (at most {:.0f})",
                               glm::length(out[i] - out[i - 1]), kMaxPathJump));
    }
    return out;
  }

  Traffic_Loop Loop(const json& value, const std::string& path) const {
    Traffic_Loop loop;
    const std::string where = Field(path, "waypoints");
    const json& points = List(Member(value, path, "waypoints"), where, kMaxWaypoints);
    if (points.size() < 2) Fail(where, "needs at least two waypoints");
    for (std::size_t i = 0; i < points.size(); ++i) {
      loop.waypoints.push_back(Vector(points[i], Entry(where, i)));
      // Waypoints 0.4 m apart are refused and 0.5 m is accepted. Path has no such lower bound,
      // only the upper one.
      if (i > 0 && glm::length(loop.waypoints[i] - loop.waypoints[i - 1]) < 0.5f)
        Fail(Entry(where, i), "is on the waypoint before it (less than 0.5 m apart)");
    }
    if (const json* cars = Optional(value, "cars"))
      loop.cars = Whole(*cars, Field(path, "cars"), 1, kMaxCarsPerLoop);
    if (const json* speed = Optional(value, "move_speed")) {
      // Number accepts -60 to 60 here, so the next check is needed to leave only speeds above 0
      // and up to 60.
      loop.moveSpeed = Number(*speed, Field(path, "move_speed"), kMaxCarSpeed);
      if (loop.moveSpeed <= 0) Fail(Field(path, "move_speed"), "is not above 0");
    }
    return loop;
  }

  Road_Graph Roads(const json& value, const std::string& path) const {
    Road_Graph graph;
    const std::string nodesAt = Field(path, "nodes"), edgesAt = Field(path, "edges");
    const json& nodes = List(Member(value, path, "nodes"), nodesAt, kMaxRoadNodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) graph.nodes.push_back(Vector(nodes[i], Entry(nodesAt, i)));
    const json& edges = List(Member(value, path, "edges"), edgesAt, kMaxRoadEdges);
    if (graph.nodes.size() < 2 || edges.empty()) Fail(path, "holds no road (two nodes and an edge at least)");
    // The highest index an edge may name, taken once the nodes are read. With three nodes it is 2,
    // so an edge [0, 3] is refused and a parsed edge cannot point outside the node list.
    const int last = static_cast<int>(graph.nodes.size()) - 1;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const std::string here = Entry(edgesAt, i);
      if (!edges[i].is_array() || edges[i].size() != 2) Fail(here, "is not [from, to]");
      graph.edges.push_back(
          {Whole(edges[i][0], Entry(here, 0), 0, last), Whole(edges[i][1], Entry(here, 1), 0, last)});
    }
    return graph;
  }

  Level_Route Route(const json& value, const std::string& path, Level_Mode mode) const {
    Level_Route route;
    route.start = Pose(Member(value, path, "start"), Field(path, "start"));
    const std::string legsAt = Field(path, "legs");
    const json& legs = List(Member(value, path, "legs"), legsAt, 2);
    // List has refused more than two legs by now; this catches fewer, so the loop below can index
    // both.
    if (legs.size() != 2) Fail(legsAt, "does not hold exactly two legs");
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string leg = Entry(legsAt, i);
      route.legs[i] = Path(Member(legs[i], leg, "path"), Field(leg, "path"));
    }
    const std::string stopsAt = Field(path, "stops");
    const json& stops = List(Member(value, path, "stops"), stopsAt, 2);
    if (stops.size() != 2) Fail(stopsAt, "does not hold the middle and the end stop");
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string stop = Entry(stopsAt, i);
      // The order of the stops is part of the format: the first must be "Mid" on leg 0 and the
      // second "Finish" on leg 1.
      const Route_Tag wanted = i == 0 ? Route_Tag::Mid : Route_Tag::Finish;
      Route_Stop& s = route.stops[i];
      s.pose = Pose(Member(stops[i], stop, "pose"), Field(stop, "pose"));
      s.volume = Volume(Member(stops[i], stop, "volume"), Field(stop, "volume"), mode);
      if (s.volume.tag != wanted || s.volume.leg != static_cast<int>(i))
        Fail(Field(stop, "volume"), fmt::format("must be tagged \"{}\" on leg {}", Tag_Name(wanted), i));
    }
    if (const json* volumes = Optional(value, "volumes")) {
      const std::string at = Field(path, "volumes");
      const json& list = List(*volumes, at, kMaxVolumes);
      for (std::size_t i = 0; i < list.size(); ++i) {
        Route_Volume v = Volume(list[i], Entry(at, i), mode);
        // Keeps the two stop tags out of the general list, so a route has one Mid and one Finish
        // volume, both held in its stops.
        if (v.tag == Route_Tag::Mid || v.tag == Route_Tag::Finish)
          Fail(Field(Entry(at, i), "tag"), "names a stop: the stops' volumes belong under \"stops\"");
        route.volumes.push_back(std::move(v));
      }
    }
    if (const json* loops = Optional(value, "traffic_loops")) {
      const std::string at = Field(path, "traffic_loops");
      const json& list = List(*loops, at, kMaxTrafficLoops);
      for (std::size_t i = 0; i < list.size(); ++i)
        route.traffic_loops.push_back(Loop(list[i], Entry(at, i)));
    }
    // When the count is missing, expectedCoins keeps the default set in Level_Route.
    if (const json* coins = Optional(value, "expected_coins"))
      route.expectedCoins = Whole(*coins, Field(path, "expected_coins"), 0, 1000000);
    return route;
  }

 private:
  std::string file_;
};

}  // namespace

std::string_view Tag_Name(Route_Tag tag) {
  return kTagNames[static_cast<std::size_t>(tag)];
}

// The match is exact, including case: "Mid" is found and "mid" gives nullopt.
std::optional<Route_Tag> Tag_Named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kTagNames); ++i)
    if (kTagNames[i] == name) return static_cast<Route_Tag>(i);
  return std::nullopt;
}

bool Mode_Uses(Level_Mode mode, Route_Tag tag) {
  // Checkpoints and the four cut-scene tags belong to city levels; the other tags pass in both
  // modes.
  const bool cityOnly = tag == Route_Tag::Checkpoint || Cut_Scene_Of(tag) >= 0;
  return mode == Level_Mode::City || !cityOnly;
}

// Gives the cut scenes the indices 0 to 3. Mode_Uses treats any result of 0 or more as a cut-scene
// tag, so the -1 for the rest has to stay negative.
int Cut_Scene_Of(Route_Tag tag) {
  switch (tag) {
    case Route_Tag::L1P1:
      return 0;
    case Route_Tag::L2P1:
      return 1;
    case Route_Tag::L3P1:
      return 2;
    case Route_Tag::L4P1:
      return 3;
    default:
      return -1;
  }
}

// These words serve as the file's base name and as the value its "mode" field must hold, so
// changing one means renaming the file and editing its content.
std::string_view Mode_Name(Level_Mode mode) {
  return mode == Level_Mode::City ? "city" : "offroad";
}

engine::Quat Level_Pose::Rotation() const {
  // Yaw is stored in degrees and glm expects radians. A yaw of 90 turns +Z to +X.
  return glm::angleAxis(glm::radians(yaw), engine::Vec3(0, 1, 0));
}

float Level_Route::LegLength(int leg) const {
  // at() throws std::out_of_range for a leg other than 0 or 1; a negative number becomes a huge
  // index and is caught too.
  const auto& path = legs.at(static_cast<std::size_t>(leg));
  float length = 0;
  // Points (0, 0), (3, 4) and (3, 10) add up to 5 + 6 = 11. A path with fewer than two points has
  // length 0.
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
  return length;
}

std::vector<engine::Vec2> Level_Route::JoinedPath() const {
  std::vector<engine::Vec2> joined = legs[0];
  for (const engine::Vec2& p : legs[1])
    if (joined.empty() || glm::length(p - joined.back()) > 1e-3f) joined.push_back(p);
  return joined;
}

std::vector<float> Level_Route::StopDistances() const {
  // The second leg begins where the first ends (the middle stop pose), so lengths simply add up.
  return {LegLength(0), LegLength(0) + LegLength(1)};
}

int Level_Route::CountOf(Route_Tag tag) const {
  int n = 0;
  // Looks at `volumes` alone. In a parsed route the Mid and Finish volumes are kept in the stops,
  // so asking for either gives 0.
  for (const Route_Volume& v : volumes) n += v.tag == tag ? 1 : 0;
  return n;
}

std::filesystem::path Level_Content_File(Level_Mode mode) {
  return Assets_Dir() / "levels" / fmt::format("{}.json", Mode_Name(mode));
}

Level_Content Load_Level_Content(Level_Mode mode) {
  return Load_Level_Content(Level_Content_File(mode), mode);
}

Level_Content Load_Level_Content(const std::filesystem::path& file, Level_Mode mode) {
  // The path is passed along as text too, so that faults can name the file.
  return Parse_Level_Content(Read_Content_File(file), mode, file.string());
}

Level_Content Parse_Level_Content(std::string_view text, Level_Mode mode, std::string_view file) {
  const Reader reader(file);
  json root;
  try {
    // The arguments ask for no callback, for exceptions on bad syntax, and for comments in the
    // file to be skipped.
    root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    // Rethrown as a ContentError so that bad syntax and bad fields reach the caller as one type.
    // The field is empty because no field has been reached yet.
    throw ContentError(std::string(file), "", fmt::format("is not valid JSON ({})", e.what()));
  }
  Level_Content content;
  content.mode = mode;
  // The mode is checked before the rest, so a file for the other mode is reported as that and not
  // as a stray tag fault further in. Member also proves here that the root is an object, which the
  // Optional call below needs.
  const std::string fileMode = reader.Text(reader.Member(root, "", "mode"), "mode");
  if (fileMode != Mode_Name(mode))
    reader.Fail("mode", fmt::format("is \"{}\", not \"{}\"", fileMode, Mode_Name(mode)));
  content.roads = reader.Roads(reader.Member(root, "", "roads"), "roads");
  if (const json* lights = reader.Optional(root, "traffic_lights")) {
    const json& list = reader.List(*lights, "traffic_lights", kMaxTrafficLights);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = Reader::Entry("traffic_lights", i);
      content.traffic_lights.push_back(
          {reader.Vector(reader.Member(list[i], at, "position"), Reader::Field(at, "position")),
           reader.Number(reader.Member(list[i], at, "yaw"), Reader::Field(at, "yaw"))});
    }
  }
  const json& levels = reader.List(reader.Member(root, "", "levels"), "levels", kLevelCount);
  // Having exactly kLevelCount entries is what makes the indexing in the loop below valid.
  if (levels.size() != kLevelCount)
    reader.Fail("levels", fmt::format("does not hold {} levels", kLevelCount));
  for (std::size_t i = 0; i < kLevelCount; ++i)
    content.levels[i] = reader.Route(levels[i], Reader::Entry("levels", i), mode);
  return content;
}

}  // namespace content
