#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <functional>
#include <string>

struct LevelContext;

struct LoopRun {
  int32_t outcome;
  // When play ended: the time of the first fade that follows it.
  Uint32 endedAt;
  std::string output;
};

// Plays the level to its end on the fake clock. `duringPlay` runs at every wait
// of play with the number of waits before it; each wait of play lasts until one
// frame unit after the last pass, so this is also the number of passes so far.
// The results screen is confirmed as soon as it appears.
LoopRun playToTheEnd(LevelContext& context, int32_t startingHealth, const std::function<void(int)>& duringPlay);
