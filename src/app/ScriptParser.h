#pragma once
// Automation scripts: one command per line, `#` starts a comment, words are separated by spaces and
// text in double quotes may hold spaces (\" and \\ escape). The parser turns a script into commands
// with their conditions; it checks every word it can (numbers, keywords, dates, ad kinds) so a script
// that cannot run is refused before its first frame, with the line number and the reason.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One word of a line. `quoted` tells "text" from a bare word (a quoted "active" is a text, not a keyword).
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words. Returns the reason on a bad line (an unclosed quote, an unknown escape).
std::optional<std::string> Tokenize(std::string_view line, std::vector<Token>& out);

enum class ConditionKind {
  Scene,               // scene NAME|INDEX
  Active,              // NAME active
  Inactive,            // NAME inactive
  ActiveSelf,          // NAME active-self
  InactiveSelf,        // NAME inactive-self
  Moving,              // NAME moving    (a traffic car)
  Stopped,             // NAME stopped
  Text,                // NAME text "TEXT"
  TextContains,        // NAME text~ "TEXT"
  Interactable,        // NAME interactable true|false
  Sprite,              // NAME sprite "SPRITE"
  Enabled,             // NAME enabled true|false   (NAME may be OBJECT.Component)
  Drag,                // NAME drag X
  Kinematic,           // NAME kinematic true|false
  Anim,                // NAME anim PARAM true|false
  Playing,             // NAME playing true|false
  Clip,                // NAME clip "CLIP"
  Intensity,           // NAME intensity X
  FarClip,             // NAME far-clip X
  Position,            // NAME position X Y Z [within D]
  Height,              // NAME height X [within D]
  Bearing,             // NAME bearing left|right DEG [ahead M]   (the minimap's route line)
  Number,              // NAME number below|above X              (the number its label shows)
  Wedged,              // NAME wedged S                          (a bus pushed without moving)
  CarAhead,            // NAME car-ahead M                       (traffic in front of a bus)
  PrefInt,             // pref int KEY N
  PrefIntRelative,     // pref int KEY +N
  PrefString,          // pref string KEY "TEXT"
  PrefAbsent,          // pref absent KEY
  DiskInt,             // disk int KEY N
  DiskString,          // disk string KEY "TEXT"
  DiskAbsent,          // disk absent KEY
  Sky,                 // sky "MATERIAL"
  Ambient,             // ambient R G B A
  AmbientIntensity,    // ambient-intensity X
  Volume,              // volume X
  TimeScale,           // time-scale X
  LogContains,         // log~ "TEXT"
  AdRequests,          // ad-requests KIND N
  AdRequestsRelative,  // ad-requests KIND +N
  AdShowing,           // ad-showing KIND|none
  Not,                 // not CONDITION
  And,                 // CONDITION and CONDITION
};

struct Condition {
  ConditionKind kind = ConditionKind::Scene;
  std::string name;                 // object name, store key, scene, ad kind or animator owner
  std::string text;                 // expected text, sprite, clip, sky, log text or animator parameter
  bool flag = false;                // expected true/false
  double number = 0;                // expected number (or relative offset)
  double values[4] = {0, 0, 0, 0};  // position x y z, ambient r g b a
  double tolerance = 0;
  std::shared_ptr<const Condition> inner;  // for Not, and the left side of And
  std::shared_ptr<const Condition> other;  // the right side of And
  std::string source;                      // the condition as written, for messages
};

enum class CommandKind {
  Wait,
  WaitFrames,
  WaitUntil,
  Click,
  Press,
  Release,
  PressKey,  // name: the key; condition: held only while it holds (`press key K while C`)
  ReleaseKey,
  ExpectNever,  // from here on, the condition is checked before every frame
  Type,
  Toggle,
  Slide,
  Drive,
  DriveRelease,
  DragPointer,
  Autodrive,
  SetTimeScale,
  SetOnline,
  SetClock,          // text: the ISO date-time
  SetClockRelative,  // number: seconds
  SetApp,            // flag: true = foreground
  SetRamMb,
  SetNextRandomInt,
  SetPrefInt,
  SetPrefString,
  SetAds,
  Relaunch,  // flag: crash
  MarkPref,
  MarkAdRequests,
  Expect,
  Dump,  // name may be empty: the whole tree
  Screenshot,
  Log,
};

// Vehicle inputs of a `drive` command; a missing one keeps what is held.
struct DriveInputs {
  std::optional<double> throttle, steer, brake;
};

struct Command {
  CommandKind kind = CommandKind::Log;
  int line = 0;
  std::string source;  // the line as written, without its comment
  std::string name;    // object, key, kind, tag, file
  std::string text;    // typed text, log text, settings, date-time
  double number = 0;   // seconds, value, count
  bool flag = false;
  double within = 0;  // wait-until limit in seconds of real time
  DriveInputs drive;
  std::optional<Condition> condition;
};

struct ParseError {
  int line = 0;
  std::string reason;
};

struct Script {
  std::vector<Command> commands;
  std::vector<ParseError> errors;  // empty when the whole script parsed
};

inline constexpr double kDefaultWaitUntilSeconds = 300;
// Limits on what a script may ask for: a longer file or line is refused with its reason, and so is a
// time scale beyond what any test needs (each frame's game time is capped in any case).
inline constexpr std::size_t kMaxScriptBytes = 4 << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr double kMaxTimeScale = 100;
inline constexpr double kDefaultPositionTolerance = 0.01;
inline constexpr double kDefaultBearingAhead = 25;  // metres along the minimap's line

// The five kinds of ad request the simulated network counts.
bool IsAdKindName(std::string_view kind);

Script ParseScript(std::string_view text);
// Reads and parses a file; a file that cannot be read (missing, not a regular file, too large) is one
// error on line 0.
Script ParseScriptFile(const std::string& path);

// Parses one condition from words (used for expect and wait-until, and by tests).
std::optional<Condition> ParseCondition(const std::vector<Token>& words, std::string* error);

}  // namespace app
