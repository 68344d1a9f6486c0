// The game window on a real display (run under xvfb-run): the "Render_Test" street is drawn, a
// screenshot is not blank, the night look is darker than the day, a mouse click on the scene's
// Night button (as SDL mouse events) switches the look, and a game controller plugged in while the
// game runs reaches the driving axes; picture files become textures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "app/window/ArtFiles.h"
#include "app/window/SpriteTextures.h"
#include "app/window/WindowFrontend.h"
#include "content/Assets_Dir.h"
#include "content/Scene_Registry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"

namespace {

struct Stats {
  double mean = 0;
  double spread = 0;  // standard deviation of luminance
  bool loaded = false;
};

// The colour of one pixel of a PNG.
glm::ivec3 PixelAt(const std::string& path, int x, int y) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  glm::ivec3 c(-1);
  if (pixels && x >= 0 && y >= 0 && x < w && y < h) {
    const unsigned char* p =
        pixels +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    c = glm::ivec3(p[0], p[1], p[2]);
  }
  stbi_image_free(pixels);
  return c;
}

Stats Measure(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  Stats s;
  if (!pixels) return s;
  double sum = 0, sum2 = 0;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t i = 0; i < count; ++i) {
    double l = 0.2126 * pixels[i * 3] + 0.7152 * pixels[i * 3 + 1] + 0.0722 * pixels[i * 3 + 2];
    sum += l;
    sum2 += l * l;
  }
  stbi_image_free(pixels);
  s.mean = sum / static_cast<double>(count);
  s.spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(count) - s.mean * s.mean));
  s.loaded = true;
  return s;
}

class WindowRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window::WindowFrontend::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    content::RegisterGameScenes(world.scenes());
    const int index = world.scenes().IndexOf("Render_Test");
    ASSERT_GE(index, 0);
    world.LoadImmediately(index);
    window::WindowDef def;
    def.assetsDir = content::Assets_Dir().string();
    ASSERT_TRUE(front.Open(def));
    // BUSLINE_SHOT_DIR keeps the screenshots for a look; otherwise they go to a temporary folder.
    const char* keep = std::getenv("BUSLINE_SHOT_DIR");
    keepShots = keep != nullptr;
    dir = keep ? std::filesystem::path(keep)
               : std::filesystem::temp_directory_path() / ("busline_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    front.Close();
    if (!keepShots) std::filesystem::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      front.PumpEvents(world);
      world.RunFrame(1.0 / 60);
      front.Render(world);
    }
  }
  // Runs frames until the window has the keyboard's focus. SDL drops a pad's presses and pushes while
  // none of the game's windows has the focus, and the X server hands a new window its focus in an
  // event of its own, which comes some frames late when the machine is busy.
  bool FramesUntilFocused() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (SDL_GetKeyboardFocus() == nullptr) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Frames(1);
      SDL_Delay(10);
    }
    return true;
  }
  Stats Shot(const std::string& name) {
    const std::string path = (dir / name).string();
    front.RequestScreenshot(path);
    Frames(1);
    EXPECT_TRUE(front.ScreenshotDone());
    return Measure(path);
  }
  void Click(const char* objectName) {
    const engine::Vec2 screen = front.DrawableSize();
    for (const auto& item : engine::ui::UiDrawOrder(world, screen)) {
      if (item.object->Name() != objectName) continue;
      const engine::Vec2 c = item.rect.Center();
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(c.x);
        e.button.y = static_cast<int>(c.y);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
        Frames(1);
      }
      return;
    }
    ADD_FAILURE() << "no UI object " << objectName;
  }

  engine::World world;
  window::WindowFrontend front;
  std::filesystem::path dir;
  bool keepShots = false;
};

TEST_F(WindowRender, DayFrameIsDrawnAndNightIsDarker) {
  Frames(3);
  const Stats day = Shot("day.png");
  ASSERT_TRUE(day.loaded);
  EXPECT_GT(day.spread, 20.0) << "the day frame looks blank";
  EXPECT_GT(day.mean, 60.0);

  Click("Night_Look");
  EXPECT_EQ(engine::RenderSettings::Of(world).SkyName(), "Render_Test_Sky_Night");
  Frames(2);
  const Stats night = Shot("night.png");
  ASSERT_TRUE(night.loaded);
  EXPECT_GT(night.spread, 5.0) << "the night frame looks blank";
  EXPECT_LT(night.mean, day.mean * 0.6) << "night mean " << night.mean << " vs day " << day.mean;

  Click("Day_Look");
  EXPECT_EQ(engine::RenderSettings::Of(world).SkyName(), "Render_Test_Sky_Sunny");
}

