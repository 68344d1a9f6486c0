// Start-up in the window: the real busline binary started as a player starts it, under Xvfb on
// llvmpipe, measured from the moment it is started to its "first frame shown" log line, with the audio
// driver SDL picks here and with SDL's dummy driver (an audio device that opens); and the peak resident
// memory of that run against an empty SDL + OpenGL window started the same way (busline-bench
// --empty-window), and, for scale, the same window drawing one triangle (llvmpipe's shader compiler
// is then loaded, as in any window that draws). Each figure is the median of a few runs, the cases
// taken in turns.
//
// The display is $DISPLAY when set, else an Xvfb of its own on a free display number.

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "StartupChild.h"

#ifdef BUSLINE_HAS_WINDOW

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRuns = 5;
constexpr double kFirstFrameLimitSeconds = 20;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

fs::path SelfDir() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A child process with its standard output and error on one pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

std::optional<Child> Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& extra : extraEnv) replaced |= extra.substr(0, extra.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  Child child;
  const int rc = posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return std::nullopt;
  }
  child.out = pipeFds[0];
  return child;
}

// Reads the child's output until a line holds `marker` (the time it came, from `start`), or to its end.
std::optional<double> MillisecondsUntil(const Child& child, const std::string& marker,
                                        Clock::time_point start) {
  std::string pending;
  char buffer[4096];
  while (true) {
    pollfd p{child.out, POLLIN, 0};
    const double left = kFirstFrameLimitSeconds * 1e3 -
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    const ssize_t n = ::read(child.out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    const auto now = Clock::now();
    pending.append(buffer, static_cast<std::size_t>(n));
    if (pending.find(marker) != std::string::npos)
      return std::chrono::duration<double, std::milli>(now - start).count();
    if (pending.size() > (1u << 20)) pending.erase(0, pending.size() - 4096);
  }
}

// Drains the rest of the output, waits for the child and returns its peak resident memory in MB.
double Finish(Child& child) {
  char buffer[4096];
  while (::read(child.out, buffer, sizeof buffer) > 0) {
  }
  ::close(child.out);
  int status = 0;
  rusage usage{};
  ::wait4(child.pid, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An X display to start the children on: $DISPLAY, or an Xvfb of our own that goes with this object.
class Display {
 public:
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      name_ = d;
      return;
    }
    for (int n = 140; n < 400 && name_.empty(); ++n) {
      if (fs::exists(fmt::format("/tmp/.X{}-lock", n)) || fs::exists(fmt::format("/tmp/.X11-unix/X{}", n)))
        continue;
      auto server = Spawn(
          {"/usr/bin/Xvfb", fmt::format(":{}", n), "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {});
      if (!server) return;  // no Xvfb here
      const std::string socket = fmt::format("/tmp/.X11-unix/X{}", n);
      const auto start = Clock::now();
      while (!fs::exists(socket) && Clock::now() - start < std::chrono::seconds(5)) {
        int status = 0;
        if (::waitpid(server->pid, &status, WNOHANG) == server->pid) break;  // the number was taken
        ::usleep(10000);
      }
      if (fs::exists(socket)) {
        server_ = *server;
        name_ = fmt::format(":{}", n);
      } else {
        ::kill(server->pid, SIGTERM);
        Finish(*server);
      }
    }
  }
  ~Display() {
    if (server_.pid <= 0) return;
    ::kill(server_.pid, SIGTERM);
    Finish(server_);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  Child server_;
};

struct Run {
  std::optional<double> firstFrameMs;
  double rssMb = 0;
};

Run RunGame(const fs::path& busline, const fs::path& work, const std::string& display, bool dummyAudio) {
  const fs::path data = work / "data";
  fs::remove_all(data);
  std::vector<std::string> env = {"DISPLAY=" + display};
  if (dummyAudio) env.push_back("SDL_AUDIODRIVER=dummy");
  const auto start = Clock::now();
  auto child =
      Spawn({busline.string(), "--data-dir", data.string(), "--script", (work / "start.busl").string()}, env);
  Run run;
  if (!child) return run;
  run.firstFrameMs = MillisecondsUntil(*child, "first frame shown", start);
  run.rssMb = Finish(*child);
  return run;
}

void StartupBench(std::vector<BenchFigure>& out) {
  const fs::path busline = SelfDir() / "busline";
  if (!fs::exists(busline)) {
    std::fprintf(stderr, "startup bench skipped: no busline binary beside busline-bench\n");
    return;
  }
  Display display;
  if (display.Name().empty()) {
    std::fprintf(stderr, "startup bench skipped: no display and no Xvfb to start one\n");
    return;
  }
  const fs::path work = fs::temp_directory_path() / fmt::format("busline-startup-{}", ::getpid());
  fs::create_directories(work);
  // The start of a launch, as a player sees it: the boot scene, then the splash for half a second.
  std::ofstream(work / "start.busl") << "wait-frames 30\n";
  std::vector<double> plain, dummy, rss, baseline, oneDraw;
  for (int i = 0; i < kRuns; ++i) {
    const Run a = RunGame(busline, work, display.Name(), false);
    const Run b = RunGame(busline, work, display.Name(), true);
    if (!a.firstFrameMs || !b.firstFrameMs) {
      std::fprintf(stderr, "startup bench: the game showed no first frame on %s\n", display.Name().c_str());
      fs::remove_all(work);
      return;
    }
    plain.push_back(*a.firstFrameMs);
    dummy.push_back(*b.firstFrameMs);
    rss.push_back(a.rssMb);
    const std::string bench = (SelfDir() / "busline-bench").string();
    if (auto empty = Spawn({bench, kEmptyWindowArgument}, {"DISPLAY=" + display.Name()}))
      baseline.push_back(Finish(*empty));
    if (auto drawing = Spawn({bench, kOneDrawWindowArgument}, {"DISPLAY=" + display.Name()}))
      oneDraw.push_back(Finish(*drawing));
  }
  fs::remove_all(work);
  out.push_back({"first_frame_ms", Median(plain), "ms"});
  out.push_back({"first_frame_ms_dummy_audio", Median(dummy), "ms"});
  out.push_back({"rss_mb_window", Median(rss), "MB"});
  if (baseline.empty()) return;
  out.push_back({"rss_mb_window_baseline", Median(baseline), "MB"});
  out.push_back({"rss_window_ratio", Median(rss) / Median(baseline), "x"});
  if (!oneDraw.empty()) out.push_back({"rss_mb_window_one_draw", Median(oneDraw), "MB"});
}

const BenchRegistration kStartupBench("startup", StartupBench,
                                      {"first_frame_ms", "first_frame_ms_dummy_audio", "rss_mb_window",
                                       "rss_mb_window_baseline", "rss_window_ratio",
                                       "rss_mb_window_one_draw"});

}  // namespace

#endif
