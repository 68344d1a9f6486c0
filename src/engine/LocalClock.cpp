#include "engine/LocalClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct CivilDate {
  long long year;
  unsigned month, day;
};

CivilDate CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<long long>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// "HH:MM" or "HH:MM:SS[.fff]" into the time fields; false when malformed.
bool ParseTime(std::string_view text, DateTime& out) {
  const auto hour = Digits(text, 0, 2);
  const auto minute = Digits(text, 3, 2);
  if (!hour || !minute || text.size() < 5 || text[2] != ':') return false;
  out.hour = *hour;
  out.minute = *minute;
  if (text.size() == 5) return true;
  const auto second = Digits(text, 6, 2);
  if (!second || text[5] != ':') return false;
  out.second = *second;
  if (text.size() == 8) return true;
  if (text[8] != '.' || text.size() == 9) return false;
  double fraction = 0, scale = 0.1;
  for (char c : text.substr(9)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    fraction += (c - '0') * scale;
    scale /= 10;
  }
  out.second += fraction;
  return true;
}

bool InRange(const DateTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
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
  t.second = std::min(local.tm_sec, 59) + std::clamp(fraction, 0.0, 0.999999);
  return t.ToEpochSeconds();
}

}  // namespace

double DateTime::ToEpochSeconds() const {
  const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return static_cast<double>(days) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}

DateTime DateTime::FromEpochSeconds(double seconds) {
  // Years 1 to 9999 is all the text form can hold; anything beyond (or not a number) is clamped.
  constexpr double kFirst = -62135596800.0;  // 0001-01-01T00:00:00
  constexpr double kLast = 253402300799.0;   // 9999-12-31T23:59:59
  seconds = std::isfinite(seconds) ? std::clamp(seconds, kFirst, kLast) : 0.0;
  long long days = static_cast<long long>(std::floor(seconds / kSecondsPerDay));
  double rest = seconds - static_cast<double>(days) * kSecondsPerDay;
  if (rest >= kSecondsPerDay) {  // rounding at the very end of a day
    ++days;
    rest -= kSecondsPerDay;
  }
  rest = std::max(rest, 0.0);
  const CivilDate date = CivilFromDays(days);
  DateTime t;
  t.year = static_cast<int>(date.year);
  t.month = static_cast<int>(date.month);
  t.day = static_cast<int>(date.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>((rest - t.hour * 3600.0) / 60);
  t.second = rest - t.hour * 3600.0 - t.minute * 60.0;
  return t;
}

std::string DateTime::ToIso() const {
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", year, month, day, hour, minute,
                     static_cast<int>(std::floor(second)));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  text = Trim(text);
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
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
  double lastUnit = kSecondsPerDay * 2;  // units go from days down to seconds, each at most once
  while (!text.empty()) {
    double amount = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed);
    if (ec != std::errc() || end == text.data() + text.size() || !std::isfinite(amount)) return std::nullopt;
    if (*text.data() == '-' || *text.data() == '+') return std::nullopt;  // one sign, in front only
    const double unit = UnitSeconds(*end);
    if (unit == 0 || unit >= lastUnit) return std::nullopt;
    lastUnit = unit;
    total += amount * unit;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  }
  return sign * total;
}

LocalClock::LocalClock() : base_(MachineLocalSeconds()) {}

void LocalClock::Set(const DateTime& now) {
  base_ = now.ToEpochSeconds();
  offset_ = 0;
}

void LocalClock::Move(double seconds) {
  base_ += seconds;
}

DateTime LocalClock::Now() const {
  return DateTime::FromEpochSeconds(NowEpochSeconds());
}

}  // namespace engine
