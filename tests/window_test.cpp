// The window's parts that need no display: procedural meshes, the sound and picture registries, the
// audio backend's voice bookkeeping, reading a scene into a render frame, and the pointer on the UI
// model.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ArtFiles.h"
#include "app/window/ClipSynth.h"
#include "app/window/MeshBuilder.h"
#include "app/window/MixerAudio.h"
#include "app/window/MixerBackend.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SceneWalker.h"
#include "app/window/SoundRegistry.h"
#include "app/window/SpritePainter.h"
#include "app/window/SpriteRegistry.h"
#include "app/window/SurfaceImages.h"
#include "app/window/UiPointer.h"
#include "app/window/ViewVolume.h"
#include "app/window/WindowVisibility.h"
#include "content/Assets_Dir.h"
#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "route/Bus_Offline_Player.h"
#include "support/Level_Fixture.h"
#include "support/TestWorld.h"

namespace {

using content::Level_Mode;
using testing_support::Level_Run;
using testing_support::TestWorld;

// Every triangle's cross-product normal agrees with its vertex normals (outward winding), and no
// index points past the vertices.
void ExpectOutwardWinding(const window::MeshData& mesh, const char* name) {
  ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
  int wrong = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices.at(mesh.indices[i]);
    const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
    const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-6f) continue;  // degenerate slivers at the poles and tips
    if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name << " has " << wrong << " inward triangles";
}

TEST(MeshBuilder, PrimitivesWindOutwardsAndFitTheUnitBox) {
  const std::pair<const char*, window::MeshData> meshes[] = {
      {"box", window::MeshBuilder::Box()},       {"cylinder", window::MeshBuilder::Cylinder()},
      {"sphere", window::MeshBuilder::Sphere()}, {"plane", window::MeshBuilder::Plane()},
      {"cone", window::MeshBuilder::Cone()},     {"wedge", window::MeshBuilder::Wedge()},
  };
  for (const auto& [name, mesh] : meshes) {
    ExpectOutwardWinding(mesh, name);
    for (const auto& v : mesh.vertices) {
      EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - 0.5f, glm::vec3(0))), 1e-5f) << name;
    }
  }
}

TEST(MeshBuilder, HeightFieldFollowsItsSamplesAndFallsBackOnBadSizes) {
  std::vector<float> heights = {0, 1, 2, 3, 4, 5};  // 3 columns x 2 rows
  window::MeshData mesh = window::MeshBuilder::HeightField(heights, 3, 2, 10, 5);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_FLOAT_EQ(mesh.vertices[5].position.y, 5);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, -5);
  EXPECT_FLOAT_EQ(mesh.vertices[5].position.z, 2.5f);
  ExpectOutwardWinding(mesh, "height field");
  // Too few samples for the grid: a flat plane instead of reading past the end.
  window::MeshData fallback = window::MeshBuilder::HeightField(heights, 4, 4, 10, 10);
  EXPECT_EQ(fallback.vertices.size(), 4u);
  // A second surface rides on the vertices, kept to 0..1; a share list of the wrong length is none.
  const std::vector<float> share = {0, 0.5f, 1, 2, -1, 0.25f};
  window::MeshData track = window::MeshBuilder::HeightField(heights, 3, 2, 10, 5, share);
  EXPECT_FLOAT_EQ(track.vertices[1].uv.x, 0.5f);
  EXPECT_FLOAT_EQ(track.vertices[3].uv.x, 1);
  EXPECT_FLOAT_EQ(track.vertices[4].uv.x, 0);
  const std::vector<float> shortShare = {1, 1};
  for (const auto& v : window::MeshBuilder::HeightField(heights, 3, 2, 10, 5, shortShare).vertices)
    EXPECT_FLOAT_EQ(v.uv.x, 0);
}

// The pictures under assets/textures are what the generator paints (so nobody edits one by hand and
// loses it at the next run), and each repeats without a seam: across its wrapped edge a picture changes
// no more than between neighbouring texels inside.
TEST(SurfaceImages, TheCommittedPicturesAreTheGeneratorsAndRepeatWithoutASeam) {
  const std::size_t errors = engine::Log::ErrorCount();
  const std::vector<window::SurfaceImage> committed =
      window::LoadSurfaceImages(window::ArtFiles(content::Assets_Dir()));
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
  ASSERT_EQ(committed.size(), static_cast<std::size_t>(window::SurfaceLayer::Count));
  for (int i = 0; i < static_cast<int>(window::SurfaceLayer::Count); ++i) {
    const auto layer = static_cast<window::SurfaceLayer>(i);
    const window::SurfaceImage painted = window::PaintSurface(layer, window::kSurfaceSize);
    const window::SurfaceImage& file = committed.at(static_cast<std::size_t>(i));
    ASSERT_EQ(painted.rgba.size(), file.rgba.size()) << window::SurfaceName(layer);
    int worst = 0;
    for (std::size_t k = 0; k < painted.rgba.size(); ++k)
      worst = std::max(worst, std::abs(int(painted.rgba[k]) - int(file.rgba[k])));
    EXPECT_LE(worst, 1) << window::SurfaceFile(layer) << " is not the generator's: run busline-texgen";

    const int n = painted.size;
    const auto at = [&](int x, int y, int c) {
      return int(painted.rgba[(static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)) * 4 + c]);
    };
    double inside = 0, seam = 0;
    for (int y = 0; y < n; ++y)
      for (int c = 0; c < 3; ++c) {
        inside += std::abs(at(1, y, c) - at(0, y, c)) + std::abs(at(y, 1, c) - at(y, 0, c));
        seam += std::abs(at(0, y, c) - at(n - 1, y, c)) + std::abs(at(y, 0, c) - at(y, n - 1, c));
      }
    EXPECT_LE(seam, inside * 2 + n) << window::SurfaceName(layer) << " shows a seam where it repeats";
  }
}

