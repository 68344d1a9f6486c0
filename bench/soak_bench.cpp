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

constexpr std::size_t kTourRuns = 10;  // five City and five Off-road levels

// Resident memory growth per run, in MB. The two modes' scenes differ in size, so runs are compared with
// the same level one tour later, from the second tour on when there are three (the first tour warms the
// allocator up); with less than a tour and a run, first against last.
double GrowthPerRun(const std::vector<double>& rss) {
  if (rss.size() > kTourRuns) {
    const std::size_t from = rss.size() > 2 * kTourRuns ? kTourRuns : 0;
    double sum = 0;
    const std::size_t pairs = rss.size() - kTourRuns - from;
    for (std::size_t k = from; k < from + pairs; ++k) sum += rss[k + kTourRuns] - rss[k];
    return sum / static_cast<double>(pairs) / static_cast<double>(kTourRuns);
  }
  return rss.size() < 2 ? 0 : (rss.back() - rss.front()) / static_cast<double>(rss.size() - 1);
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
    engine::Log::MarkHistory();
    while (static_cast<int>(rss.size()) < runs) {
      const app::PlayStatus status = player->step(world, &detail);
      if (status == app::PlayStatus::Failed) {
        fmt::print(stderr, "soak: the built-in player failed: {}\n", detail);
        break;
      }
      if (status == app::PlayStatus::Done) player->begin(world);  // the tour again, from City level 0
      const bool completed = engine::Log::CountSinceMark("autoplay: ") >
                             engine::Log::CountSinceMark("autoplay: every City and Off-road level completed");
      if (completed) {
        // The in-memory log history (bounded, for scripts' log~) is emptied so it does not pass for a leak.
        engine::Log::MarkHistory();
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
  out.push_back({"soak_runs", static_cast<double>(rss.size()), "runs"});
  out.push_back({"soak_rss_mb_first", rss.front(), "MB"});
  out.push_back({"soak_rss_mb_last", rss.back(), "MB"});
  out.push_back({"soak_rss_growth_kb_per_run", GrowthPerRun(rss) * 1024.0, "KB"});
}

const BenchRegistration kSoakBench("soak", RunSoakBench,
                                   {"soak_runs", "soak_rss_mb_first", "soak_rss_mb_last",
                                    "soak_rss_growth_kb_per_run"});

}  // namespace
