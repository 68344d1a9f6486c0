#pragma once
// A recorded run: what `--record FILE` writes and `--replay FILE` plays back. The format is text, one
// record per line, documented in docs/replay.md; in short:
//
//   busline-recording 1            the file format's version (this reader knows 1)
//   replay-version N               the game's frame results version: a build plays only its own
//   build HEX                      the binary that recorded (a note: another build of the same
//                                  replay version plays it too)
//   seed / dt / scene / level / bus / ads / offline / ram-mb / clock / window / store ...
//   start
//   input ... | screen ... | event ...     what came in before the next frame
//   frame DT | frames N DT                 one frame of DT seconds (or N alike)
//   answer ...                              an ad-network answer decided in the frame before
//   check FRAME DIGEST                      the state after that frame
//   end REASON / final ...                  how the run ended and its end state
//
// Strings are written in double quotes with \" \\ \n \t escaped; numbers in their shortest form that
// reads back to the same value. A line the reader does not know, a bad number or a missing header field
// is an error that names the line. A file that stops before its `end` line (the run was cut short) is
// read as far as its last whole frame and marked truncated.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Input_Journal.h"
#include "engine/Store.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace app {

inline constexpr int kRecordingFormat = 1;
// Bumped whenever a change to the game makes the same inputs give other frames: recordings of another
// replay version are refused, as they could not replay to the same state.
inline constexpr int kReplayVersion = 1;
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{256} << 20;

// What the window (or a headless run) showed the game before a frame.
struct Recorded_Screen {
  float uiWidth = 1280, uiHeight = 720;  // the UI's screen size
  platform::ads::SimulatedAdNetwork::Screen_State network;
  bool operator==(const Recorded_Screen&) const = default;
};

// One ad-network load answer, in request order.
struct Recorded_Answer {
  std::string kind;  // the ad kind's name
  std::string unit;
  platform::ads::SimulatedAdNetwork::LoadAnswer answer;
};

// One frame, or a run of alike frames with nothing coming in between them.
struct Recorded_Frame {
  double dt = 0;
  std::uint64_t count = 1;
  std::vector<engine::Journal_Entry> events;  // before the frame, in order
  std::optional<engine::Input::State> input;  // the input from this frame on, when it changed
  std::optional<Recorded_Screen> screen;      // the screen from this frame on, when it changed
  std::vector<Recorded_Answer> answers;       // decided during the (last) frame
  std::optional<std::uint64_t> check;         // the state digest after the (last) frame
  int line = 0;                               // where its frame line is (messages)
};

struct Recording_Header {
  int format = kRecordingFormat;
  int replayVersion = kReplayVersion;
  std::string build;
  std::string recorded;  // when (UTC), a note
  std::uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::string scene;  // --scene as given, or empty
  std::optional<int> level, bus;
  std::string ads;
  bool offline = false;
  int ramMb = 0;
  double clock = 0;     // the local clock's epoch seconds at the start
  bool window = false;  // recorded in a window
  std::vector<std::pair<std::string, engine::StoreValue>> store;  // the store at the start
};

struct Recording_End {
  std::string reason;
  std::uint64_t frames = 0;
  int sceneIndex = -1;
  std::string sceneName;
  std::uint64_t state = 0;
};

struct Recording {
  Recording_Header header;
  std::vector<Recorded_Frame> frames;
  std::uint64_t frameCount = 0;  // frames in all
  // What came in after the last frame, before the run ended (a script's last tap).
  std::vector<engine::Journal_Entry> trailing;
  std::optional<Recording_End> end;  // empty: the file stops before its end (truncated)
};

// Reads a recording from its text; nullopt with *error ("line N: ...") when it cannot be used.
std::optional<Recording> ParseRecording(std::string_view text, std::string* error);
// Reads the file (a regular file, at most kMaxRecordingBytes).
std::optional<Recording> ReadRecording(const std::string& path, std::string* error);

// --- Writing, line by line -------------------------------------------------------------------------

std::string HeaderText(const Recording_Header& header);
std::string InputLine(const engine::Input::State& input);
std::string ScreenLine(const Recorded_Screen& screen);
std::string EventLine(const engine::Journal_Entry& entry);
std::string FrameLine(std::uint64_t count, double dt);
std::string AnswerLine(const Recorded_Answer& answer);
std::string CheckLine(std::uint64_t frame, std::uint64_t digest);
std::string EndText(const Recording_End& end);

// A string as the format quotes it.
std::string Quoted(std::string_view text);

}  // namespace app
