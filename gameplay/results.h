#pragma once
#include <cstdint>

struct LevelContext;

// Shows how the level ended (adding a completed level's difficulty bonus to the
// score once) and returns when the player confirms.
void resultsScreen(LevelContext& context, int32_t outcome, int32_t startingHealth);
