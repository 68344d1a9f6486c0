// Civil date-times: parsing, formatting, epoch arithmetic, durations, and the settable local clock.

#include "engine/LocalClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

using engine::DateTime;
using engine::LocalClock;

// Fills the fields as given, with no range check or carrying over, so callers must pass a real
// date. A time left out means midnight.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  DateTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

// Compares field by field so that a failure names the part that differs. Seconds are doubles that
// may have been through epoch arithmetic, hence the small tolerance.
void ExpectSame(const DateTime& a, const DateTime& b) {
  EXPECT_EQ(a.year, b.year);
  EXPECT_EQ(a.month, b.month);
  EXPECT_EQ(a.day, b.day);
  EXPECT_EQ(a.hour, b.hour);
  EXPECT_EQ(a.minute, b.minute);
  EXPECT_NEAR(a.second, b.second, 1e-6);
}

// The time may be missing, stop at minutes or carry a fraction, with T or a space before it and
// blanks around the whole text. 2000 is a leap year because it divides by 400.
TEST(DateTimeTest, ParsesTheAcceptedForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  for (const Case& c :
       {Case{"2026-12-23", At(2026, 12, 23)}, Case{"2026-12-23T10:05", At(2026, 12, 23, 10, 5)},
        Case{"2026-12-23T10:05:09", At(2026, 12, 23, 10, 5, 9)},
        Case{"2026-12-23 23:59:59.250", At(2026, 12, 23, 23, 59, 59.25)},
        Case{"  2024-02-29T00:00:00 ", At(2024, 2, 29)}, Case{"2000-02-29", At(2000, 2, 29)}}) {
    const auto parsed = DateTime::Parse(c.text);
    ASSERT_TRUE(parsed) << c.text;
    ExpectSame(*parsed, c.expected);
  }
}

// Fields need their full width and the whole text must be used up, so a trailing Z or a bare
// decimal point fails. Days are checked against month and year: 1900 divides by 100 but not by
// 400, so it has no 29 February.
TEST(DateTimeTest, RejectsMalformedOrImpossibleText) {
  for (const char* text : {"",
                           "garbage",
                           "2026-1-05",
                           "2026/12/23",
                           "2026-12-23T10",
                           "2026-12-23T10:5",
                           "2026-12-23T10:00:00.",
                           "2026-12-23T10:00:00Z",
                           "2026-12-23X10:00",
                           "2026-13-01",
                           "2026-00-10",
                           "2026-12-32",
                           "2026-12-00",
                           "2023-02-29",
                           "1900-02-29",
                           "2026-04-31",
                           "2026-12-23T24:00",
                           "2026-12-23T10:60",
                           "2026-12-23T10:00:60",
                           "2026-12-23T-1:00",
                           "12/23/2026 10:00:00 AM"})
    EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTimeTest, FormatsInOneFormThatParsesBack) {
  EXPECT_EQ(At(2026, 12, 23, 10).ToIso(), "2026-12-23T10:00:00");
  // The year is padded to four digits and the fraction is cut, not rounded: 5.9 s prints as 05.
  EXPECT_EQ(At(987, 1, 2, 3, 4, 5.9).ToIso(), "0987-01-02T03:04:05");
  const DateTime t = At(2031, 7, 4, 18, 30, 12);
  ExpectSame(*DateTime::Parse(t.ToIso()), t);
}

