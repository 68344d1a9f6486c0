// Start-up in the window: the real busline binary started as a player starts it, under Xvfb on llvmpipe,
// measured from the moment it is started to its "first frame shown" log line, with the audio driver SDL
// picks here and with SDL's dummy driver (an audio device that opens), in wall time and in the CPU time
// the game had spent by then (all its threads, llvmpipe's among them: the figure a busy machine disturbs
// least); and the peak resident memory of that run against an empty SDL + OpenGL window started the same
// way (busline-bench --empty-window), and, for scale, the same window drawing one triangle (llvmpipe's
// shader compiler is then loaded, as in any window that draws). Each figure is the median of a few runs,
// the cases taken in turns.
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
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// What /proc says of a running child: its peak resident memory (VmHWM, the high-water mark of the
// process's own memory since its exec) and the CPU time of all its threads so far. The rusage that
// wait4 hands back is no use for the peak: a spawned child's maximum counts the memory of this bench
// process it was started from.
double PeakResidentMb(pid_t pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

double CpuMilliseconds(pid_t pid) {
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces: the fields are counted from after its closing parenthesis.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) * 1e3 / static_cast<double>(::sysconf(_SC_CLK_TCK));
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

// Drains the rest of the output (reading the child's peak memory between reads, up to its end), waits
// for the child and returns that peak in MB.
double Finish(Child& child) {
  char buffer[4096];
  double peak = 0;
  while (true) {
    peak = std::max(peak, PeakResidentMb(child.pid));
    pollfd p{child.out, POLLIN, 0};
    const int ready = ::poll(&p, 1, 5);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (::read(child.out, buffer, sizeof buffer) <= 0) break;
  }
  ::close(child.out);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return peak;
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
  double firstFrameCpuMs = 0;  // the game's CPU time (all its threads) when its first frame was shown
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
  if (run.firstFrameMs) run.firstFrameCpuMs = CpuMilliseconds(child->pid);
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
  std::vector<double> plain, dummy, plainCpu, dummyCpu, rss, baseline, oneDraw;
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
    plainCpu.push_back(a.firstFrameCpuMs);
    dummyCpu.push_back(b.firstFrameCpuMs);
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
  out.push_back({"first_frame_cpu_ms", Median(plainCpu), "ms"});
  out.push_back({"first_frame_cpu_ms_dummy_audio", Median(dummyCpu), "ms"});
  out.push_back({"rss_mb_window", Median(rss), "MB"});
  if (baseline.empty()) return;
  out.push_back({"rss_mb_window_baseline", Median(baseline), "MB"});
  out.push_back({"rss_window_ratio", Median(rss) / Median(baseline), "x"});
  if (!oneDraw.empty()) out.push_back({"rss_mb_window_one_draw", Median(oneDraw), "MB"});
}

const BenchRegistration kStartupBench("startup", StartupBench,
                                      {"first_frame_ms", "first_frame_ms_dummy_audio", "first_frame_cpu_ms",
                                       "first_frame_cpu_ms_dummy_audio", "rss_mb_window",
                                       "rss_mb_window_baseline", "rss_window_ratio",
                                       "rss_mb_window_one_draw"});

// The processor time the game takes in a window, as a share of one core: drawing a level, then
// minimised. The window is unmapped from outside (xdotool), as a window manager does when the player
// minimises it; the game then waits on its events and draws nothing.
constexpr double kCpuSampleSeconds = 3;

// The child's processor time so far (user and system), in seconds; nothing once it is gone.
std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold spaces: the fields are counted from its closing parenthesis.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<double> CpuPercentOver(pid_t pid, double seconds) {
  const std::optional<double> before = CpuSeconds(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const std::optional<double> after = CpuSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!before || !after) return std::nullopt;
  return 100.0 * (*after - *before) / wall;
}

// Runs a helper to its end and returns what it printed.
std::string OutputOf(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  auto child = Spawn(args, env);
  if (!child) return {};
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(child->out, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  Finish(*child);
  return text;
}

void MinimisedBench(std::vector<BenchFigure>& out) {
  const fs::path busline = SelfDir() / "busline";
  if (!fs::exists(busline)) {
    std::fprintf(stderr, "minimised bench skipped: no busline binary beside busline-bench\n");
    return;
  }
  Display display;
  if (display.Name().empty()) {
    std::fprintf(stderr, "minimised bench skipped: no display and no Xvfb to start one\n");
    return;
  }
  const std::vector<std::string> displayEnv = {"DISPLAY=" + display.Name()};
  if (OutputOf({"xdotool", "version"}, displayEnv).empty()) {
    std::fprintf(stderr, "minimised bench skipped: no xdotool to minimise the window with\n");
    return;
  }
  const fs::path work = fs::temp_directory_path() / fmt::format("busline-minimised-{}", ::getpid());
  fs::create_directories(work);
  // A City level, with the folders of a player of its own (no settings or log of whoever runs this).
  auto child =
      Spawn({busline.string(), "--data-dir", (work / "data").string(), "--scene", "Bus_GamePlay_City"},
            {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy",
             "XDG_STATE_HOME=" + (work / "state").string(), "XDG_CONFIG_HOME=" + (work / "config").string()});
  if (!child) {
    fs::remove_all(work);
    return;
  }
  const bool shown = MillisecondsUntil(*child, "first frame shown", Clock::now()).has_value();
  // The game's log goes on while it runs: read it, or the game would stop on a full pipe.
  std::thread drain([fd = child->out] {
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
  });
  std::optional<double> drawing, minimised;
  if (shown) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    drawing = CpuPercentOver(child->pid, kCpuSampleSeconds);
    const std::string windows = OutputOf(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(child->pid)}, displayEnv);
    std::istringstream ids(windows);
    std::string id;
    while (ids >> id) OutputOf({"xdotool", "windowunmap", "--sync", id}, displayEnv);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!windows.empty()) minimised = CpuPercentOver(child->pid, kCpuSampleSeconds);
  }
  ::kill(child->pid, SIGTERM);  // the orderly quit
  drain.join();
  child->out = -1;
  int status = 0;
  ::waitpid(child->pid, &status, 0);
  fs::remove_all(work);
  if (!drawing || !minimised) {
    std::fprintf(stderr, "minimised bench: the game showed no window on %s\n", display.Name().c_str());
    return;
  }
  out.push_back({"window_cpu_pct", *drawing, "%"});
  out.push_back({"minimised_cpu_pct", *minimised, "%"});
}

const BenchRegistration kMinimisedBench("minimised", MinimisedBench, {"window_cpu_pct", "minimised_cpu_pct"});

}  // namespace

#endif
