#include "content/route/Route_Data.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/Assets_Dir.h"
#include "engine/FileRead.h"
#include "engine/Log.h"

namespace content::route {

namespace {

using nlohmann::json;

// Thrown inside the parser only; Parse_Route turns it into the error text.
struct Bad_Route : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The range is checked while the value is still a double, before it is narrowed. Exactly 1e6 or
// -1e6 still passes. The name in `what` goes into the error text, so callers pass something a
// reader can find in the file.
float Number(const json& j, std::string_view what) {
  if (!j.is_number()) throw Bad_Route(fmt::format("{} is not a number", what));
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::abs(v) > 1e6) throw Bad_Route(fmt::format("{} is out of range", what));
  return static_cast<float>(v);
}

// Returns a reference into j, so j must outlive its use. Testing for an object first lets a list
// or a number in the wrong place give the same readable error as a missing key.
const json& Member(const json& j, const char* key, std::string_view where) {
  if (!j.is_object() || !j.contains(key)) throw Bad_Route(fmt::format("{} has no \"{}\"", where, key));
  return j.at(key);
}

engine::Vec3 Vec3Of(const json& j, std::string_view what) {
  if (!j.is_array() || j.size() != 3) throw Bad_Route(fmt::format("{} is not [x, y, z]", what));
  return {Number(j[0], what), Number(j[1], what), Number(j[2], what)};
}

// The yaw is in degrees; Rotation converts it.
Route_Pose PoseOf(const json& j, std::string_view what) {
  Route_Pose pose;
  pose.position = Vec3Of(Member(j, "position", what), what);
  pose.yaw = Number(Member(j, "yaw", what), what);
  return pose;
}

Route_Volume VolumeOf(const json& j, std::string_view what) {
  Route_Volume v;
  // The leg is compared as a number before the cast, so 0.5 is refused instead of being cut down
  // to 0.
  const float leg = Number(Member(j, "leg", what), what);
  if (leg != 0 && leg != 1) throw Bad_Route(fmt::format("{} names leg {}, not 0 or 1", what, leg));
  v.leg = static_cast<int>(leg);
  const json& tag = Member(j, "tag", what);
  if (!tag.is_string()) throw Bad_Route(fmt::format("{} has a tag that is not text", what));
  // Any text is accepted as a tag here; Parse_Route decides whether it fits.
  v.tag = tag.get<std::string>();
  v.center = Vec3Of(Member(j, "center", what), what);
  v.size = Vec3Of(Member(j, "size", what), what);
  if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0)
    throw Bad_Route(fmt::format("{} has an empty size", what));
  v.yaw = Number(Member(j, "yaw", what), what);
  // The name is optional: one that is missing or not text leaves v.name empty and is no error.
  if (j.contains("name") && j.at("name").is_string()) v.name = j.at("name").get<std::string>();
  return v;
}

// A list read from a file holds at most `cap` entries: a huge file must not build a huge level.
void CheckCount(const json& list, std::size_t cap, std::string_view what) {
  if (list.is_array() && list.size() > cap)
    throw Bad_Route(
        fmt::format("{} holds {} entries, more than the {} a level may have", what, list.size(), cap));
}

// Points are ground positions [x, z] without a height. Two are the least that make a segment, and
// the cap is checked before any point is converted.
std::vector<engine::Vec2> PathOf(const json& j, std::string_view what) {
  if (!j.is_array() || j.size() < 2) throw Bad_Route(fmt::format("{} needs at least two points", what));
  CheckCount(j, kMaxPathPoints, what);
  std::vector<engine::Vec2> path;
  for (const json& p : j) {
    if (!p.is_array() || p.size() != 2)
      throw Bad_Route(fmt::format("{} holds a point that is not [x, z]", what));
    path.emplace_back(Number(p[0], what), Number(p[1], what));
  }
  // Two coordinates can each be in range and still lie too far apart: [0, 0] followed by [0, 2500]
  // is refused, while a step of exactly 2000 passes. Repeated points are allowed.
  for (std::size_t i = 1; i < path.size(); ++i)
    if (glm::length(path[i] - path[i - 1]) > 2000.0f)
      throw Bad_Route(fmt::format("{} jumps {:.0f} m between points {} and {}", what,
                                  glm::length(path[i] - path[i - 1]), i - 1, i));
  return path;
}

// The file's text, or why it cannot be had (a directory, a FIFO, a file too large).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  // The error is written only when there is no text, so a caller may read it only after an empty
  // result.
  engine::FileText file = engine::ReadRegularFile(path, kMaxRouteFileBytes);
  if (!file.text) error = "the file " + file.error;
  return std::move(file.text);
}

}  // namespace

engine::Quat Route_Pose::Rotation() const {
  return glm::angleAxis(glm::radians(yaw), engine::Vec3(0, 1, 0));
}

