/*
 * Pins the edge results of the integer and rounding helpers: the 32-bit wrap, the points cap, the
 * conversion of reals to whole numbers and the two random rolls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/safe_math.h"

namespace harvest {
namespace {

TEST(SafeMath, WrapsAndCapsWithoutOverflow) {
  EXPECT_EQ(wrap32(4294967297LL), 1);  // 2^32 + 1
  EXPECT_EQ(wrap32(2147483648LL), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(addWrap(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(addWrap(-5, -3), -8);
  EXPECT_EQ(capPoints(99'999'990LL + 4500), kPointCap);
  // The operand is widened to 64 bits first, since the same sum in 32 bits would overflow before
  // capPoints saw it.
  EXPECT_EQ(capPoints(int64_t{std::numeric_limits<int32_t>::max()} + 4500), kPointCap);
  EXPECT_EQ(capPoints(-7), -7);
}

TEST(SafeMath, NonFiniteRealsBecomeDefinedWholeNumbers) {
  EXPECT_EQ(saturatingInt64(std::nan("")), 0);
  EXPECT_EQ(saturatingInt64(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(saturatingInt64(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(saturatingInt64(-2.9), -2);
}

// The two kinds of roll differ at the same random value.
TEST(SafeMath, UniformRollAgainstPick) {
  struct Case {
    double r;
    int64_t n;
    int64_t uniform;
    int64_t pick;
  } cases[] = {
      {0.0, 29, 0, 1},         {0.49, 1, 0, 1},   {0.5, 1, 0, 2},     {0.999, 29, 28, 30},
      {0.5, 3, 1, 3},    {0.1666, 3, 0, 1},  {0.1667, 3, 0, 2},
      {0.9, 1001, 900, 902},   {0.5, 0, 0, 1},    {0.5, -10, -5, -4},
  };
  // uniformBelow drops the fraction of r x n, while pickFrom rounds to nearest and adds 1, so
  // 0.999 x 29 = 28.97 gives 28 and 30, the latter one above n.
  for (const auto& c : cases) {
    EXPECT_EQ(uniformBelow(c.r, c.n), c.uniform) << c.r << " x " << c.n;
    EXPECT_EQ(pickFrom(c.r, c.n), c.pick) << c.r << " x " << c.n;
  }
}

}  // namespace
}  // namespace harvest
