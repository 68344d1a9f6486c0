// The window's player settings: the file, the key bindings it names, the frame cap, and the notice a
// game that cannot save shows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/window/FramePacer.h"
#include "app/window/InputMapper.h"
#include "app/window/PlayerSettings.h"
#include "app/window/WindowFrontend.h"
#include "engine/Store.h"
#include "support/TempDir.h"

namespace {

using namespace window;

struct SettingsCase {
  std::string json;
  std::string warning;  // a part of the first warning expected; empty: none
  std::size_t count = 1;
};

// Each bad value falls back to its default alone, with a warning naming it; the good ones are kept.
TEST(PlayerSettings, ABadValueIsItsDefaultWithAWarningAndTheRestIsKept) {
  const std::vector<SettingsCase> cases = {
      {R"({"master_volume": 1.5})", "\"master_volume\" must be a number from 0 to 1"},
      {R"({"master_volume": "loud"})", "\"master_volume\""},
      {R"({"fullscreen": "yes"})", "\"fullscreen\" must be true or false"},
      {R"({"window_size": [100, 100]})", "\"window_size\" must be [width, height]"},
      {R"({"window_size": [1280]})", "\"window_size\""},
      {R"({"frame_cap": 5})", "\"frame_cap\" must be 0 (none) or a whole number from 15"},
      {R"({"frame_cap": 60.5})", "\"frame_cap\""},
      {R"({"key_bindings": {"jump": ["J"]}})", "no action \"jump\""},
      {R"({"key_bindings": {"brake": "Space"}})", "must be a list of key names"},
      // The action is left with no key at all: it keeps its default keys, and says so too.
      {R"({"key_bindings": {"brake": ["NoSuchKey"]}})", "\"NoSuchKey\" is no key name", 2},
      {R"({"turbo": true})", "no setting \"turbo\""},
      {"not json at all", "not a JSON object"},
      {R"({"master_volume": 0.25, "vsync": false, "frame_cap": 0})", ""},
  };
  for (const SettingsCase& c : cases) {
    std::vector<std::string> warnings;
    // Every case also carries a good value, which must survive the bad one.
    const std::string withGood =
        c.json.front() == '{' ? R"({"captions": false, )" + c.json.substr(1) : c.json;
    const PlayerSettings s = ParsePlayerSettings(withGood, &warnings);
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << c.json << ": " << (warnings.empty() ? "" : warnings.front());
      EXPECT_FLOAT_EQ(s.masterVolume, 0.25f);
      EXPECT_FALSE(s.vsync);
      EXPECT_EQ(s.frameCap, 0);
      continue;
    }
    ASSERT_EQ(warnings.size(), c.count) << c.json;
    EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
    if (c.json.front() == '{') {
      EXPECT_FALSE(s.captions) << c.json << ": the good value next to it is lost";
    }
    const PlayerSettings defaults;
    EXPECT_FLOAT_EQ(s.masterVolume, defaults.masterVolume) << c.json;
    EXPECT_EQ(s.width, defaults.width) << c.json;
    EXPECT_EQ(s.frameCap, defaults.frameCap) << c.json;
    EXPECT_EQ(s.keys, defaults.keys) << c.json;
  }
}

// What is saved is read back the same, key names and all; a file that is not JSON is kept aside.
TEST(PlayerSettings, SavedSettingsSurviveARestartAndAnUnreadableFileIsKeptAside) {
  const testsupport::TempDir tmp("settings");
  const auto file = tmp / "busline" / "settings.json";
  PlayerSettings s;
  s.masterVolume = 0.5f;
  s.fullscreen = true;
  s.width = 1600;
  s.height = 900;
  s.frameCap = 144;
  s.keys.Set(KeyAction::Brake, {SDL_SCANCODE_B, SDL_SCANCODE_LSHIFT});
  ASSERT_TRUE(SavePlayerSettings(file, s));
  EXPECT_EQ(LoadPlayerSettings(file), s);
  std::ifstream saved(file);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(R"("brake": [)"), std::string::npos);
  EXPECT_NE(text.find(R"("Left Shift")"), std::string::npos);

  std::ofstream(file) << "{ the player's own half-written edit";
  EXPECT_EQ(LoadPlayerSettings(file), PlayerSettings{});
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
}

SDL_Keysym Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = code;
  key.sym = sym;
  key.mod = mod;
  return key;
}

// A key chosen for an action reaches the game as that action's key; a default key taken off its
// action reaches it as nothing; the action's own keys and every other key keep their names.
TEST(KeyBindings, ARemappedKeyDrivesItsActionAndTheOldKeyGoesQuiet) {
  InputMapper mapper;
  KeyBindings keys;
  keys.Set(KeyAction::Throttle, {SDL_SCANCODE_I, SDL_SCANCODE_UP});
  mapper.SetBindings(keys);
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_I, SDLK_i)), "w");
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_UP, SDLK_UP)), "up");
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_W, SDLK_w)), "");
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_M, SDLK_m)), "m");
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_RETURN, SDLK_RETURN)), "return");
  EXPECT_EQ(mapper.GameKey(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)), "")
      << "Alt+Enter is the window's";
  EXPECT_TRUE(InputMapper::IsAltEnter(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)));
}

// Without vsync the cap spaces frames out; with vsync it never holds back the display's own rate;
// a frame that ran long is not made up for with short ones.
TEST(FramePacer, TheCapSpacesFramesAndALongFrameStartsTheCountAfresh) {
  using namespace std::chrono;
  FramePacer pacer;
  pacer.Configure(false, 60, 60);
  EXPECT_DOUBLE_EQ(pacer.MinFrameSeconds(), 1.0 / 60);
  const FramePacer::Clock::time_point t0{seconds(100)};
  EXPECT_EQ(pacer.NextFrameAt(t0), t0);
  const auto second = pacer.NextFrameAt(t0 + milliseconds(2));
  EXPECT_NEAR(duration<double>(second - t0).count(), 1.0 / 60, 1e-6);
  const auto late = t0 + milliseconds(500);
  EXPECT_EQ(pacer.NextFrameAt(late), late);
  pacer.Configure(true, 60, 144);
  EXPECT_DOUBLE_EQ(pacer.MinFrameSeconds(), 1.0 / 144);
  pacer.Configure(false, 0, 60);
  EXPECT_EQ(pacer.MinFrameSeconds(), 0);
}

// The notice shows only while the store on disk cannot be opened.
TEST(ProgressNotice, ShowsWhileTheStoreCannotSave) {
  const testsupport::TempDir tmp("notice");
  EXPECT_FALSE(ProgressNotice(engine::Store()));
  EXPECT_FALSE(ProgressNotice(engine::Store(tmp / "data")));
  // A data folder that is a file: the store cannot exist there.
  std::ofstream(tmp / "not_a_folder") << "x";
  const engine::Store blocked(tmp / "not_a_folder");
  const std::optional<std::string> notice = ProgressNotice(blocked);
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("Progress will not be saved"), std::string::npos);
}

}  // namespace
