/*
 * Checks that random(n) spreads the C library's generator over 0 to n - 1 and that a seed fixes
 * the sequence.
 */
#include "gameplay/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

std::vector<int32_t> draws(int32_t n, int count) {
  std::vector<int32_t> values;
  for (int draw = 0; draw < count; ++draw) values.push_back(random(n));
  return values;
}

}  // namespace

TEST(Random, CoversZeroToBelowNAndNothingElse) {
  seedRandom(20240601);
  for (int32_t n : {1, 2, 4, 7, 100}) {
    // With 4000 draws even n = 100 should give each value about 40 times, so a gap points to a
    // wrong range.
    const std::vector<int32_t> values = draws(n, 4000);
    const std::set<int32_t> seen(values.begin(), values.end());
    EXPECT_EQ(static_cast<int32_t>(seen.size()), n) << "n = " << n;
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), n - 1);
  }
  for (int32_t value : draws(2147483647, 4000)) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 2147483647);
  }
}

TEST(Random, ScalesTheWholeGeneratorValueRatherThanTakingARemainder) {
  seedRandom(99);
  const std::vector<int32_t> values = draws(4, 200);
  std::srand(99);
  // A 31-bit value shifted right by 29 keeps its top two bits, 0 to 3, as scaling to n = 4 does; a
  // remainder would keep the lowest two.
  for (int32_t value : values) EXPECT_EQ(value, std::rand() >> 29);
}

TEST(Random, ASeededRunRepeatsAndIsNotReseededByTheClock) {
  seedRandom(7);
  const std::vector<int32_t> first = draws(1000, 50);
  seedRandom(7);
  EXPECT_EQ(draws(1000, 50), first);
  seedRandom(8);
  EXPECT_NE(draws(1000, 50), first);
}