// A picture that is missing or of the wrong size costs one error line and draws its surface flat (the
// material's colour alone); the others still load.
TEST(SurfaceImages, AMissingOrMisSizedPictureIsOneErrorAndAFlatLayer) {
  const std::filesystem::path root = testing_support::FreshTempDir("surface_images");
  std::filesystem::create_directories(root / "textures");
  const window::SurfaceImage grass = window::PaintSurface(window::SurfaceLayer::Grass, window::kSurfaceSize);
  for (int i = 0; i < static_cast<int>(window::SurfaceLayer::Count); ++i) {
    const auto layer = static_cast<window::SurfaceLayer>(i);
    if (layer == window::SurfaceLayer::Dirt) continue;  // missing
    const int size = layer == window::SurfaceLayer::Brick ? 64 : window::kSurfaceSize;
    const std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4, 200);
    const auto& rgba = layer == window::SurfaceLayer::Grass ? grass.rgba : texels;
    ASSERT_TRUE(
        stbi_write_png((root / window::SurfaceFile(layer)).c_str(), size, size, 4, rgba.data(), size * 4));
  }
  const std::size_t errors = engine::Log::ErrorCount();
  const auto images = window::LoadSurfaceImages(window::ArtFiles(root));
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
  ASSERT_EQ(images.size(), static_cast<std::size_t>(window::SurfaceLayer::Count));
  const auto layer = [&](window::SurfaceLayer l) -> const window::SurfaceImage& {
    return images.at(static_cast<std::size_t>(l));
  };
  EXPECT_EQ(layer(window::SurfaceLayer::Grass).rgba, grass.rgba);
  for (window::SurfaceLayer flat : {window::SurfaceLayer::Dirt, window::SurfaceLayer::Brick}) {
    EXPECT_EQ(layer(flat).size, window::kSurfaceSize);
    ASSERT_EQ(layer(flat).rgba.size(), grass.rgba.size());
    EXPECT_TRUE(std::all_of(layer(flat).rgba.begin(), layer(flat).rgba.end(),
                            [](std::uint8_t t) { return t == 128; }));
  }
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

std::vector<float> SoundOf(std::string_view name) {
  const window::SoundArt* art = window::SoundRegistry::Game().Find(name);
  EXPECT_NE(art, nullptr) << name;
  return art ? window::SoundRegistry::Synthesize(*art, 22050, 0) : std::vector<float>{};
}

TEST(SoundRegistry, EverySoundIsAudibleAndInRange) {
  for (const std::string& name : window::SoundRegistry::Game().Names()) {
    std::vector<float> s = SoundOf(name);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_GT(Rms(s), 0.01) << name;
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f) << name;
  }
}

TEST(SoundRegistry, DirectionCuesAreDistinctAndCaptioned) {
  auto left = SoundOf("turn_left");
  auto right = SoundOf("turn_right");
  auto straight = SoundOf("go_straight");
  auto differ = [](const std::vector<float>& a, const std::vector<float>& b) {
    double d = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::abs(a[i] - b[i]);
    return d / static_cast<double>(std::min(a.size(), b.size()));
  };
  EXPECT_GT(differ(left, right), 0.02);
  EXPECT_GT(differ(left, straight), 0.02);
  EXPECT_GT(differ(right, straight), 0.02);
  const auto& sounds = window::SoundRegistry::Game();
  EXPECT_EQ(sounds.Find("turn_left")->caption, "Turn left");
  EXPECT_EQ(sounds.Find("turn_right")->caption, "Turn right");
  EXPECT_EQ(sounds.Find("go_straight")->caption, "Go straight");
  for (const char* plain : {"door_open", "narration", "thank_you"})
    EXPECT_TRUE(sounds.Find(plain)->caption.empty());
}

TEST(ClipSynth, EngineHumRisesWithRevsWithoutClicksBetweenBlocks) {
  // Count zero crossings as a pitch measure; blocks must join smoothly.
  auto crossings = [](float revs) {
    window::ClipSynth::HumState state;
    state.smoothedRevs = revs;
    state.smoothedVolume = 1;
    std::vector<float> a(11025), b(11025);
    window::ClipSynth::EngineHum(a, 22050, revs, 1, state);
    window::ClipSynth::EngineHum(b, 22050, revs, 1, state);
    EXPECT_LT(std::abs(b.front() - a.back()), 0.2f);
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0);
    return n;
  };
  EXPECT_GT(crossings(1.0f), crossings(0.0f) * 2);
  window::ClipSynth::HumState silent;
  std::vector<float> quiet(2048);
  window::ClipSynth::EngineHum(quiet, 22050, 0.5f, 0, silent);
  EXPECT_LT(Rms(quiet), 1e-3);
}

