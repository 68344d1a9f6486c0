#pragma once
// The local date-time the game reads. It starts at the machine's local time (or a set time) and then
// advances with the engine's real time, so tests and scripts can set it and move it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A civil local date-time with seconds resolution plus fraction.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;
  // Seconds since 1970-01-01 00:00:00 of the same civil calendar (no time zone).
  double ToEpochSeconds() const;
  static DateTime FromEpochSeconds(double seconds);
  // "2026-12-23T10:00:00" (always this form, round-trips through Parse).
  std::string ToIso() const;
  // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS[.fff]" (a space may stand for T).
  static std::optional<DateTime> Parse(std::string_view text);
  // Parses durations like "23h59m", "24h", "-2h", "90s", "1h30m15s", "2d"; seconds, or nullopt.
  static std::optional<double> ParseDuration(std::string_view text);
};

class LocalClock {
 public:
  LocalClock();  // starts at the machine's local time
  void Set(const DateTime& now);
  // The clock at exactly this many seconds since 1970 (a recorded run's start, put back).
  void SetEpochSeconds(double seconds) {
    base_ = seconds;
    offset_ = 0;
  }
  void Move(double seconds);
  // Called by the engine each frame with the real (unscaled) frame time.
  void Advance(double realSeconds) { offset_ += realSeconds; }
  DateTime Now() const;
  double NowEpochSeconds() const { return base_ + offset_; }

 private:
  double base_ = 0;
  double offset_ = 0;
};

}  // namespace engine
