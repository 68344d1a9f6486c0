/*
 * Turns a level JSON file into the poses and destinations of a Level_Data. The text is parsed into
 * a JSON tree, then walked level by level through a Reader that checks each value's presence and
 * kind before converting it. The field's path is built up on the way down, so the first fault
 * throws ContentError with its exact place and no partly filled result is returned.
 */
#include "content/level/Level_Data.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/Assets_Dir.h"
#include "content/ContentError.h"
#include "content/Content_File.h"

namespace content {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw ContentError(fmt::format("level data {}: field \"{}\" {}", file_, field, why));
  }

  // The result refers into the parsed tree, so the root must outlive it.
  const json& Member(const json& object, const std::string& path, const char* key) const {
    if (!object.is_object()) Fail(path, "is not an object");
    auto it = object.find(key);
    // At the root the key stands alone, as "levels"; deeper, path "levels[2].start" and key "yaw"
    // give "levels[2].start.yaw".
    if (it == object.end()) Fail(path.empty() ? key : path + "." + key, "is missing");
    return *it;
  }

  float Number(const json& value, const std::string& path) const {
    if (!value.is_number()) Fail(path, "is not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v)) Fail(path, "is not a finite number");
    return static_cast<float>(v);
  }

  engine::Vec3 Vector(const json& value, const std::string& path) const {
    // The size is checked first because indexing a const JSON array past its end is undefined.
    if (!value.is_array() || value.size() != 3) Fail(path, "is not an array of three numbers");
    return {Number(value[0], path + "[0]"), Number(value[1], path + "[1]"), Number(value[2], path + "[2]")};
  }

  Level_Pose Pose(const json& level, const std::string& path, const char* key) const {
    const json& pose = Member(level, path, key);
    const std::string here = path + "." + key;
    return {Vector(Member(pose, here, "position"), here + ".position"),
            Number(Member(pose, here, "yaw"), here + ".yaw")};
  }

 private:
  std::string file_;
};

}  // namespace

engine::Quat Level_Pose::Rotation() const {
  // Only yaw turns the pose; pitch and roll stay zero.
  return engine::QuatFromEulerDegrees({0, yaw, 0});
}

Level_Data ParseLevelData(std::string_view text, const std::string& file) {
  const Reader reader(file);
  json root;
  try {
    // The null is the unused parser callback; true makes bad syntax throw, which the catch turns
    // into ContentError.
    root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    throw ContentError(fmt::format("level data {}: not valid JSON ({})", file, e.what()));
  }
  const json& levels = reader.Member(root, "", "levels");
  // An exact count keeps every index of the loop below in range and leaves no entry at its
  // defaults.
  if (!levels.is_array() || levels.size() != kLevelCount)
    reader.Fail("levels", fmt::format("is not an array of {} levels", kLevelCount));

  Level_Data data;
  for (int i = 0; i < kLevelCount; ++i) {
    const json& level = levels[static_cast<std::size_t>(i)];
    const std::string path = fmt::format("levels[{}]", i);
    Level_Entry& entry = data.levels[static_cast<std::size_t>(i)];
    entry.start = reader.Pose(level, path, "start");
    entry.middle_stop = reader.Pose(level, path, "middle_stop");
    entry.end_stop = reader.Pose(level, path, "end_stop");
    entry.first_destination =
        reader.Vector(reader.Member(level, path, "first_destination"), path + ".first_destination");
    entry.second_destination =
        reader.Vector(reader.Member(level, path, "second_destination"), path + ".second_destination");
  }
  return data;
}

Level_Data LoadLevelData(const std::filesystem::path& file) {
  return ParseLevelData(Read_Content_File(file, "level data"), file.string());
}

std::filesystem::path LevelDataFile(const std::string& mode) {
  // Mode "city" gives levels/city.json under the assets directory.
  return Assets_Dir() / "levels" / (mode + ".json");
}

}  // namespace content