// A sound is one registry entry: a clip whose key names it plays it (a live-hum sound drives the hum,
// a spoken cue raises its caption). A clip naming a sound the registry lacks plays the missing-sound
// blip with one error line however often it plays, and a clip without a sound is silence.
TEST(MixerBackend, ClipsPlayTheSoundTheirKeyNamesAndAnUnknownOneTheBlipWithOneError) {
  window::SoundRegistry sounds;
  sounds.Add("test_horn", {.synth = [](int rate, int) {
               return std::vector<float>(static_cast<std::size_t>(rate) / 10, 0.5f);
             }});
  sounds.Add("test_cue",
             {.synth = [](int rate, int) { return std::vector<float>(static_cast<std::size_t>(rate), 0.5f); },
              .caption = "Turn round"});
  sounds.Add("test_hum",
             {.synth = [](int rate, int) { return std::vector<float>(static_cast<std::size_t>(rate), 0.5f); },
              .liveHum = true});
  // A mixer that never opened a device: every call is silent, the bookkeeping and captions still run.
  auto mixer = std::make_shared<window::MixerAudio>(sounds);
  window::MixerBackend backend(mixer);
  EXPECT_EQ(backend.ArtOf(*engine::AudioClip::Make("Horn", "test_horn", 1)), sounds.Find("test_horn"));
  EXPECT_EQ(backend.ArtOf(*engine::AudioClip::Make("Quiet", "", 1)), nullptr);

  engine::Log::SetEcho(false);  // the error line is expected
  engine::LogHistory log;       // this test's log lines
  const std::size_t errors = engine::Log::ErrorCount();
  const auto typo = engine::AudioClip::Make("Horn_Typo", "test_hron", 1);
  EXPECT_EQ(backend.ArtOf(*typo), &window::SoundRegistry::Missing());
  backend.OnPlay(1, typo, {});
  backend.OnPlay(2, typo, {});
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_EQ(engine::Log::CountSinceMark("no sound \"test_hron\" (clip \"Horn_Typo\")"), 1u);
  EXPECT_GT(Rms(window::SoundRegistry::Synthesize(window::SoundRegistry::Missing(), 22050, 0)), 0.01);

  backend.SetClock(10);
  backend.OnPlay(3, engine::AudioClip::Make("Cue", "test_cue", 1), {});
  backend.OnPlay(4, engine::AudioClip::Make("Engine", "test_hum", 1, true), {0.8f, 1.5f, true});
  backend.OnChange(4, {0.5f, 2.0f, true});
  backend.OnStop(4);
  backend.OnStop(99);  // unknown voices are ignored
  backend.OnListenerVolume(0);
  EXPECT_EQ(backend.Caption(11), "Turn round");
  EXPECT_EQ(backend.Caption(13), "");
  backend.SetClock(20);
  backend.OnPlay(5, engine::AudioClip::Make("Horn", "test_horn", 1), {});
  EXPECT_EQ(backend.Caption(20.5), "");
  EXPECT_EQ(mixer->Play(*sounds.Find("test_horn"), 0, false, 1), -1);
}

// The mixer makes its sounds on a worker thread once the device opens (the window opens it after its
// first frame). A voice asked for before its sound is ready waits and then plays: a loop however long
// that takes, a one-shot only while it is fresh; a voice stopped while it waits never plays, and with
// no device coming every voice is silence at once.
std::atomic<bool> g_gateOpen{false};

