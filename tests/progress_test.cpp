/*
 * Pins down how the outcome of a level changes its two entries in the progress array: the starting
 * health at [level] and the record at [20 + level]. applyOutcome moves them and reports whether
 * the outcome counts, and bringStartIntoRange clamps a start before play. Both tests give the
 * other entries marker values to catch stray writes.
 */
#include "app/progress.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/game_loop.h"

namespace {

struct LadderCase {
  const char* name;
  int32_t outcome;
  int32_t start;
  int32_t best;
  int32_t nextStart;
  int32_t nextBest;
  bool applied;
};

}  // namespace

TEST(Progress, EachOutcomeMovesTheLadderWithinItsBounds) {
  // Being shot down adds 1 up to 99, a completion takes 1 off down to 1. The record is the lowest
  // start completed, with 0 for none yet: completing at 2 beats a record of 3, completing at 5
  // does not.
  const LadderCase cases[] = {
      {"shot down at 3", LevelOutcome::ShotDown, 3, 0, 4, 0, true},
      {"shot down at 98", LevelOutcome::ShotDown, 98, 2, 99, 2, true},
      {"shot down at 99", LevelOutcome::ShotDown, 99, 0, 99, 0, true},
      {"first completion at 3", LevelOutcome::Completed, 3, 0, 2, 3, true},
      {"completion at 5 with record 3", LevelOutcome::Completed, 5, 3, 4, 3, true},
      {"completion at 2 with record 3", LevelOutcome::Completed, 2, 3, 1, 2, true},
      {"first completion at 1", LevelOutcome::Completed, 1, 0, 1, 1, true},
      {"completion at 1 with record 4", LevelOutcome::Completed, 1, 4, 1, 1, true},
      {"quit", LevelOutcome::Quit, 7, 3, 7, 3, false},
  };
  for (const LadderCase& c : cases) {
    for (int32_t level = 1; level <= 4; ++level) {
      int32_t progress[100];
      for (int32_t i = 0; i < 100; ++i) progress[i] = 50 + i;
      progress[level] = c.start;
      progress[20 + level] = c.best;
      EXPECT_EQ(applyOutcome(progress, level, c.outcome), c.applied) << c.name;
      EXPECT_EQ(progress[level], c.nextStart) << c.name << ", level " << level;
      EXPECT_EQ(progress[20 + level], c.nextBest) << c.name << ", level " << level;
      for (int32_t i = 0; i < 100; ++i) {
        if (i == level || i == 20 + level) continue;
        EXPECT_EQ(progress[i], 50 + i) << c.name << ", entry " << i;
      }
    }
  }
}

// A damaged profile may hold any byte for a starting health; only the level's
// own entry is brought into 1..99, every other entry keeps its value.
TEST(Progress, AStartingHealthOutOfRangeIsBroughtInto1To99BeforePlay) {
  const int32_t cases[][2] = {{-48, 1}, {0, 1}, {1, 1}, {42, 42}, {99, 99}, {100, 99}, {207, 99}};
  for (const auto& [stored, played] : cases) {
    int32_t progress[100];
    // -48 is what a zero byte in a profile loads as. It is out of range itself, so clamping one
    // entry too many would show.
    for (int32_t i = 0; i < 100; ++i) progress[i] = -48;
    progress[2] = stored;
    bringStartIntoRange(progress, 2);
    EXPECT_EQ(progress[2], played) << stored;
    for (int32_t i = 0; i < 100; ++i) {
      if (i == 2) continue;
      EXPECT_EQ(progress[i], -48) << stored << ", entry " << i;
    }
  }
}
