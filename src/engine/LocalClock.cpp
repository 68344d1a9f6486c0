/*
 * Converts between calendar fields, ISO text and seconds since 1970, and runs a settable clock on
 * top of that. Text passes through fixed-position digit reads and then a range check, so Parse
 * yields a real calendar date or nothing. The clock keeps plain seconds, a base plus the time
 * advanced since, and turns them into fields only when Now is asked. The machine's time is read
 * once, at construction; after that only Advance, Move and the setters change the clock.
 */
#include "engine/LocalClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/Text.h"

namespace engine {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// The calendar is the standard library's (proleptic Gregorian, as the text form is). The ISO-8601 text
// and the machine's local time are read by hand below: this standard library (GCC 12) has neither
// std::chrono::parse nor the time-zone database.
namespace chr = std::chrono;

chr::year_month_day Civil(int year, int month, int day) {
  return chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)};
}

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  // Text that is too short gives nullopt, so a successful read also proves that the characters
  // before it exist; the callers index separators relying on that.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "HH:MM" or "HH:MM:SS[.fff]" into the time fields; false when malformed.
bool ParseTime(std::string_view text, DateTime& out) {
  const auto hour = Digits(text, 0, 2);
  const auto minute = Digits(text, 3, 2);
  // The digit checks come first: once minute has been read, the text has at least five characters
  // and text[2] is in range.
  if (!hour || !minute || text.size() < 5 || text[2] != ':') return false;
  out.hour = *hour;
  out.minute = *minute;
  if (text.size() == 5) return true;
  const auto second = Digits(text, 6, 2);
  if (!second || text[5] != ':') return false;
  out.second = *second;
  if (text.size() == 8) return true;
  // A bare trailing dot, as in "10:00:00.", is refused.
  if (text[8] != '.' || text.size() == 9) return false;
  double fraction = 0, scale = 0.1;
  for (char c : text.substr(9)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // For ".25" this adds 2 × 0.1 and then 5 × 0.01.
    fraction += (c - '0') * scale;
    scale /= 10;
  }
  out.second += fraction;
  return true;
}

bool InRange(const DateTime& t) {
  // The day limit of 31 is only a first sieve; ok() turns down dates such as 30 February. Negative
  // times need no test because Digits cannot produce them.
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && Civil(t.year, t.month, t.day).ok() &&
         t.hour <= 23 && t.minute <= 59 && t.second < 60;
}

double UnitSeconds(char unit) {
  switch (unit) {
    case 'd':
      return kSecondsPerDay;
    case 'h':
      return 3600;
    case 'm':
      return 60;
    case 's':
      return 1;
    default:
      // Zero marks an unknown unit, which ParseDuration refuses.
      return 0;
  }
}

// The machine's local wall time, as civil seconds in the same calendar DateTime uses.
double MachineLocalSeconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // tm_sec can be 60 in a leap second. Capping both parts keeps the second below 60, the range
  // Parse accepts.
  t.second = std::min(local.tm_sec, 59) + std::clamp(fraction, 0.0, 0.999999);
  return t.ToEpochSeconds();
}

}  // namespace

double DateTime::ToEpochSeconds() const {
  const long long days = chr::sys_days{Civil(year, month, day)}.time_since_epoch().count();
  // 1970-01-02T01:00:00 gives 1 × 86400 + 3600 = 90000.
  return static_cast<double>(days) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}

DateTime DateTime::FromEpochSeconds(double seconds) {
  // Years 1 to 9999 is all the text form can hold; anything beyond (or not a number) is clamped.
  constexpr double kFirst = -62135596800.0;  // 0001-01-01T00:00:00
  constexpr double kLast = 253402300799.0;   // 9999-12-31T23:59:59
  // Infinities go to 0 like NaN, which is the start of 1970, not to the nearer end of the range.
  seconds = std::isfinite(seconds) ? std::clamp(seconds, kFirst, kLast) : 0.0;
  // Floor, not truncation, keeps the rest of the day positive before 1970: -1 second becomes day
  // -1 with 86399 left, that is 1969-12-31T23:59:59.
  long long days = static_cast<long long>(std::floor(seconds / kSecondsPerDay));
  double rest = seconds - static_cast<double>(days) * kSecondsPerDay;
  // A tiny negative input such as -1e-12 floors to day -1, yet adding 86400 rounds to exactly
  // 86400; without this step the hour would come out as 24.
  if (rest >= kSecondsPerDay) {  // rounding at the very end of a day
    ++days;
    rest -= kSecondsPerDay;
  }
  rest = std::max(rest, 0.0);
  const chr::year_month_day date{chr::sys_days{chr::days{days}}};
  DateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>((rest - t.hour * 3600.0) / 60);
  t.second = rest - t.hour * 3600.0 - t.minute * 60.0;
  return t;
}

std::string DateTime::ToIso() const {
  // The fraction is dropped, not rounded, so 59.9 prints as 59 and never as 60.
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", year, month, day, hour, minute,
                     static_cast<int>(std::floor(second)));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  text = Trim(text);
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  // A day that was read means at least ten characters, so both separators can be indexed.
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  DateTime t;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  if (text.size() > 10) {
    if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
    if (!ParseTime(text.substr(11), t)) return std::nullopt;
  }
  if (!InRange(t)) return std::nullopt;
  return t;
}

std::optional<double> DateTime::ParseDuration(std::string_view text) {
  text = Trim(text);
  double sign = 1;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  double total = 0;
  // Starts above a day so that "d" passes the first comparison. Each later unit must be smaller
  // than the one before, which refuses "30m1h" and "1h1h".
  double lastUnit = kSecondsPerDay * 2;  // units go from days down to seconds, each at most once
  while (!text.empty()) {
    double amount = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed);
    // A number that runs to the end of the text has no unit, so "90" is refused, and *end below is
    // always a character of the text.
    if (ec != std::errc() || end == text.data() + text.size() || !std::isfinite(amount)) return std::nullopt;
    if (*text.data() == '-' || *text.data() == '+') return std::nullopt;  // one sign, in front only
    const double unit = UnitSeconds(*end);
    if (unit == 0 || unit >= lastUnit) return std::nullopt;
    lastUnit = unit;
    // "1h30m15s" adds 3600, 1800 and 15 to make 5415; fractions work too, "1.5h" being 5400.
    total += amount * unit;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  }
  return sign * total;
}

LocalClock::LocalClock() : base_(MachineLocalSeconds()) {}

void LocalClock::Set(const DateTime& now) {
  base_ = now.ToEpochSeconds();
  // Time already advanced is dropped, or the clock would start ahead of the time just set.
  offset_ = 0;
}

void LocalClock::Move(double seconds) {
  base_ += seconds;
}

DateTime LocalClock::Now() const {
  return DateTime::FromEpochSeconds(NowEpochSeconds());
}

}  // namespace engine