TEST(MixerBackend, AVoiceWhoseSoundIsStillBeingMadeStartsWhenItIsReady) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that opens on any machine
  window::SoundRegistry sounds;
  // The worker makes sounds in name order: "a_gate" holds it until the test lets it go.
  sounds.Add("a_gate", {.synth = [](int rate, int) {
               while (!g_gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
               return std::vector<float>(static_cast<std::size_t>(rate) / 10, 0.5f);
             }});
  sounds.Add("b_loop", {.synth = [](int rate, int) {
               return std::vector<float>(static_cast<std::size_t>(rate) / 10, 0.5f);
             }});
  g_gateOpen = false;
  auto mixer = std::make_shared<window::MixerAudio>(sounds);
  window::MixerBackend backend(mixer);
  const auto gate = engine::AudioClip::Make("Gate", "a_gate", 0.1);
  const auto loop = engine::AudioClip::Make("Loop", "b_loop", 0.1, true);

  mixer->ExpectOpen();
  backend.SetClock(0);
  backend.OnPlay(1, loop, {1, 1, true});
  backend.OnPlay(2, gate, {1, 1, false});
  backend.OnPlay(3, gate, {1, 1, false});
  backend.OnStop(3);
  EXPECT_EQ(backend.WaitingVoices(), 2u) << "nothing plays before the device opens";
  if (!mixer->Open()) GTEST_SKIP() << "SDL's dummy audio driver did not open here";
  // The loop waits behind the gate; the one-shot is no longer fresh when its sound comes.
  backend.SetClock(window::MixerBackend::kFreshSeconds + 0.1);
  EXPECT_TRUE(mixer->Waiting(*sounds.Find("b_loop"), 0));
  EXPECT_EQ(backend.WaitingVoices(), 1u) << "the stale one-shot is dropped without a word";
  g_gateOpen = true;
  const auto start = std::chrono::steady_clock::now();
  while (mixer->Waiting(*sounds.Find("b_loop"), 0) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  backend.SetClock(5);
  EXPECT_EQ(backend.WaitingVoices(), 0u);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the loop, and only the loop, plays";
  // A sound already made plays at once.
  backend.OnPlay(4, gate, {1, 1, false});
  EXPECT_EQ(backend.WaitingVoices(), 0u);
  EXPECT_EQ(Mix_Playing(-1), 2);
  mixer->Close();

  // A mixer whose device never comes keeps nothing waiting.
  auto silent = std::make_shared<window::MixerAudio>(sounds);
  window::MixerBackend quiet(silent);
  quiet.OnPlay(1, loop, {1, 1, true});
  EXPECT_EQ(quiet.WaitingVoices(), 0u);
}

// An ImGui frame without a window, so sprites can be drawn into a draw list and the vertices read.
struct ImGuiFrame {
  ImGuiFrame() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a test leaves no imgui.ini behind
    io.DisplaySize = ImVec2(640, 480);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  ~ImGuiFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  ImGuiFrame(const ImGuiFrame&) = delete;
  ImGuiFrame& operator=(const ImGuiFrame&) = delete;
  ImDrawList& List() { return *ImGui::GetForegroundDrawList(); }
};

bool HasColour(const ImDrawList& list, ImU32 colour) {
  for (const ImDrawVert& v : list.VtxBuffer)
    if (v.col == colour) return true;
  return false;
}

int g_badgeDraws = 0;

// A picture is one registry entry: a sprite whose key names it is drawn by its painter with the key's
// variant and colour. A sprite naming an art the registry lacks is drawn as the magenta missing-art
// mark with one error line however often it is drawn, and a button wears the mark as it stands.
TEST(SpritePainter, SpritesDrawTheArtTheirKeyNamesAndAnUnknownOneTheMarkWithOneError) {
  window::SpriteRegistry arts;
  arts.Add("test_badge", {.paint =
                              [](const window::ArtCanvas& c, int variant, ImVec4 tint) {
                                ++g_badgeDraws;
                                c.dl.AddRectFilled(c.P(0, 0), c.P(1, 1),
                                                   ImGui::ColorConvertFloat4ToU32(tint));
                                if (variant == 3)
                                  c.dl.AddRectFilled(c.P(0, 0), c.P(0.5f, 0.5f), IM_COL32(0, 0, 255, 255));
                              },
                          .plate = {0.1f, 0.2f, 0.3f, 1}});
  const window::SpritePainter painter(arts);
  ImGuiFrame frame;
  ImDrawList& list = frame.List();
  g_badgeDraws = 0;
  const auto badge = engine::ui::Sprite::Make("Badge", "test_badge", {1, 0, 0, 1}, 3);
  painter.Draw(list, badge.get(), ImVec2(10, 10), ImVec2(74, 74), ImVec4(1, 1, 1, 1));
  EXPECT_EQ(g_badgeDraws, 1);
  EXPECT_TRUE(HasColour(list, IM_COL32(255, 0, 0, 255)));  // the key's colour
  EXPECT_TRUE(HasColour(list, IM_COL32(0, 0, 255, 255)));  // the key's variant
  EXPECT_FLOAT_EQ(painter.ArtOf(badge.get()).plate.z, 0.3f);
  EXPECT_TRUE(painter.ArtOf(nullptr).ownBack);  // no sprite: a plain rectangle is its own back

  engine::Log::SetEcho(false);  // the error line is expected
  engine::LogHistory log;       // this test's log lines
  const std::size_t errors = engine::Log::ErrorCount();
  const auto typo = engine::ui::Sprite::Make("Badge_Typo", "test_bagde");
  EXPECT_FALSE(HasColour(list, IM_COL32(255, 0, 255, 255)));
  for (int i = 0; i < 3; ++i)
    painter.Draw(list, typo.get(), ImVec2(100, 10), ImVec2(164, 74), ImVec4(1, 1, 1, 1));
  EXPECT_TRUE(HasColour(list, IM_COL32(255, 0, 255, 255)));
  EXPECT_EQ(&painter.ArtOf(typo.get()), &window::SpriteRegistry::Missing());
  EXPECT_TRUE(painter.ArtOf(typo.get()).ownBack);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_EQ(engine::Log::CountSinceMark("no sprite art \"test_bagde\" (sprite \"Badge_Typo\")"), 1u);
  EXPECT_EQ(g_badgeDraws, 1);
}

// Art files are read only from inside the assets folder; a picture or sound that cannot be read is one
// error line and no data, never a crash.
TEST(ArtFiles, ReadsPicturesAndSoundsInsideTheAssetsFolderOnly) {
  const std::filesystem::path root = testing_support::FreshTempDir("art_files");
  std::filesystem::create_directories(root / "art");
  const window::ArtFiles files(root);
  EXPECT_EQ(window::ArtFiles::WithVariant("art/flag_{variant}.png", 3), "art/flag_3.png");
  for (const char* refused : {"", "/etc/passwd", "../outside.png", "art/../../outside.png"}) {
    std::string why;
    EXPECT_FALSE(files.Locate(refused, &why)) << refused;
    EXPECT_FALSE(why.empty()) << refused;
  }
  EXPECT_EQ(files.Locate("art/flag_3.png"), root / "art" / "flag_3.png");
  EXPECT_FALSE(window::ArtFiles().Locate("art/flag_3.png"));  // no assets folder at all

  const unsigned char rgb[2 * 1 * 3] = {255, 0, 0, 0, 0, 255};
  ASSERT_TRUE(stbi_write_png((root / "art" / "two.png").c_str(), 2, 1, 3, rgb, 6));
  const auto image = files.LoadImage("art/two.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 255}));

  // A second of a 16-bit mono square wave at 8000 Hz, read at 16000 Hz.
  const auto wav = root / "art" / "beep.wav";
  {
    std::ofstream out(wav, std::ios::binary);
    const auto text = [&](const char* t) { out.write(t, 4); };
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    text("RIFF");
    u32(36 + 16000);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(8000);   // frames a second
    u32(16000);  // bytes a second
    u16(2);      // bytes a frame
    u16(16);     // bits a sample
    text("data");
    u32(16000);
    for (int i = 0; i < 8000; ++i) u16(static_cast<std::uint16_t>(i % 20 < 10 ? 16000 : -16000));
  }
  const auto samples = files.LoadSound("art/beep.wav", 16000);
  ASSERT_TRUE(samples);
  EXPECT_NEAR(static_cast<double>(samples->size()), 16000, 200);
  EXPECT_NEAR(Rms(*samples), 0.49, 0.1);

  std::ofstream(root / "art" / "broken.png") << "not a picture";
  std::ofstream(root / "art" / "broken.wav") << "not a sound";
  const std::size_t errors = engine::Log::ErrorCount();
  EXPECT_FALSE(files.LoadImage("art/broken.png"));
  EXPECT_FALSE(files.LoadSound("art/broken.wav", 16000));
  EXPECT_FALSE(files.LoadImage("../two.png"));
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
}

// Every sprite and clip the game's scenes make names an entry of the window's registries, so none of
// them shows the missing-art mark or plays the blip: the pictures and sounds on every scene's objects,
// and those the level and its route handler hold to swap in (dashboard cycles, door panel faces, the
// spoken directions).
TEST(ArtRegistries, EverySpriteAndClipOfTheGameHasItsArt) {
  std::set<std::string> sprites, clips;
  const auto collect = [&](engine::World& world) {
    for (const auto* image : world.FindComponents<engine::ui::Image>(true))
      if (image->sprite) sprites.insert(image->sprite->key.art);
    for (const auto* source : world.FindComponents<engine::AudioSource>(true))
      if (source->clip) clips.insert(source->clip->key.sound);
  };
  for (const char* scene : {"Boot", "Bus_Offline_Profile", "Bus_Offline_Menu", "Render_Test", "Test_Track"}) {
    TestWorld w;
    content::RegisterGameScenes(w->scenes());
    const int index = w->scenes().IndexOf(scene);
    ASSERT_GE(index, 0) << scene;
    w->LoadImmediately(index);
    w.Frames(2);
    collect(*w);
  }
  for (const Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode});
    run.Frames(2);
    collect(run.w());
    const auto& dashboard = mode == Level_Mode::City ? run.city().HA.MIHWC : run.offroad().HA.MIHWC;
    for (const auto* cycle : {&dashboard.DB_Sprites, &dashboard.RB_Sprites, &dashboard.Light_Button_Sprites,
                              &dashboard.Indicator_Left, &dashboard.Indicator_Right})
      for (const auto& sprite : *cycle) sprites.insert(sprite->key.art);
  }
  {
    Level_Run run({.mode = Level_Mode::City});
    const Person_Out& stop = run.Bus().GetComponent<Bus_Offline_Player>()->PBDD;
    for (const auto& sprite : {stop.Door.Door_Icon, stop.Door.Fuel_Icon, stop.Door.Money_Icon})
      sprites.insert(sprite->key.art);
    for (const auto& clip : {stop.Direction_S.Left_Direction, stop.Direction_S.Right_Direction,
                             stop.Direction_S.Straight_Direction})
      clips.insert(clip->key.sound);
  }
  sprites.erase("");  // a plain rectangle
  clips.erase("");    // silence
  EXPECT_GT(sprites.size(), 20u);
  EXPECT_GT(clips.size(), 10u);
  for (const std::string& art : sprites) EXPECT_NE(window::SpriteRegistry::Game().Find(art), nullptr) << art;
  for (const std::string& sound : clips)
    EXPECT_NE(window::SoundRegistry::Game().Find(sound), nullptr) << sound;
}

