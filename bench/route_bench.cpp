// A full City level played by the built-in driver, headless: opening, weather, engine start, seatbelt,
// the drive to the middle stop, its door sequence, the drive to the end stop and the closing sequence up
// to the completion panel. Figures, each the CPU time of the worst of the five levels:
//   city_level_cpu_s       the level's script (tests/scripts/city_level_N.busl) through the real runner,
//                          as `busline --headless --script` runs it: start-up, scene build, every command
//   city_level_game_cpu_s  the game alone: the same play by direct calls, frames and taps, no runner
// and autoplay_cpu_s, the built-in player's tour of all ten levels (`busline --autoplay`).
#include <fmt/format.h>
#include <sys/resource.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "app/Runner.h"
#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/driver/Built_In_Driver.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

namespace {

using platform::driver::Built_In_Driver;
using platform::driver::Drive_Status;

constexpr double kFrame = 1.0 / 60.0;

class Level_Player {
 public:
  explicit Level_Player(engine::World& world) : w_(world) {}

  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) w_.RunFrame(kFrame);
  }
  void Until(const char* name, double limit) {
    // Looked up once: a name search over the whole scene every frame would cost more than the frame.
    engine::GameObject* o = nullptr;
    for (double t = 0; t < limit; t += kFrame) {
      if (!o) o = w_.FindUnique(name);
      if (o && o->ActiveInHierarchy()) return;
      w_.RunFrame(kFrame);
    }
    throw std::runtime_error(std::string("timed out waiting for ") + name);
  }
  void Click(const char* operation) {
    for (engine::ui::Button* b : w_.FindComponents<engine::ui::Button>())
      if (b->IsBoundTo(operation) && b->IsInteractable() && b->Click()) return;
    throw std::runtime_error(std::string("no active button for ") + operation);
  }
  void Drive() {
    Built_In_Driver* driver = Built_In_Driver::For_Active_Bus(w_);
    if (!driver) throw std::runtime_error("no bus to drive");
    driver->Begin();
    for (double t = 0; t < 600 && driver->Status() == Drive_Status::Driving; t += kFrame) w_.RunFrame(kFrame);
    if (driver->Status() != Drive_Status::Arrived)
      throw std::runtime_error("drive failed: " + driver->Reason());
  }

 private:
  engine::World& w_;
};

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// What the runner prints goes nowhere while it runs: the bench prints only its figures.
class QuietOutput {
 public:
  QuietOutput() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
  ~QuietOutput() { std::cout.rdbuf(saved_); }
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

 private:
  std::ostringstream sink_;
  std::streambuf* saved_;
};

// The command-line options a level script asks for in its "# args:" header.
void ReadScriptArgs(const std::string& file, app::Options& options) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  std::istringstream words(
      line.substr(line.find(':') == std::string::npos ? line.size() : line.find(':') + 1));
  std::string word;
  while (words >> word) {
    std::string value;
    if (!(words >> value)) break;
    if (word == "--scene") options.scene = value;
    if (word == "--level") options.level = std::stoi(value);
    if (word == "--bus") options.bus = std::stoi(value);
  }
}

std::filesystem::path FreshDataDir(const std::string& what) {
  const auto dir =
      std::filesystem::temp_directory_path() / fmt::format("busline-bench-{}-{}", what, ::getpid());
  std::filesystem::remove_all(dir);
  return dir;
}

// One run of the runner as the binary makes it; the CPU time it took, or a negative value on failure.
double RunnerCpuSeconds(app::Options options, const std::string& what) {
  const std::filesystem::path dir = FreshDataDir(what);
  options.headless = true;
  options.dataDir = dir.string();
  int status = 0;
  const double begin = CpuSeconds();
  {
    QuietOutput quiet;
    app::Runner runner(options);
    status = runner.Run();
  }
  const double spent = CpuSeconds() - begin;
  std::filesystem::remove_all(dir);
  if (status != app::kExitOk) {
    fmt::print(stderr, "route bench: {} ended with exit status {}\n", what, status);
    return -1;
  }
  return spent;
}

double ScriptedCityLevel(int level) {
  app::Options options;
  options.script = fmt::format("{}/city_level_{}.busl", BUSLINE_SCRIPTS_DIR, level);
  ReadScriptArgs(options.script, options);
  return RunnerCpuSeconds(options, fmt::format("city-{}", level));
}

double PlayCityLevel(int level, int bus) {
  engine::Log::SetEcho(false);
  const double begin = CpuSeconds();
  engine::World world;
  Cross_Scene_Selection::Of(world).Level_No = level;
  Cross_Scene_Selection::Of(world).B_Choice = bus;
  content::RegisterGameScenes(world.scenes());
  world.LoadImmediately(world.scenes().IndexOf(Scene_List::City));
  Level_Player p(world);
  p.Until("Season_Panel", 40);
  p.Click("SOn");
  p.Click("Engine_Powerup");
  p.Frames(1.2);
  p.Click("Seatbelt_Lock");
  p.Drive();
  p.Until("Middel_Door", 5);
  p.Click("Door_On_Middel");
  p.Until("RC_Control", 30);
  p.Drive();
  p.Until("End_Door", 5);
  p.Click("Door_On_End");
  p.Until("Complete_Panel", 30);
  return CpuSeconds() - begin;
}

void RouteBench(std::vector<BenchFigure>& out) {
  engine::Log::SetEcho(false);
  double scripted = 0, game = 0;
  for (int level = 0; level < 5; ++level) {
    const double run = ScriptedCityLevel(level);
    if (run < 0) return;
    scripted = std::max(scripted, run);
    game = std::max(game, PlayCityLevel(level, level));
  }
  app::Options tour;
  tour.autoplay = true;
  tour.seed = 1;
  const double autoplay = RunnerCpuSeconds(tour, "autoplay");
  engine::Log::SetEcho(true);
  out.push_back({"city_level_cpu_s", scripted, "s"});
  out.push_back({"city_level_game_cpu_s", game, "s"});
  if (autoplay >= 0) out.push_back({"autoplay_cpu_s", autoplay, "s"});
}

const BenchRegistration kRouteBench("route", RouteBench,
                                    {"city_level_cpu_s", "city_level_game_cpu_s", "autoplay_cpu_s"});

}  // namespace