TEST(DateTimeTest, EpochArithmeticFollowsTheCivilCalendar) {
  EXPECT_EQ(At(1970, 1, 1).ToEpochSeconds(), 0);
  // 10957 days lead to 1 January 2000 and 60 more, 31 + 29, to 1 March; 11017 × 86400 = 951868800.
  // One day less must therefore give 29 February.
  EXPECT_EQ(At(2000, 3, 1).ToEpochSeconds(), 951868800);
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).ToEpochSeconds(), -1);
  ExpectSame(DateTime::FromEpochSeconds(-1), At(1969, 12, 31, 23, 59, 59));
  ExpectSame(DateTime::FromEpochSeconds(951868800 - 86400), At(2000, 2, 29));

  struct Step {
    DateTime from;
    double seconds;
    DateTime to;
  };
  // 23:00 plus 7200 s lands on 29 February in 2024 but on 1 March in 2023. The half second taken
  // from New Year must borrow through every field back to 23:59:59.5.
  for (const Step& s : {Step{At(2024, 2, 28, 23), 7200, At(2024, 2, 29, 1)},
                        Step{At(2023, 2, 28, 23), 7200, At(2023, 3, 1, 1)},
                        Step{At(2026, 12, 31, 23, 59, 59), 1, At(2027, 1, 1)},
                        Step{At(2027, 1, 1), -0.5, At(2026, 12, 31, 23, 59, 59.5)},
                        Step{At(2026, 12, 23, 10), 86400 - 60, At(2026, 12, 24, 9, 59)}})
    ExpectSame(DateTime::FromEpochSeconds(s.from.ToEpochSeconds() + s.seconds), s.to);

  // Values out of range stop at the ends of years 1 to 9999, and a NaN, which has no place in that
  // order, becomes the epoch.
  ExpectSame(DateTime::FromEpochSeconds(1e300), At(9999, 12, 31, 23, 59, 59));
  ExpectSame(DateTime::FromEpochSeconds(-1e300), At(1, 1, 1));
  ExpectSame(DateTime::FromEpochSeconds(std::nan("")), At(1970, 1, 1));
}

TEST(DateTimeTest, ParsesDurations) {
  struct Case {
    const char* text;
    double seconds;
  };
  // Parts add up, as in 1h30m15s = 3600 + 1800 + 15 = 5415, and a leading sign applies to the
  // total.
  for (const Case& c :
       {Case{"23h59m", 86340}, Case{"24h", 86400}, Case{"-2h", -7200}, Case{"+2h", 7200}, Case{"90s", 90},
        Case{"1h30m15s", 5415}, Case{"2d", 172800}, Case{"1d2h", 93600}, Case{"1.5h", 5400}, Case{"0s", 0}}) {
    const auto parsed = DateTime::ParseDuration(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_DOUBLE_EQ(*parsed, c.seconds) << c.text;
  }
  // Every number needs a unit, units run from larger to smaller without repeats, and a sign may
  // stand only once, in front. Inner spaces and exponents are refused.
  for (const char* text :
       {"", "-", "h", "2", "2x", "1m1h", "1h1h", "--2h", "2h-1m", "2h+1m", "abc", "2 h", "1e3s"})
    EXPECT_FALSE(DateTime::ParseDuration(text)) << text;
}

TEST(LocalClockTest, StartsAtTheMachinesLocalTime) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, hence the two corrections.
  const DateTime machine =
      At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  const LocalClock clock;
  // Both sides are local civil time counted as seconds, not UTC. The 3 s margin covers the time
  // between the two readings.
  EXPECT_NEAR(clock.NowEpochSeconds(), machine.ToEpochSeconds(), 3.0);
}

TEST(LocalClockTest, SetMoveAndAdvance) {
  LocalClock clock;
  clock.Set(At(2026, 12, 23, 10));
  ExpectSame(clock.Now(), At(2026, 12, 23, 10));
  clock.Advance(1.5);
  ExpectSame(clock.Now(), At(2026, 12, 23, 10, 0, 1.5));
  // 86340 s on top of 10:00:01.5 gives 09:59:01.5 the next day: a move keeps the 1.5 s already
  // advanced, unlike Set.
  clock.Move(*DateTime::ParseDuration("23h59m"));
  ExpectSame(clock.Now(), At(2026, 12, 24, 9, 59, 1.5));
  clock.Move(-86400);
  ExpectSame(clock.Now(), At(2026, 12, 23, 9, 59, 1.5));
  clock.Set(At(2027, 1, 1));  // a set time drops what had advanced before
  ExpectSame(clock.Now(), At(2027, 1, 1));
}

}  // namespace