TEST(ViewVolume, SkipsOnlyMeshesWhollyOutsideTheCamerasView) {
  // A camera at the origin looking along +Z, 60 degrees, far clip 200.
  window::CameraView camera;
  camera.position = {0, 0, 0};
  camera.farClip = 200;
  const glm::mat4 viewProj = window::SceneRenderer::ProjectionMatrix(camera, 16.0f / 9.0f) *
                             window::SceneRenderer::ViewMatrix(camera);
  const window::ViewVolume volume(viewProj);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 20}, 1, true},     // straight ahead
      {{0, 0, -20}, 1, false},   // behind
      {{0, 0, -20}, 25, true},   // behind, but big enough to reach round the camera
      {{0, 0, 260}, 5, false},   // past the far clip
      {{0, 0, 205}, 10, true},   // straddling the far clip
      {{200, 0, 20}, 5, false},  // far off to the right
      {{14, 0, 20}, 2, true},    // inside the wide screen's right edge
      {{0, 60, 20}, 5, false},   // high above the top edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(volume.Touches(c.centre, c.radius), c.seen)
        << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  // A unit-box mesh scaled to a 10 x 2 x 4 block has half its diagonal as radius.
  const glm::mat4 block = glm::scale(glm::mat4(1), glm::vec3(10, 2, 4));
  EXPECT_NEAR(window::ViewVolume::UnitBoxRadius(block), 0.5f * std::sqrt(120.0f), 1e-4f);
}

