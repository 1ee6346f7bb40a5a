/*
 * Clears stale temporary files beside each profile slot, numbered from 1, and each high-score
 * table.
 */
#include "persist/stale_saves.h"

#include "persist/high_scores.h"
#include "persist/profile.h"
#include "persist/replace_file.h"

void removeStaleSaveFiles() {
  for (int slot = 1; slot <= profileSlotCount; ++slot) removeStaleTemporaries(profilePath(slot));
  for (const char* path : highScoresPaths) removeStaleTemporaries(path);
}
