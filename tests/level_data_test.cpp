// The level pose files: the shipped ones load, and every fault names the file and the field.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "content/ContentError.h"
#include "content/level/Level_Data.h"
#include "support/TestWorld.h"

namespace {

// Puts the text in a real file, because the loader under test takes a path and has to name that
// path in its errors.
std::filesystem::path Write(const std::string& name, const std::string& text) {
  const std::filesystem::path file = testing_support::FreshTempDir("level_data") / name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The
  // loader can read the whole text once the path is returned.
  std::ofstream(file) << text;
  return file;
}

// One level as JSON text. Only the start pose can be replaced, and it is pasted in raw, so a case
// can spoil it while the rest stays well formed.
std::string Level(const std::string& start = R"({"position": [1, 0, 2], "yaw": 90})") {
  return R"({"start": )" + start + R"(, "middle_stop": {"position": [3, 0, 4], "yaw": 0},
             "end_stop": {"position": [5, 0, 6], "yaw": 180},
             "first_destination": [3, 0, 4], "second_destination": [5, 0, 6]})";
}

// Puts the given level at index 0 and fills up with good ones: a count of 4 gives the given level
// plus three defaults.
std::string Levels(const std::string& first, int count = 5) {
  std::string text = "// comments are allowed\n{\"levels\": [" + first;
  for (int i = 1; i < count; ++i) text += ", " + Level();
  return text + "]}";
}

TEST(LevelData, ShippedFilesLoadWithFiveLevelsEach) {
  for (const char* mode : {"city", "offroad"}) {
    const content::Level_Data data = content::LoadLevelData(content::LevelDataFile(mode));
    // The loop does not count the levels. The five in the test's name rests on the loader refusing
    // another number, as the case with 4 levels below shows.
    for (const auto& level : data.levels)
      EXPECT_GT(glm::distance(level.start.position, level.end_stop.position), 50.0f) << mode;
  }
}

TEST(LevelData, ReadsPosesAndDestinations) {
  const auto data = content::LoadLevelData(Write("good.json", Levels(Level())));
  EXPECT_EQ(data.levels[0].start.position, engine::Vec3(1, 0, 2));
  EXPECT_FLOAT_EQ(data.levels[0].start.yaw, 90);
  EXPECT_EQ(data.levels[4].second_destination, engine::Vec3(5, 0, 6));
  const engine::Vec3 facing = data.levels[0].start.Rotation() * engine::Vec3(0, 0, 1);
  EXPECT_NEAR(facing.x, 1, 1e-5);  // yaw 90 faces +x
}

TEST(LevelData, FaultsNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string mentions;
  };
  // Some expected texts hold the quote that closes the field name, as in start.yaw" is missing, so
  // a longer or shorter path would not match.
  const std::vector<Case> cases = {
      {"{ not json", "not valid JSON"},
      {R"({"level": []})", "\"levels\" is missing"},
      {Levels(Level(), 4), "\"levels\" is not an array of 5 levels"},
      {Levels(Level(R"({"position": [1, 0], "yaw": 0})")), "levels[0].start.position"},
      {Levels(Level(R"({"position": [1, 0, 2]})")), "levels[0].start.yaw\" is missing"},
      {Levels(Level(R"({"position": [1, "x", 2], "yaw": 0})")),
       "levels[0].start.position[1]\" is not a number"},
      {Levels(R"({"start": {"position": [0,0,0], "yaw": 0}})"), "levels[0].middle_stop\" is missing"},
  };
  for (const Case& c : cases) {
    const auto file = Write("bad.json", c.text);
    try {
      content::LoadLevelData(file);
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const content::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(content::LoadLevelData("/nonexistent/levels.json"), content::ContentError);
}

// Paths that are no level file: the error names the path and says what it is, and nothing blocks.
TEST(LevelData, APathThatIsNoFileIsRefusedByName) {
  const std::filesystem::path dir = testing_support::FreshTempDir("level_data_paths");
  const std::filesystem::path fifo = dir / "fifo.json";
  // Opening a FIFO for reading normally waits for a writer, so the loader has to look at the kind
  // of file before it reads.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {dir, "the file is not a regular file (it is a directory)"},
      {fifo, "the file is not a regular file (it is a FIFO)"},
      {"/dev/zero", "the file is not a regular file (it is a character device)"},
      {dir / "missing.json", "the file cannot be read: No such file"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      content::LoadLevelData(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const content::ContentError& e) {
      // Path and reason are matched as one string, which also pins their order in the message.
      EXPECT_NE(std::string(e.what()).find("level data " + path.string() + ": " + reason), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
