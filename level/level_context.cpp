#include "level/level_context.h"

int32_t currentLevel = 1;
