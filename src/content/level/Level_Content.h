#pragma once
// What a level scene is made of, read once from the mode's file (assets/levels/<mode>.json, written by
// tools/route_gen.py) before the first object of the scene exists: the road graph the streets, tracks
// and minimap are laid from, the traffic-light posts, and for each of the five levels its route (start
// pose, the lane path of each leg, the two stops with their poses and volumes, every other tagged volume
// along the legs) and the waypoint loops its traffic drives.
//
// Every fault of the file (unreadable, not JSON, a field missing, of the wrong kind or out of range, a
// list too long) throws ContentError naming the file and the field; nothing of the scene is built then.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace content {

enum class Level_Mode { City, Offroad };

inline constexpr int kLevelCount = 5;

// The tags a route volume carries. The stop volumes are "Mid" and "Finish"; the rest lie along the legs.
enum class Route_Tag { Mid, Finish, Checkpoint, Guard_Room, L1P1, L2P1, L3P1, L4P1, Left, Right, Straight };

// The tag's text, as the route handlers compare it ("Mid", "L2P1", ...).
std::string_view Tag_Name(Route_Tag tag);
std::optional<Route_Tag> Tag_Named(std::string_view name);
// Whether the mode's levels use volumes of this tag (the checkpoints and en-route cut-scenes are City's).
bool Mode_Uses(Level_Mode mode, Route_Tag tag);
// 0 to 3 for the en-route cut-scene tags L1P1 to L4P1; -1 for any other tag.
int Cut_Scene_Of(Route_Tag tag);

std::string_view Mode_Name(Level_Mode mode);  // "city" / "offroad"

struct Level_Pose {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees about the up axis; 0 faces +z, 90 faces +x
  engine::Quat Rotation() const;
};

struct Route_Volume {
  int leg = 0;  // 0: first leg (start to middle stop), 1: second leg
  Route_Tag tag = Route_Tag::Checkpoint;
  engine::Vec3 center{0, 0, 0};
  engine::Vec3 size{1, 1, 1};  // full extents, in the volume's own frame
  float yaw = 0;
  std::string name;  // the object's name; empty: "<tag>_Volume_<n>"
};

struct Route_Stop {
  Level_Pose pose;      // where the bus is set when it has stopped
  Route_Volume volume;  // tagged "Mid" (the middle stop) or "Finish" (the end stop)
};

// A closed loop of waypoints that traffic cars drive, and how many cars start on it.
struct Traffic_Loop {
  std::vector<engine::Vec3> waypoints;  // at least two; after the last comes the first
  int cars = 1;
  float moveSpeed = 10;  // world units per second
};

// A traffic-light post: where it stands and which way its lamps face.
struct Traffic_Light_Post {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;
};

struct Level_Route {
  Level_Pose start;
  std::array<std::vector<engine::Vec2>, 2> legs;  // lane path on the ground plane (x, z)
  std::array<Route_Stop, 2> stops;                // [0] the middle stop, [1] the end stop
  std::vector<Route_Volume> volumes;              // every volume but the two stops'
  std::vector<Traffic_Loop> traffic_loops;
  int expectedCoins = 0;  // what a run through every volume pays (a check for tests and scripts)

  float LegLength(int leg) const;
  // Both legs joined, and the distances along it at which the two stops are reached.
  std::vector<engine::Vec2> JoinedPath() const;
  std::vector<float> StopDistances() const;
  int CountOf(Route_Tag tag) const;
};

struct Road_Graph {
  std::vector<engine::Vec3> nodes;
  std::vector<std::array<int, 2>> edges;
};

struct Level_Content {
  Level_Mode mode = Level_Mode::City;
  Road_Graph roads;
  std::vector<Traffic_Light_Post> traffic_lights;
  std::array<Level_Route, kLevelCount> levels;
};

// The mode's file in the game's assets.
std::filesystem::path Level_Content_File(Level_Mode mode);
// Reads the mode's file from the game's assets; throws ContentError.
Level_Content Load_Level_Content(Level_Mode mode);
// Reads a level content file of the mode; throws ContentError.
Level_Content Load_Level_Content(const std::filesystem::path& file, Level_Mode mode);
// Parses the text of a level content file; `file` names it in the errors. Throws ContentError.
Level_Content Parse_Level_Content(std::string_view text, Level_Mode mode, std::string_view file);

}  // namespace content
