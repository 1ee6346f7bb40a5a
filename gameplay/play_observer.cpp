/*
 * Holds the one observer hook and calls it only when set.
 */
#include "gameplay/play_observer.h"

void (*playObserver)(const LevelContext& context, PassMoment moment) = nullptr;

void notifyPlayObserver(const LevelContext& context, PassMoment moment) {
  if (playObserver != nullptr) playObserver(context, moment);
}
