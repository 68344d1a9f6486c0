// The window's parts that need no display: procedural meshes, clip synthesis, the audio backend's
// voice bookkeeping, reading a scene into a render frame, and the pointer on the UI model.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ClipSynth.h"
#include "app/window/MeshBuilder.h"
#include "app/window/MixerAudio.h"
#include "app/window/MixerBackend.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SceneWalker.h"
#include "app/window/UiPointer.h"
#include "app/window/ViewVolume.h"
#include "app/window/WindowVisibility.h"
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
#include "support/TestWorld.h"

namespace {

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
      {"cone", window::MeshBuilder::Cone()},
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
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipSynth, EverySoundIsAudibleAndInRange) {
  for (int k = 0; k <= static_cast<int>(window::SynthKind::Error); ++k) {
    auto kind = static_cast<window::SynthKind>(k);
    std::vector<float> s = window::ClipSynth::Synthesize(kind, 22050);
    ASSERT_FALSE(s.empty()) << k;
    EXPECT_GT(Rms(s), 0.01) << k;
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f) << k;
  }
}

TEST(ClipSynth, DirectionCuesAreDistinctAndCaptioned) {
  auto left = window::ClipSynth::Synthesize(window::SynthKind::TurnLeft, 22050);
  auto right = window::ClipSynth::Synthesize(window::SynthKind::TurnRight, 22050);
  auto straight = window::ClipSynth::Synthesize(window::SynthKind::GoStraight, 22050);
  auto differ = [](const std::vector<float>& a, const std::vector<float>& b) {
    double d = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::abs(a[i] - b[i]);
    return d / static_cast<double>(std::min(a.size(), b.size()));
  };
  EXPECT_GT(differ(left, right), 0.02);
  EXPECT_GT(differ(left, straight), 0.02);
  EXPECT_GT(differ(right, straight), 0.02);
  EXPECT_EQ(window::ClipSynth::Caption(window::SynthKind::TurnLeft), "Turn left");
  EXPECT_EQ(window::ClipSynth::Caption(window::SynthKind::TurnRight), "Turn right");
  EXPECT_EQ(window::ClipSynth::Caption(window::SynthKind::GoStraight), "Go straight");
  EXPECT_TRUE(window::ClipSynth::Caption(window::SynthKind::Door).empty());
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

TEST(MixerBackend, RecipesMapToTheirSoundsAndSpokenCuesRaiseCaptions) {
  using engine::SynthRecipe;
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("x", SynthRecipe::Brake, 1)),
            window::SynthKind::BrakeHiss);
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("x", SynthRecipe::ReverseBeep, 1)),
            window::SynthKind::ReverseBeeper);
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("Sound[0]", SynthRecipe::SeatbeltChime, 1)),
            window::SynthKind::SeatbeltChime);
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("Sound[1]", SynthRecipe::SeatbeltClick, 1)),
            window::SynthKind::SeatbeltClick);
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("Left_Direction", SynthRecipe::Voice, 1)),
            window::SynthKind::TurnLeft);
  EXPECT_EQ(
      window::MixerBackend::KindOf(*engine::AudioClip::Make("Straight_Direction", SynthRecipe::Voice, 1)),
      window::SynthKind::GoStraight);
  // Spoken lines that name no direction are plain speech, whatever their variant: the level's
  // instruction narration must not be captioned as a turn.
  for (int variant : {0, 1, 2, 3}) {
    EXPECT_EQ(window::MixerBackend::KindOf(
                  *engine::AudioClip::Make("Sound[6]", SynthRecipe::Voice, 20, false, variant)),
              window::SynthKind::Narration)
        << variant;
  }
  EXPECT_TRUE(window::ClipSynth::Caption(window::SynthKind::Narration).empty());
  EXPECT_EQ(window::MixerBackend::KindOf(*engine::AudioClip::Make("Thank_You_Sound", SynthRecipe::Voice, 2)),
            window::SynthKind::ThankYou);

  // A mixer that never opened a device: every call is silent, captions still show.
  auto mixer = std::make_shared<window::MixerAudio>();
  window::MixerBackend backend(mixer);
  backend.SetClock(10);
  backend.OnPlay(1, engine::AudioClip::Make("Right_Direction", SynthRecipe::Voice, 1), {});
  backend.OnPlay(2, engine::AudioClip::Make("Engine", SynthRecipe::EngineIdle, 1, true), {0.8f, 1.5f, true});
  backend.OnChange(2, {0.5f, 2.0f, true});
  backend.OnStop(2);
  backend.OnStop(99);  // unknown voices are ignored
  backend.OnListenerVolume(0);
  EXPECT_EQ(backend.Caption(11), "Turn right");
  EXPECT_EQ(backend.Caption(13), "");
  backend.SetClock(20);
  backend.OnPlay(3, engine::AudioClip::Make("Sound[6]", SynthRecipe::Voice, 20, false, 1), {});
  EXPECT_EQ(backend.Caption(20.5), "");
  EXPECT_EQ(mixer->Play(window::SynthKind::Door, false, 1), -1);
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

TEST(SceneWalker, MaterialsPickPatternsAndEmissiveLamps) {
  EXPECT_EQ(window::SceneWalker::PatternForName("Road_Asphalt"), window::Pattern::Road);
  EXPECT_EQ(window::SceneWalker::PatternForName("Grass_Field"), window::Pattern::Grass);
  EXPECT_EQ(window::SceneWalker::PatternForName("Bus_Window_Glass"), window::Pattern::Glass);
  EXPECT_EQ(window::SceneWalker::PatternForName("Plain"), window::Pattern::Plain);
  engine::Material lamp("Street_Lamp_Bulb", {1, 0.8f, 0.5f, 1});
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
  // The bus box and the capsule (cylinder + two caps); not the disabled box or the group.
  ASSERT_EQ(frame.items.size(), 4u);
  const window::DrawItem* box = nullptr;
  for (const auto& item : frame.items)
    if (item.mesh == window::MeshCache::Id(window::Primitive::Box)) box = &item;
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(glm::length(glm::vec3(box->model[2])), 24, 1e-4);  // 12 m deep x object scale 2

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
