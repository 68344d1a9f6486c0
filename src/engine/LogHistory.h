#pragma once
// The log lines written while a LogHistory lives (both logs), for the automation's "log~" conditions
// and for tests. Whoever runs the game keeps one: the runner for its run, a test for itself (TestWorld
// holds one). Every live history receives every line, and Log's history queries (HistoryContains,
// MarkHistory, ...) reach the newest live one, so a test sees only its own lines and nothing is
// cleared by hand. While no history lives, lines are written out and kept nowhere.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogHistory {
 public:
  LogHistory();
  ~LogHistory();
  LogHistory(const LogHistory&) = delete;
  LogHistory& operator=(const LogHistory&) = delete;

  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Lines since the last Mark that contain text.
  std::size_t Count(std::string_view text) const;
  // Forgets the lines so far: what follows is looked at alone.
  void Mark() { lines_.clear(); }
  // The lines since the last Mark, oldest first.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  friend class Log;
  void Add(std::string_view line);

  std::vector<std::string> lines_;
};

}  // namespace engine
