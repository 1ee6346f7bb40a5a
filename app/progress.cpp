/*
 * Moves a level's starting health up or down after an attempt, in place in the caller's progress
 * array; bringStartIntoRange comes first, so applyOutcome judges the start that was really played.
 */
#include "app/progress.h"

#include "app/game_app.h"
#include "gameplay/game_loop.h"

namespace {

constexpr int32_t highestStart = 99;
constexpr int32_t lowestStart = 1;

void shotDown(int32_t& start) {
  if (start <= highestStart - 1) ++start;
  if (start > highestStart) start = highestStart;
}

void completed(int32_t& start, int32_t& best) {
  // Zero means not completed yet. The record is taken before the start drops: winning at 20 stores
  // 20, then makes the next start 19.
  if (best == 0 || best > start) best = start;
  if (start > lowestStart) --start;
  if (start <= 0) start = lowestStart;
}

}  // namespace

void bringStartIntoRange(int32_t* progress, int32_t level) {
  int32_t& start = progress[startingHealthEntry(level)];
  if (start < lowestStart) start = lowestStart;
  if (start > highestStart) start = highestStart;
}

bool applyOutcome(int32_t* progress, int32_t level, int32_t outcome) {
  int32_t& start = progress[startingHealthEntry(level)];
  if (outcome == LevelOutcome::ShotDown) {
    shotDown(start);
    return true;
  }
  if (outcome == LevelOutcome::Completed) {
    completed(start, progress[bestCompletionEntry(level)]);
    return true;
  }
  return false;
}
