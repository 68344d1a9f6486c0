#pragma once
// A level's route as the level files describe it (assets/routes/<mode>_<level>.json): the start pose,
// the lane path of each leg (start to middle stop, middle stop to end stop), the two stops with their
// poses and volumes, and every other tagged volume along the legs. Also the road graph of each mode
// that the minimap draws (assets/routes/<mode>_roads.json).
//
// A missing or broken file is logged once with the reason and replaced by a plain straight route, so the
// level stays playable.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace content::route {

enum class Route_Mode { City, Offroad };

// What one file may hold at most; a larger file is refused like a broken one, with the reason.
inline constexpr std::size_t kMaxRouteFileBytes = 16u << 20;
inline constexpr std::size_t kMaxPathPoints = 10000;  // points of one leg's lane path
inline constexpr std::size_t kMaxVolumes = 2000;      // tagged volumes of one level
inline constexpr std::size_t kMaxRoadNodes = 20000;   // nodes of a mode's road graph
inline constexpr std::size_t kMaxRoadEdges = 40000;

struct Route_Pose {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees about the up axis; 0 faces +z, 90 faces +x
  engine::Quat Rotation() const;
};

struct Route_Volume {
  int leg = 0;  // 0: first leg (start to middle stop), 1: second leg
  std::string tag;
  engine::Vec3 center{0, 0, 0};
  engine::Vec3 size{1, 1, 1};  // full extents, in the volume's own frame
  float yaw = 0;
  std::string name;  // optional object name
};

struct Route_Stop {
  std::string tag;  // "Mid" or "Finish"
  Route_Pose pose;
  Route_Volume volume;
};

struct Route_Data {
  Route_Mode mode = Route_Mode::City;
  int level = 0;
  Route_Pose start;
  std::array<std::vector<engine::Vec2>, 2> legs;  // lane path on the ground plane (x, z)
  std::array<Route_Stop, 2> stops;                // [0] the middle stop, [1] the end stop
  std::vector<Route_Volume> volumes;
  int expectedCoins = 0;  // what a run through every volume pays (a check for tests and scripts)

  float LegLength(int leg) const;
  // Both legs joined, and the distances along it at which the two stops are reached.
  std::vector<engine::Vec2> JoinedPath() const;
  std::vector<float> StopDistances() const;
  int CountOf(std::string_view tag) const;
};

struct Road_Graph {
  std::vector<engine::Vec3> nodes;
  std::vector<std::array<int, 2>> edges;
};

std::string_view Mode_Name(Route_Mode mode);  // "city" / "offroad"
std::filesystem::path Routes_Dir();

// Parses one level file. On failure returns nothing and says why in *error.
std::optional<Route_Data> Parse_Route(std::string_view json, Route_Mode mode, int level, std::string* error);
// Loads the level's file; a missing or bad file is logged and the straight fallback route returned.
Route_Data Load_Route(Route_Mode mode, int level);
Route_Data Fallback_Route(Route_Mode mode, int level);

std::optional<Road_Graph> Parse_Road_Graph(std::string_view json, std::string* error);
Road_Graph Load_Road_Graph(Route_Mode mode);

// The tags a route file may give its volumes in each mode.
bool Is_Route_Tag(Route_Mode mode, std::string_view tag);

}  // namespace content::route