// Sums the straight pieces between neighbouring points. A leg number the route does not hold makes
// at() throw, and a path with fewer than two points gives 0.
float Route_Data::LegLength(int leg) const {
  const auto& path = legs.at(static_cast<std::size_t>(leg));
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
  return length;
}

// Drops a point of the second leg that lies within a millimetre of the last one kept, so the
// shared middle point appears once: {0, 0}, {0, 200} and {0, 200}, {0, 400} join to three points.
// The first leg is copied as it is.
std::vector<engine::Vec2> Route_Data::JoinedPath() const {
  std::vector<engine::Vec2> joined = legs[0];
  for (const engine::Vec2& p : legs[1])
    if (joined.empty() || glm::length(p - joined.back()) > 1e-3f) joined.push_back(p);
  return joined;
}

// Both distances are measured from the start of the first leg, so the fallback route gives 200 and
// 400.
std::vector<float> Route_Data::StopDistances() const {
  // The second leg begins where the first ends (the middle stop pose), so lengths simply add up.
  return {LegLength(0), LegLength(0) + LegLength(1)};
}

// Looks through the extra volumes only; the two stops' volumes are kept in stops and are not
// counted.
int Route_Data::CountOf(std::string_view tag) const {
  int n = 0;
  for (const Route_Volume& v : volumes) n += v.tag == tag ? 1 : 0;
  return n;
}

// These words are part of the file format: they form the file names and must equal the "mode"
// value inside a route file.
std::string_view Mode_Name(Route_Mode mode) {
  return mode == Route_Mode::City ? "city" : "offroad";
}

std::filesystem::path Routes_Dir() {
  return content::Assets_Dir() / "routes";
}

// "Mid" and "Finish" are absent because they belong to the stops, so an extra volume carrying one
// is left out. The match is exact, including upper and lower case.
bool Is_Route_Tag(Route_Mode mode, std::string_view tag) {
  static constexpr std::string_view kBoth[] = {"Guard_Room", "Left", "Right", "Straight"};
  static constexpr std::string_view kCity[] = {"Checkpoint", "L1P1", "L2P1", "L3P1", "L4P1"};
  for (auto t : kBoth)
    if (t == tag) return true;
  if (mode == Route_Mode::City)
    for (auto t : kCity)
      if (t == tag) return true;
  return false;
}

