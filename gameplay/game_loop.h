#pragma once
#include <cstdint>

struct LevelContext;

// How an attempt at a level ended.
namespace LevelOutcome {
enum : int32_t { ShotDown = 1, Quit = 2, Completed = 3 };
}  // namespace LevelOutcome

int32_t runLevelLoop(LevelContext& context, int32_t startingHealth);
