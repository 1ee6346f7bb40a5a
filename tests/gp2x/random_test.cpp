/*
 * Seeds rand() with known values and compares what follows with numbers recorded from glibc, then
 * draws a long run of numbers to check their range.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Sequence {
  unsigned seed;
  std::vector<int> first;
};

// What glibc's rand() gives after srand(seed), read off a desktop machine.
const Sequence glibcSequences[] = {
    {1, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
    {0, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
    {20261215, {780973125, 1060104033, 440464051, 798623684, 1907989547}},
    {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476}},
};

TEST(Random, ASeedGivesGlibcsNumbers) {
  for (const Sequence& sequence : glibcSequences) {
    // rand() keeps its state for the whole process, so each row seeds it anew and does not depend
    // on what was drawn before it.
    std::srand(sequence.seed);
    std::vector<int> numbers;
    for (size_t i = 0; i < sequence.first.size(); ++i) numbers.push_back(std::rand());
    EXPECT_EQ(numbers, sequence.first) << "seed " << sequence.seed;
  }
}

TEST(Random, StaysWithinRandMax) {
  std::srand(7);
  for (int i = 0; i < 100000; ++i) {
    const int number = std::rand();
    ASSERT_GE(number, 0);
    ASSERT_LE(number, RAND_MAX);
  }
}

}  // namespace
