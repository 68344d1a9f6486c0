// Soak: level runs one after another in one process (the built-in player's tour of every City and
// Off-road level, again and again), with the resident memory after each run. Memory that grows run after
// run is a leak the short tests never see. BUSLINE_SOAK_RUNS sets the number of level runs (3 in an
// ordinary bench run; tools/soak.sh takes more). Each run's figure goes to standard error as it ends.

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "app/AutoPlay.h"
#include "app/Runner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The least-squares slope of y over its index (MB per run).
double Slope(const std::vector<double>& y) {
  const double n = static_cast<double>(y.size());
  if (y.size() < 2) return 0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double x = static_cast<double>(i);
    sx += x;
    sy += y[i];
    sxx += x * x;
    sxy += x * y[i];
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void RunSoakBench(std::vector<BenchFigure>& out) {
  const char* runsText = std::getenv("BUSLINE_SOAK_RUNS");
  const int runs = runsText && *runsText ? std::max(1, std::atoi(runsText)) : 3;
  engine::Log::SetEcho(false);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("busline-soak-{}", ::getpid());
  std::vector<double> rss;
  {
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = 1;
    app::Runner runner(options);
    if (runner.Prepare() != app::kExitOk) {
      engine::Log::Error("soak: the game could not start");
      return;
    }
    engine::World& world = runner.world();
    const app::AutoPlayer* player = app::BuiltInAutoPlayer(world);
    if (!player || !player->begin(world).ok) return;
    std::string detail;
    std::size_t completed = 0;
    while (static_cast<int>(rss.size()) < runs) {
      const app::PlayStatus status = player->step(world, &detail);
      if (status == app::PlayStatus::Failed) {
        fmt::print(stderr, "soak: the built-in player failed: {}\n", detail);
        break;
      }
      if (status == app::PlayStatus::Done) player->begin(world);  // the tour again, from City level 0
      const std::size_t now =
          engine::Log::CountSinceMark("autoplay: ") -
          engine::Log::CountSinceMark("autoplay: every City and Off-road level completed");
      if (now > completed) {
        completed = now;
        rss.push_back(ResidentMb());
        fmt::print(stderr, "soak run {} done: {:.1f} MB resident ({})\n", rss.size(), rss.back(), detail);
      }
      engine::Input::Of(world).BeginFrame();
      world.RunFrame(1.0 / 60.0);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (rss.empty()) return;
  // The first runs load what every later run shares; growth is measured from the third run on.
  const std::vector<double> settled(rss.begin() + (rss.size() > 4 ? 2 : 0), rss.end());
  out.push_back({"soak_runs", static_cast<double>(rss.size()), "runs"});
  out.push_back({"soak_rss_mb_first", rss.front(), "MB"});
  out.push_back({"soak_rss_mb_last", rss.back(), "MB"});
  out.push_back({"soak_rss_growth_kb_per_run", Slope(settled) * 1024.0, "KB"});
}

const BenchRegistration kSoakBench("soak", RunSoakBench,
                                   {"soak_runs", "soak_rss_mb_first", "soak_rss_mb_last",
                                    "soak_rss_growth_kb_per_run"});

}  // namespace