// The pattern a surface is drawn with is the one its material carries, whatever the material is called.
TEST(SceneWalker, MaterialsDrawTheirOwnPatternAndEmissiveLampsGlow) {
  const std::pair<engine::SurfacePattern, window::Pattern> patterns[] = {
      {engine::SurfacePattern::Road, window::Pattern::Road},
      {engine::SurfacePattern::Grass, window::Pattern::Grass},
      {engine::SurfacePattern::Glass, window::Pattern::Glass},
      {engine::SurfacePattern::Lamp, window::Pattern::Lamp},
      {engine::SurfacePattern::Plain, window::Pattern::Plain},
      {engine::SurfacePattern::Brick, window::Pattern::Brick},
      {engine::SurfacePattern::Beam, window::Pattern::Beam},
  };
  for (const auto& [pattern, drawn] : patterns) {
    const engine::Material grassNamed("Grass_Field", {1, 1, 1, 1}, pattern);
    EXPECT_EQ(window::SceneWalker::LookOf(&grassNamed).pattern, drawn) << static_cast<int>(pattern);
  }
  engine::Material lamp("Street_Lamp_Bulb", {1, 0.8f, 0.5f, 1}, engine::SurfacePattern::Lamp);
  lamp.emissive = true;
  lamp.SetTextureOffset(engine::Material::kMainTexture, {0.25f, 0});
  window::SurfaceLook look = window::SceneWalker::LookOf(&lamp);
  EXPECT_FLOAT_EQ(look.emissive.x, 1);
  EXPECT_LT(look.color.x, 0.5f);
  EXPECT_FLOAT_EQ(look.offset.x, 0.25f);
  EXPECT_FLOAT_EQ(window::SceneWalker::LookOf(nullptr).color.w, 1);
}

TEST(SceneWalker, SkyTurnsByItsRotationAndNightSkiesShowStars) {
  engine::Material day("World_Material_Sunny", {0.3f, 0.5f, 0.9f, 1});
  day.SetFloat("_Rotation", 42);
  window::SkyLook d = window::SceneWalker::SkyOf(&day, {1, 1, 1});
  EXPECT_FLOAT_EQ(d.rotationDegrees, 42);
  EXPECT_EQ(d.stars, 0);
  engine::Material night("World_Material_Night", {0.02f, 0.03f, 0.08f, 1});
  EXPECT_GT(window::SceneWalker::SkyOf(&night, {1, 1, 1}).stars, 0.5f);
}

