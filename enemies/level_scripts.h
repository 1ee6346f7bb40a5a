#pragma once
#include <cstdint>

struct LevelScript;

// Appends the 22 waves of level 1 to 4 to the script; any other level has none.
void buildLevelScript(LevelScript& script, int32_t level);
