/*
 * Writes a run to a file as text: the header, then the lines of each frame, then an end line.
 * Start opens the file and hooks into the input journal and the ad network; BeforeFrame and
 * AfterFrame are to be called around each frame, and Finish writes the end and lets go of both. A
 * negative fd_ marks a recording that has ended or failed, and later frame calls then do nothing.
 */
#include "app/Run_Recorder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/Run_Digest.h"
#include "engine/Input_Journal.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UiScreen.h"
#include "platform/crash/Crash_Report.h"

namespace app {

Recorded_Screen CurrentScreen(engine::World& world) {
  Recorded_Screen s;
  const engine::Vec2 ui = engine::ui::UiScreen::Of(world).size;
  s.uiWidth = ui.x;
  s.uiHeight = ui.y;
  s.network = platform::ads::SimulatedAdNetwork::Of(world).GetScreen();
  return s;
}

// The stamp comes right after the fixed prefix, so the name sort in PruneDefaultRecordings goes by
// it; the process id keeps apart two runs with the same stamp.
std::string NewDefaultRecordingPath(const std::string& dataDir) {
  const std::filesystem::path dir = std::filesystem::path(dataDir) / "replays";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string stamp;
  for (char c : platform::crash::UtcNow())
    if (c != '-' && c != ':') stamp += c;
  return (dir / fmt::format("run-{}-{}.busrec", stamp, ::getpid())).string();
}

void PruneDefaultRecordings(const std::string& dataDir, int keep) {
  const std::filesystem::path dir = std::filesystem::path(dataDir) / "replays";
  std::vector<std::filesystem::path> runs;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && name.starts_with("run-") && name.ends_with(".busrec"))
      runs.push_back(it->path());
  }
  std::sort(runs.begin(), runs.end());
  // With 7 runs and keep 5, indexes 0 and 1 go and the loop ends at 2, as 2 + 5 is not below 7.
  // Adding to i, rather than subtracting from the size, avoids unsigned wrap-around when there are
  // fewer runs than keep. A negative keep counts as 0.
  for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(keep, 0)) < runs.size(); ++i)
    std::filesystem::remove(runs[i], ec);
}

// Takes the World as it stands at the call; changes made between this and Start are in neither the
// header nor the journal lines.
Recording_Header Run_Recorder::HeaderFor(engine::World& world) {
  Recording_Header h;
  h.build = platform::crash::BuildId();
  h.recorded = platform::crash::UtcNow();
  h.ramMb = world.device().SystemMemoryMb();
  h.clock = world.clock().NowEpochSeconds();
  for (const auto& [key, value] : world.store().Values()) h.store.emplace_back(key, value);
  return h;
}

std::unique_ptr<Run_Recorder> Run_Recorder::Start(engine::World& world, const std::string& path,
                                                  const Recording_Header& header, std::string* error) {
  // An existing file at the path is emptied. Close-on-exec keeps the descriptor out of a program
  // started by exec.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = fmt::format("cannot write {}: {}", path, std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<Run_Recorder> r(new Run_Recorder(world, path, fd));
  r->Write(HeaderText(header));
  // Write returns nothing; it closes the file and sets fd_ to -1 on failure, which is how Start
  // learns of it.
  if (r->fd_ < 0) {
    if (error) *error = fmt::format("cannot write {}", path);
    return nullptr;
  }
  engine::Input_Journal::Start(world);
  // The hook holds a plain pointer to the recorder. It stays good when the unique_ptr is moved,
  // and Stop removes the hook before the recorder goes. Answers only queue up here; AfterFrame
  // writes them.
  platform::ads::SimulatedAdNetwork::Of(world).SetAnswerHook(
      [rec = r.get()](platform::ads::AdKind kind, std::string_view unit,
                      platform::ads::SimulatedAdNetwork::LoadAnswer& answer) {
        rec->answers_.push_back({std::string(platform::ads::AdKindName(kind)), std::string(unit), answer});
      });
  return r;
}

Run_Recorder::Run_Recorder(engine::World& world, std::string path, int fd)
    : world_(&world), path_(std::move(path)), fd_(fd) {}

Run_Recorder::~Run_Recorder() {
  Stop();
}

// May run twice, from Finish and again from the destructor: world_ and fd_ are reset, so the
// second call does nothing. The World must still exist at the first one.
void Run_Recorder::Stop() {
  if (world_) {
    engine::Input_Journal::Stop(*world_);
    platform::ads::SimulatedAdNetwork::Of(*world_).SetAnswerHook(nullptr);
    world_ = nullptr;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Run_Recorder::Write(const std::string& text) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A full disk ends the recording, not the game.
      engine::Log::Errorf("recording: cannot write {}: {}; the rest of this run is not recorded", path_,
                          std::strerror(errno));
      ::close(fd_);
      fd_ = -1;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

// Events, input and screen come before the frame line because they are what the frame starts from.
// Input and screen are written only when they differ from the last ones; the first frame writes
// both, as nothing has been noted yet.
void Run_Recorder::BeforeFrame(engine::World& world, double dt) {
  if (finished_ || fd_ < 0) return;
  std::string text;
  if (engine::Input_Journal* journal = engine::Input_Journal::Recording(world))
    for (const engine::Journal_Entry& e : journal->Take()) text += EventLine(e);
  const engine::Input::State input = engine::Input::Of(world).Capture();
  if (!lastInput_ || !(input == *lastInput_)) {
    text += InputLine(input);
    lastInput_ = input;
  }
  const Recorded_Screen screen = CurrentScreen(world);
  if (!lastScreen_ || !(screen == *lastScreen_)) {
    text += ScreenLine(screen);
    lastScreen_ = screen;
  }
  text += FrameLine(1, dt);
  ++frames_;
  Write(text);
}

void Run_Recorder::AfterFrame(engine::World& world) {
  if (finished_ || fd_ < 0) return;
  std::string text;
  for (const Recorded_Answer& a : answers_) text += AnswerLine(a);
  answers_.clear();
  // BeforeFrame has already counted this frame, so the check line carries the number of frames run
  // so far, this one included.
  if (frames_ % kCheckEvery == 0) text += CheckLine(frames_, StateDigest(world));
  if (!text.empty()) Write(text);
}

void Run_Recorder::Finish(engine::World& world, std::string_view reason) {
  if (finished_) return;
  // Set before anything is written, so a second call adds no second end line. The journal and the
  // digest must be read before Stop, which ends the journal.
  finished_ = true;
  // What came in after the last frame changed the World all the same.
  std::string trailing;
  if (engine::Input_Journal* journal = engine::Input_Journal::Recording(world))
    for (const engine::Journal_Entry& e : journal->Take()) trailing += EventLine(e);
  if (!trailing.empty()) Write(trailing);
  Recording_End end;
  end.reason = std::string(reason);
  end.frames = frames_;
  end.sceneIndex = world.scenes().ActiveIndex();
  end.sceneName = world.scenes().ActiveName();
  end.state = StateDigest(world);
  Write(EndText(end));
  Stop();
}

}  // namespace app