TEST(SceneWalker, ReadsTheMainCameraLightsAndEnabledRenderers) {
  TestWorld w;
  auto material = std::make_shared<engine::Material>("Bus_Paint", engine::Color{1, 0.8f, 0, 1});
  engine::GameObject& low = w->CreateObject("Low_Camera");
  low.AddComponent<engine::Camera>().depth = 0;
  engine::GameObject& high = w->CreateObject("Cutscene_Camera");
  high.SetLocalPosition({1, 2, 3});
  auto& cam = high.AddComponent<engine::Camera>();
  cam.depth = 5;
  cam.farClip = 130;
  engine::GameObject& sun = w->CreateObject("Sun");
  sun.AddComponent<engine::Light>(engine::LightType::Directional, 1.6f);
  w->CreateObject("Lamp").AddComponent<engine::Light>(engine::LightType::Point, 2.0f);
  engine::GameObject& bus = w->CreateObject("Bus");
  bus.SetLocalScale({2, 2, 2});
  bus.AddComponent<engine::MeshRenderer>(engine::ShapeKind::Box, engine::Vec3{2.5f, 3, 12}, material);
  w->CreateObject("Hidden")
      .AddComponent<engine::MeshRenderer>(engine::ShapeKind::Box, engine::Vec3{1, 1, 1}, material)
      .SetEnabled(false);
  w->CreateObject("Group").AddComponent<engine::MeshRenderer>(engine::ShapeKind::Composite,
                                                              engine::Vec3{1, 1, 1}, material);
  w->CreateObject("Person").AddComponent<engine::MeshRenderer>(engine::ShapeKind::Capsule,
                                                               engine::Vec3{0.5f, 1.8f, 0.5f}, material);
  w->CreateObject("Beam").AddComponent<engine::MeshRenderer>(engine::ShapeKind::Cone, engine::Vec3{4, 30, 9},
                                                             material);
  w->CreateObject("Kerb").AddComponent<engine::MeshRenderer>(engine::ShapeKind::Wedge,
                                                             engine::Vec3{0.4f, 0.2f, 3}, material);
  w->CreateObject("Rain_Set").AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Rain);
  w->CreateObject("Dust").AddComponent<engine::ParticleEmitter>(engine::ParticleKind::Dust).rate = 10;
  w.Frames(1);

  window::SceneWalker walker(nullptr);
  window::RenderFrame frame;
  walker.Read(*w, frame);
  EXPECT_FLOAT_EQ(frame.camera.farClip, 130);
  EXPECT_FLOAT_EQ(frame.camera.position.y, 2);
  EXPECT_FLOAT_EQ(frame.lighting.sunIntensity, 1.6f);
  EXPECT_EQ(frame.lighting.lamps.size(), 1u);
  EXPECT_TRUE(frame.lighting.rain);
  EXPECT_FALSE(frame.particles.empty());
  // The bus box, the capsule (cylinder + two caps), the cone and the wedge; not the disabled box or the
  // group.
  ASSERT_EQ(frame.items.size(), 6u);
  const auto find = [&](window::Primitive p) -> const window::DrawItem* {
    for (const auto& item : frame.items)
      if (item.mesh == window::MeshCache::Id(p)) return &item;
    return nullptr;
  };
  const window::DrawItem* box = find(window::Primitive::Box);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(glm::length(glm::vec3(box->model[2])), 24, 1e-4);  // 12 m deep x object scale 2
  const window::DrawItem* cone = find(window::Primitive::Cone);
  ASSERT_NE(cone, nullptr);
  EXPECT_NEAR(glm::length(glm::vec3(cone->model[2])), 4, 1e-4);  // round: its depth is its diameter
  const window::DrawItem* wedge = find(window::Primitive::Wedge);
  ASSERT_NE(wedge, nullptr);
  EXPECT_NEAR(glm::length(glm::vec3(wedge->model[2])), 3, 1e-4);

  high.SetActive(false);
  walker.Read(*w, frame);
  EXPECT_FLOAT_EQ(frame.camera.farClip, 1000);  // back to the other camera
  high.SetActive(true);
  walker.Read(*w, frame);
  EXPECT_FLOAT_EQ(frame.camera.farClip, 130);
  cam.SetEnabled(false);  // a disabled camera on an active object is passed over too
  walker.Read(*w, frame);
  EXPECT_FLOAT_EQ(frame.camera.farClip, 1000);
}

// A canvas with a button, a slider, an input field and a relay in a row, at the reference size.
struct UiFixture {
  TestWorld w;
  engine::GameObject* canvas = nullptr;
  int clicks = 0, relayClicks = 0, relayDowns = 0;
  engine::ui::Slider* slider = nullptr;
  engine::ui::InputField* field = nullptr;
  engine::ui::Button* button = nullptr;

  engine::GameObject& Place(const char* name, float x) {
    engine::GameObject& o = w->CreateObject(name, canvas);
    o.AddComponent<engine::ui::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{x, 100},
                                              engine::Vec2{200, 80});
    return o;
  }
  UiFixture() {
    canvas = &w->CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject& b = Place("Button", 200);
    b.AddComponent<engine::ui::Image>();
    button = &b.AddComponent<engine::ui::Button>();
    button->Bind("Go", [this] { ++clicks; });
    slider = &Place("Slider", 500).AddComponent<engine::ui::Slider>(0.0f, 10.0f, 0.0f);
    field = &Place("Field", 800).AddComponent<engine::ui::InputField>();
    field->SetCharacterLimit(4);
    auto& relay = Place("Relay", 1100).AddComponent<engine::ui::PointerClickRelay>();
    relay.AddEntry(engine::ui::PointerEventKind::PointerClick, [this] { ++relayClicks; });
    relay.AddEntry(engine::ui::PointerEventKind::PointerDown, [this] { ++relayDowns; });
    w.Frames(1);
  }
};

