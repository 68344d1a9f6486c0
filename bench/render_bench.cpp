// Frame time in the window at 1280x720: the busiest scene of the game against the same window showing
// only ground and sky, measured in the same run. Needs a display (xvfb-run works).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchRegistry.h"
#include "content/Assets_Dir.h"
#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

#ifdef BUSLINE_HAS_WINDOW
#include "app/window/WindowFrontend.h"

namespace {

constexpr int kWarmupFrames = 20;
constexpr int kMeasuredFrames = 150;

// Milliseconds of one whole frame of world: events, the game frame, drawing.
double FrameMs(window::WindowFrontend& front, engine::World& world) {
  const auto start = std::chrono::steady_clock::now();
  front.PumpEvents(world);
  world.RunFrame(1.0 / 60);
  front.Render(world);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.at(samples.size() / 2);
}

// Median frame times of the two worlds, drawn in turns in the same window so both see the same load
// of a shared machine.
std::pair<double, double> MedianFrameMs(window::WindowFrontend& front, engine::World& a, engine::World& b) {
  std::vector<double> first, second;
  for (int i = 0; i < kWarmupFrames + kMeasuredFrames; ++i) {
    const double msA = FrameMs(front, a);
    const double msB = FrameMs(front, b);
    if (i < kWarmupFrames) continue;
    first.push_back(msA);
    second.push_back(msB);
  }
  return {Median(first), Median(second)};
}

std::size_t DrawnRenderers(engine::World& world) {
  return world.FindComponents<engine::MeshRenderer>().size();
}

struct Candidate {
  int scene = -1;
  int level = 0;
};

// Builds scene `index` at level `level` (the cross-scene selection) in world.
void Build(engine::World& world, const Candidate& c) {
  Cross_Scene_Selection::Selection& selection = Cross_Scene_Selection::Of(world);
  selection.Level_No = selection.Offroad_No = c.level;
  content::RegisterGameScenes(world.scenes());
  world.LoadImmediately(c.scene);
  world.RunFrame(1.0 / 60);
}

// The busiest level: every level of both modes, by active renderers. Without level scenes, the busiest
// scene of any kind.
Candidate BusiestLevel() {
  engine::World probe;
  content::RegisterGameScenes(probe.scenes());
  std::vector<Candidate> candidates;
  for (std::string_view mode : {Scene_List::City, Scene_List::Offroad}) {
    const int index = probe.scenes().IndexOf(mode);
    for (int level = 0; index >= 0 && level < 5; ++level) candidates.push_back({index, level});
  }
  if (candidates.empty()) {
    for (int index = 0; index < probe.scenes().Count(); ++index) candidates.push_back({index, 0});
  }
  Candidate best;
  std::size_t most = 0;
  for (const Candidate& c : candidates) {
    engine::World world;
    Build(world, c);
    const std::size_t count = world.FindComponents<engine::MeshRenderer>(true).size();
    if (count > most) {
      most = count;
      best = c;
    }
  }
  return best;
}

// Ground and sky only, seen from where the level's camera looks.
void BuildBaseline(engine::World& world, const engine::World& level) {
  auto& settings = engine::RenderSettings::Of(world);
  settings.skybox = std::make_shared<engine::Material>("Baseline_Sky", engine::Color{0.25f, 0.5f, 0.9f, 1});
  engine::GameObject& ground = world.CreateObject("Ground");
  ground.AddComponent<engine::MeshRenderer>(
      engine::ShapeKind::Plane, engine::Vec3{2000, 1, 2000},
      engine::MaterialLibrary::Of(world).GetOrCreate("Grass_Field", {0.42f, 0.58f, 0.28f, 1},
                                                     engine::SurfacePattern::Grass));
  engine::GameObject& camera = world.CreateObject("Camera");
  if (const engine::Camera* main = engine::Camera::Main(level)) {
    camera.SetPose(main->Object().Position(), main->Object().Rotation());
    auto& c = camera.AddComponent<engine::Camera>();
    c.fieldOfView = main->fieldOfView;
    c.farClip = main->farClip;
  } else {
    camera.SetLocalPosition({0, 3, -10});
    camera.AddComponent<engine::Camera>();
  }
}

void RenderBench(std::vector<BenchFigure>& out) {
  if (!window::WindowFrontend::DisplayAvailable()) {
    std::fprintf(stderr, "render bench skipped: no display (run it under xvfb-run)\n");
    return;
  }
  engine::Log::SetEcho(false);
  const Candidate busiest = BusiestLevel();
  if (busiest.scene < 0) {
    std::fprintf(stderr, "render bench skipped: no scene draws anything\n");
    engine::Log::SetEcho(true);
    return;
  }
  // The level's World runs before the window opens: the window installs its font metrics and sound
  // on the World that runs.
  engine::World level;
  Build(level, busiest);
  window::WindowFrontend front;
  window::WindowDef def;
  def.vsync = false;  // measure drawing, not the display's refresh
  def.audio = false;
  def.assetsDir = content::Assets_Dir().string();  // the surface pictures, as the game draws them
  if (!front.Open(def)) {
    std::fprintf(stderr, "render bench skipped: the window did not open\n");
    engine::Log::SetEcho(true);
    return;
  }
  std::fprintf(stderr, "render bench: scene %s level %d, %zu renderers\n",
               level.scenes().ActiveName().c_str(), busiest.level, DrawnRenderers(level));
  engine::World baseline;
  BuildBaseline(baseline, level);
  const auto [levelMs, baselineMs] = MedianFrameMs(front, level, baseline);
  front.Close();
  engine::Log::SetEcho(true);
  out.push_back({"frame_ms_level", levelMs, "ms"});
  out.push_back({"frame_ms_baseline", baselineMs, "ms"});
  out.push_back({"frame_ratio", baselineMs > 0 ? levelMs / baselineMs : 0, "x"});
}

const BenchRegistration kRenderBench("render", RenderBench,
                                     {"frame_ms_level", "frame_ms_baseline", "frame_ratio"});

}  // namespace

#endif
