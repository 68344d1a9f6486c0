#pragma once
// The per-level poses of a level scene, read from assets/levels/<mode>.json: for each of the five
// levels, the bus's start pose, its pose at the middle and end stops, and the two minimap destinations.
// A missing or unreadable file, a missing field or a value of the wrong kind throws ContentError naming
// the file and the field.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace content {

struct Level_Pose {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees about the up axis; 0 faces +z, 90 faces +x
  engine::Quat Rotation() const;
};

struct Level_Entry {
  Level_Pose start;
  Level_Pose middle_stop;
  Level_Pose end_stop;
  engine::Vec3 first_destination{0, 0, 0};
  engine::Vec3 second_destination{0, 0, 0};
};

inline constexpr int kLevelCount = 5;

struct Level_Data {
  std::array<Level_Entry, kLevelCount> levels;
};

// Reads a level file; throws ContentError on any fault (also a file that is not a regular file).
Level_Data LoadLevelData(const std::filesystem::path& file);
// The same for a file's text; `file` names it in the errors.
Level_Data ParseLevelData(std::string_view text, const std::string& file);
// The file of a mode in the game's assets: "city" or "offroad".
std::filesystem::path LevelDataFile(const std::string& mode);

}  // namespace content
