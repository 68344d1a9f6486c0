#pragma once
// Evaluates script conditions against a running World. Each evaluation says whether the condition holds
// and what was found, in words a tester can act on ("inactive (parent Controls is inactive)").

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// Numeric tolerances of the conditions.
inline constexpr double kValueTolerance = 1e-4;   // drag, intensity, far clip, volume, ambient intensity
inline constexpr double kColourTolerance = 1e-3;  // ambient colour channels (a 1/255 step is 0.004)
inline constexpr double kTimeScaleTolerance = 1e-6;

// What a script run remembers across commands (and across relaunches).
struct ScriptMemory {
  std::map<std::string, std::int32_t> prefMarks;  // mark pref KEY
  std::map<std::string, int> adMarks;             // mark ad-requests KIND (counted since the run began)
  std::map<std::string, int> adRequestsBefore;    // requests counted by earlier processes of this run
  std::vector<std::string> earlierLog;            // log lines of earlier processes of this run
};

// Whether the logs of this run (every process since the script began) hold a line containing text.
bool RunLogContains(const ScriptMemory& memory, std::string_view text);

// Ad load requests of this kind since the script run began (all processes of the run).
int AdRequestsSinceRunBegan(engine::World& world, const ScriptMemory& memory, const std::string& kind);

struct ConditionResult {
  bool held = false;
  std::string found;         // what was found (also when it held)
  bool unavailable = false;  // the build lacks what the condition reads; found says what
  bool undecided = false;    // nothing to compare (no such object, component or mark): `not` fails too
};

ConditionResult Evaluate(engine::World& world, const Condition& condition, const ScriptMemory& memory);

// The single object of this name, or nullptr with *error saying why.
engine::GameObject* FindObject(engine::World& world, const std::string& name, std::string* error);

// "active", "inactive (its own flag is off)" or "inactive (parent X is inactive)".
std::string DescribeActivity(const engine::GameObject& object);

}  // namespace app