// Gives a whole route or nothing, never a half-filled one. The error pointer may be null when the
// caller does not want the reason.
std::optional<Route_Data> Parse_Route(std::string_view text, Route_Mode mode, int level, std::string* error) {
  try {
    // The last two arguments make the parser throw on bad syntax and skip comments in the file.
    const json j = json::parse(text, nullptr, true, true);
    Route_Data data;
    data.mode = mode;
    data.level = level;
    // The file must name the mode and level it was asked for, so a file copied under another name
    // is refused.
    const json& fileMode = Member(j, "mode", "the file");
    if (!fileMode.is_string() || fileMode.get<std::string>() != Mode_Name(mode))
      throw Bad_Route(fmt::format("the file is not a {} route", Mode_Name(mode)));
    if (Number(Member(j, "level", "the file"), "level") != static_cast<float>(level))
      throw Bad_Route(fmt::format("the file is not the route of level {}", level));
    data.start = PoseOf(Member(j, "start", "the file"), "start");

    const json& legs = Member(j, "legs", "the file");
    if (!legs.is_array() || legs.size() != 2) throw Bad_Route("\"legs\" must hold exactly two legs");
    for (std::size_t i = 0; i < 2; ++i)
      data.legs[i] = PathOf(Member(legs[i], "path", fmt::format("leg {}", i)), fmt::format("leg {} path", i));

    const json& stops = Member(j, "stops", "the file");
    if (!stops.is_array() || stops.size() != 2)
      throw Bad_Route("\"stops\" must hold the middle and the end stop");
    static constexpr const char* kStopTags[] = {"Mid", "Finish"};
    // The order is fixed: the middle stop comes first, the end stop second.
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string what = fmt::format("stop {}", i);
      Route_Stop& stop = data.stops[i];
      // A tag that is not text becomes empty and so fails the comparison below with the same
      // message as a wrong tag.
      stop.tag = Member(stops[i], "tag", what).is_string() ? stops[i].at("tag").get<std::string>() : "";
      if (stop.tag != kStopTags[i])
        throw Bad_Route(fmt::format("{} must be tagged \"{}\"", what, kStopTags[i]));
      stop.pose = PoseOf(Member(stops[i], "pose", what), what);
      stop.volume = VolumeOf(Member(stops[i], "volume", what), what + " volume");
      // The stop's tag replaces the volume's own, which VolumeOf still requires to be present.
      stop.volume.tag = stop.tag;
    }

    if (j.contains("volumes")) {
      const json& volumes = j.at("volumes");
      if (!volumes.is_array()) throw Bad_Route("\"volumes\" is not a list");
      CheckCount(volumes, kMaxVolumes, "\"volumes\"");
      for (std::size_t i = 0; i < volumes.size(); ++i) {
        // A malformed volume still throws and refuses the whole file; only a well-formed one with
        // an unsuitable tag is skipped.
        Route_Volume v = VolumeOf(volumes[i], fmt::format("volume {}", i));
        if (!Is_Route_Tag(mode, v.tag)) {
          // One odd volume does not spoil the level: it is left out.
          engine::Log::Errorf(
              "route {} {}: volume {} has the tag \"{}\", which this mode does not use; left out",
              Mode_Name(mode), level, i, v.tag);
          continue;
        }
        data.volumes.push_back(std::move(v));
      }
    }
    // Optional too: a missing count, or one such as 100.5, leaves the default in place.
    if (j.contains("expected_coins") && j.at("expected_coins").is_number_integer())
      data.expectedCoins = j.at("expected_coins").get<int>();
    return data;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  } catch (const Bad_Route& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

Route_Data Fallback_Route(Route_Mode mode, int level) {
  // A straight road north: 200 m to the middle stop, 200 m more to the end stop.
  Route_Data data;
  data.mode = mode;
  data.level = level;
  data.legs[0] = {{0, 0}, {0, 200}};
  data.legs[1] = {{0, 200}, {0, 400}};
  const char* tags[] = {"Mid", "Finish"};
  for (int i = 0; i < 2; ++i) {
    Route_Stop& stop = data.stops[static_cast<std::size_t>(i)];
    stop.tag = tags[i];
    stop.pose.position = {0, 0, 200.0f * static_cast<float>(i + 1)};
    // The volume is 10 m deep and centred 5 m before the stop, so the first covers z 190 to 200
    // and ends at the stop pose. Being 5 m high and centred at 2.5, it stands on the ground at y
    // 0.
    stop.volume = {i, tags[i], {0, 2.5f, 200.0f * static_cast<float>(i + 1) - 5}, {9, 5, 10}, 0, {}};
  }
  data.expectedCoins = 1100 - (mode == Route_Mode::City && level == 4 ? 50 : 0);
  return data;
}

// City at level 2 reads city_2.json. The one error text holds either the reading or the parsing
// failure, whichever ended the attempt.
Route_Data Load_Route(Route_Mode mode, int level) {
  const auto path = Routes_Dir() / fmt::format("{}_{}.json", Mode_Name(mode), level);
  std::string error;
  const auto text = ReadFile(path, error);
  if (text) {
    if (auto data = Parse_Route(*text, mode, level, &error)) return std::move(*data);
  }
  engine::Log::Errorf("route file {}: {}; using a straight fallback route", path.string(), error);
  return Fallback_Route(mode, level);
}

std::optional<Road_Graph> Parse_Road_Graph(std::string_view text, std::string* error) {
  try {
    const json j = json::parse(text, nullptr, true, true);
    Road_Graph graph;
    CheckCount(Member(j, "nodes", "the road graph"), kMaxRoadNodes, "\"nodes\"");
    CheckCount(Member(j, "edges", "the road graph"), kMaxRoadEdges, "\"edges\"");
    // Nodes are read before edges because each edge is checked against the number of nodes.
    for (const json& n : Member(j, "nodes", "the road graph"))
      graph.nodes.push_back(Vec3Of(n, "a road node"));
    for (const json& e : Member(j, "edges", "the road graph")) {
      if (!e.is_array() || e.size() != 2) throw Bad_Route("a road edge is not [from, to]");
      const float a = Number(e[0], "a road edge"), b = Number(e[1], "a road edge");
      const float n = static_cast<float>(graph.nodes.size());
      // With four nodes, 0 to 3 are valid ends; -1, 4 and 1.5 are refused, and one bad edge
      // refuses the whole graph.
      if (a < 0 || b < 0 || a >= n || b >= n || a != std::floor(a) || b != std::floor(b))
        throw Bad_Route("a road edge names a node that does not exist");
      graph.edges.push_back({static_cast<int>(a), static_cast<int>(b)});
    }
    return graph;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  } catch (const Bad_Route& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

Road_Graph Load_Road_Graph(Route_Mode mode) {
  const auto path = Routes_Dir() / fmt::format("{}_roads.json", Mode_Name(mode));
  std::string error;
  if (const auto text = ReadFile(path, error))
    if (auto graph = Parse_Road_Graph(*text, &error)) return std::move(*graph);
  engine::Log::Errorf("road graph {}: {}; the minimap shows no roads", path.string(), error);
  return {};
}

}  // namespace content::route
