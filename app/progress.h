#pragma once
#include <cstdint>

// The difficulty ladder of level `level` after an attempt that ended with
// `outcome` (a LevelOutcome): being shot down raises the next starting health
// by one (up to 99); a completion records the lowest starting health that
// completed the level and lowers the next start by one (down to 1). Returns
// false for an outcome that leaves the ladder alone (quitting).
bool applyOutcome(int32_t* progress, int32_t level, int32_t outcome);

// A damaged profile can hold any starting health; a level is only ever started
// with 1 to 99 (0 or less would end it at once as shot down).
void bringStartIntoRange(int32_t* progress, int32_t level);
