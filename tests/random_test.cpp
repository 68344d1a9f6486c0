// The seeded random source: determinism, ranges, the forced next integer.

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace {

using engine::Random;

// The generator comes by reference, so a call moves it on and a second call continues the
// sequence.
std::vector<int> Draws(Random& random, int count, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.Range(lo, hi));
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceEverywhere) {
  Random a(42), b(42), c(43);
  const std::vector<int> first = Draws(a, 64, 0, 1000);
  EXPECT_EQ(first, Draws(b, 64, 0, 1000));
  EXPECT_NE(first, Draws(c, 64, 0, 1000));
  // By now a has given 64 numbers; reseeding must drop that progress and start the sequence over.
  a.Seed(42);
  EXPECT_EQ(first, Draws(a, 64, 0, 1000));
  // Fixed values: the mapping is our own, so these hold with every standard library.
  Random golden(1);
  EXPECT_EQ(Draws(golden, 8, 0, 100), (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(RandomTest, IntegerRangeExcludesTheMaximumAndHitsEveryValue) {
  Random random(5);
  std::array<int, 6> seen{};
  for (int i = 0; i < 60000; ++i) {
    const int v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    // Shifts -3..2 to the slots 0..5; at() throws if a value falls outside.
    ++seen.at(static_cast<std::size_t>(v + 3));
  }
  // 60000 draws over 6 values make 10000 apiece, with a standard deviation of about 91, so 600
  // leaves wide room.
  for (int count : seen) EXPECT_NEAR(count, 10000, 600);
}

TEST(RandomTest, DegenerateAndExtremeIntegerRanges) {
  Random random(9);
  EXPECT_EQ(random.Range(5, 5), 5);
  // With no value between the bounds, the lower argument comes back.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(7, 8), 7);
  // This span is 4294967295 wide, more than an int can hold.
  for (int i = 0; i < 1000; ++i) {
    const int v = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  Random random(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 20000, 0.0, 0.03);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  // Unlike the integer form, reversed float bounds still give a value between them.
  const float reversed = random.Range(1.0f, 0.0f);
  EXPECT_GE(reversed, 0.0f);
  EXPECT_LE(reversed, 1.0f);
}

TEST(RandomTest, ForcedIntegerIsClampedUsedOnceAndLeavesTheSequenceAlone) {
  struct Case {
    int forced, lo, hi, expected;
  };
  for (const Case& c :
       {Case{3, 0, 10, 3}, Case{50, 0, 10, 9}, Case{-5, 0, 10, 0}, Case{1, 0, 2, 1}, Case{0, 0, 2, 0}}) {
    Random forced(11), plain(11);
    // The clamp is to lo..hi-1, so 50 in 0..10 gives 9.
    forced.ForceNextInt(c.forced);
    EXPECT_EQ(forced.Range(c.lo, c.hi), c.expected) << c.forced;
    // The forced draw must use up no generated number, or these 16 would be shifted by one.
    EXPECT_EQ(Draws(forced, 16, 0, 100), Draws(plain, 16, 0, 100)) << c.forced;
  }
}

}  // namespace