constexpr engine::Vec2 kScreen{1280, 720};

TEST(UiPointer, TapsButtonsOnlyWhenReleasedOverThemAndInteractable) {
  UiFixture f;
  window::UiPointer pointer;
  EXPECT_TRUE(pointer.Press(*f.w, kScreen, {200, 100}));
  EXPECT_EQ(pointer.PressedObject(), &f.button->Object());
  pointer.Release(*f.w, kScreen, {205, 105});
  EXPECT_EQ(f.clicks, 1);
  // Dragged off before release: no tap.
  pointer.Press(*f.w, kScreen, {200, 100});
  pointer.Release(*f.w, kScreen, {640, 600});
  EXPECT_EQ(f.clicks, 1);
  f.button->interactable = false;
  pointer.Press(*f.w, kScreen, {200, 100});
  pointer.Release(*f.w, kScreen, {200, 100});
  EXPECT_EQ(f.clicks, 1);
  // Empty screen: the press is not the UI's.
  EXPECT_FALSE(pointer.Press(*f.w, kScreen, {640, 600}));
}

TEST(UiPointer, DragsSlidersTypesIntoFieldsWithinTheLimitAndRelaysClicks) {
  UiFixture f;
  window::UiPointer pointer;
  pointer.Press(*f.w, kScreen, {450, 100});  // the slider's left edge
  EXPECT_NEAR(f.slider->value(), 2.5f, 0.01f);
  pointer.Move(*f.w, kScreen, {600, 100});
  EXPECT_NEAR(f.slider->value(), 10, 0.01f);
  pointer.Release(*f.w, kScreen, {600, 100});

  pointer.Press(*f.w, kScreen, {800, 100});
  pointer.Release(*f.w, kScreen, {800, 100});
  ASSERT_TRUE(pointer.Typing());
  pointer.Type("Ana");
  pointer.Type("bel");
  EXPECT_EQ(f.field->text(), "Anab");
  pointer.Backspace();
  EXPECT_EQ(f.field->text(), "Ana");
  pointer.Press(*f.w, kScreen, {1100, 100});  // pressing elsewhere ends the edit
  EXPECT_FALSE(pointer.Typing());
  EXPECT_EQ(f.relayDowns, 1);
  pointer.Release(*f.w, kScreen, {1100, 100});
  EXPECT_EQ(f.relayClicks, 1);
}

TEST(UiPointer, TabMovesBetweenFieldsAndEnterSubmitsOrMovesOn) {
  TestWorld w;
  engine::GameObject& canvas = w->CreateObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  engine::GameObject& form = w->CreateObject("Pofile", &canvas);
  auto field = [&](const char* name, float y) -> engine::ui::InputField& {
    engine::GameObject& o = w->CreateObject(name, &form);
    o.AddComponent<engine::ui::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{300, y},
                                              engine::Vec2{200, 60});
    return o.AddComponent<engine::ui::InputField>();
  };
  auto& name = field("User_Name", 100);
  auto& locked = field("Locked", 200);
  locked.interactable = false;
  auto& age = field("User_Age", 300);
  int saves = 0;
  // The form saves only when both fields hold something.
  const auto save = [&](const std::string&) {
    if (name.text().empty() || age.text().empty()) return;
    ++saves;
    form.SetActive(false);
  };
  name.onSubmit.AddListener(save);
  age.onSubmit.AddListener(save);
  w.Frames(1);
  window::UiPointer pointer;

  ASSERT_TRUE(pointer.FocusNext(*w, kScreen));
  EXPECT_TRUE(name.isFocused()) << "the first field first";
  pointer.Type("Ana");
  pointer.FocusNext(*w, kScreen);
  EXPECT_TRUE(age.isFocused()) << "a field that takes no input is passed over";
  pointer.FocusNext(*w, kScreen);
  EXPECT_TRUE(name.isFocused()) << "round to the first";
  pointer.FocusNext(*w, kScreen, true);
  EXPECT_TRUE(age.isFocused()) << "Shift+Tab goes back";

  pointer.FocusNext(*w, kScreen);
  pointer.Submit(*w, kScreen);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(age.isFocused()) << "an incomplete form moves on to the next field";
  pointer.Type("41");
  pointer.Submit(*w, kScreen);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(pointer.Typing()) << "the form went away with the save";
  EXPECT_FALSE(pointer.FocusNext(*w, kScreen)) << "no field left to edit";
}

// Minimise/restore become background/foreground once each: the start-up "shown" and repeated
// hide events (minimised and hidden both arrive) report nothing more.
TEST(WindowVisibility, ReportsOnlyChangesBetweenBackgroundAndForeground) {
  using platform::ads::AppState;
  window::WindowVisibility visibility;
  EXPECT_EQ(visibility.Update(true), std::nullopt);
  EXPECT_EQ(visibility.Update(false), AppState::Background);
  EXPECT_EQ(visibility.Update(false), std::nullopt);
  EXPECT_EQ(visibility.Update(true), AppState::Foreground);
  EXPECT_EQ(visibility.Update(true), std::nullopt);
}

}  // namespace