TEST_F(WindowRender, FollowsTheWindowSizeForTheUi) {
  Frames(2);
  const engine::Vec2 size = front.DrawableSize();
  EXPECT_GT(size.x, 0);
  // The UI model is laid out for the window's drawable size each frame.
  bool found = false;
  for (const auto& item : engine::ui::UiDrawOrder(world, size)) {
    if (item.object->Name() != "Day_Look") continue;
    found = true;
    EXPECT_LE(item.rect.x + item.rect.width, size.x);
    EXPECT_GE(item.rect.y, 0);
  }
  EXPECT_TRUE(found);
}

TEST_F(WindowRender, AButtonWithoutAPictureIsNoWhiteBoxButAPlainImageKeepsItsColour) {
  engine::GameObject& canvas = world.CreateObject("Check_Canvas");
  canvas.AddComponent<engine::ui::Canvas>(50);
  canvas.AddComponent<engine::ui::RectTransform>().Stretch();
  engine::GameObject& button = world.CreateObject("Bare_Button", &canvas);
  button.AddComponent<engine::ui::RectTransform>(engine::Vec2{0.25f, 0.5f}, engine::Vec2{0, 0},
                                                 engine::Vec2{120, 120});
  button.AddComponent<engine::ui::Image>();
  button.AddComponent<engine::ui::Button>();
  engine::GameObject& swatch = world.CreateObject("Red_Swatch", &canvas);
  swatch.AddComponent<engine::ui::RectTransform>(engine::Vec2{0.75f, 0.5f}, engine::Vec2{0, 0},
                                                 engine::Vec2{120, 120});
  swatch.AddComponent<engine::ui::Image>(nullptr, engine::Color{1, 0, 0, 1});
  Frames(2);
  const std::string path = (dir / "bare_button.png").string();
  front.RequestScreenshot(path);
  Frames(1);
  ASSERT_TRUE(front.ScreenshotDone());
  const engine::Vec2 size = front.DrawableSize();
  const glm::ivec3 back = PixelAt(path, static_cast<int>(size.x * 0.25f), static_cast<int>(size.y * 0.5f));
  EXPECT_LT(back.x + back.y + back.z, 3 * 200) << back.x << " " << back.y << " " << back.z;
  const glm::ivec3 red = PixelAt(path, static_cast<int>(size.x * 0.75f), static_cast<int>(size.y * 0.5f));
  EXPECT_GT(red.x, 200);
  EXPECT_LT(red.y + red.z, 60);
}

TEST_F(WindowRender, AControllerPluggedInWhileRunningDrivesAndUnpluggedLetsGo) {
  // SDL's virtual controller stands in for a real pad: plugging it in raises the same device event.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual controllers in this SDL: " << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  Frames(2);
  ASSERT_TRUE(FramesUntilFocused()) << "the window never got the keyboard's focus";
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  Frames(2);
  const engine::Input& in = engine::Input::Of(world);
  EXPECT_GT(in.GetAxis("Throttle"), 0.9f);
  EXPECT_LT(in.GetAxis("Horizontal"), -0.9f);
  EXPECT_EQ(in.GetAxis("Brake"), 1.0f);
  // Y is the camera key: one press.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
  Frames(1);
  EXPECT_TRUE(in.GetKeyDown("c"));
  Frames(1);
  EXPECT_FALSE(in.GetKeyDown("c"));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Frames(2);
  EXPECT_EQ(in.GetAxis("Throttle"), 0.0f);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(in.GetAxis("Brake"), 0.0f);
}

// A file-backed picture becomes a GL texture of its size on first use and is kept; a file that cannot
// be shown is reported once, however often it is asked for.
TEST_F(WindowRender, PictureFilesBecomeTexturesOnceAndAMissingOneIsReportedOnce) {
  const unsigned char rgb[4 * 2 * 3] = {};
  ASSERT_TRUE(stbi_write_png((dir / "card.png").c_str(), 4, 2, 3, rgb, 12));
  window::SpriteTextures textures{window::ArtFiles(dir)};
  const window::SpriteTextures::Picture* card = textures.Find("card.png");
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->texture, nullptr);
  EXPECT_EQ(card->width, 4);
  EXPECT_EQ(card->height, 2);
  EXPECT_EQ(textures.Find("card.png"), card);
  const std::size_t errors = engine::Log::ErrorCount();
  EXPECT_EQ(textures.Find("no_such_card.png"), nullptr);
  EXPECT_EQ(textures.Find("no_such_card.png"), nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

}  // namespace
