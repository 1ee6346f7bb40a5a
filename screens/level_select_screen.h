#pragma once
#include "app/game_app.h"

// Lists the four levels with the profile's best grade in each. Returns the chosen
// level, 1 to 4, or 0 when the player goes back to profile selection.
int levelSelectScreen(GameApp& app);

// The grade letter of a lowest completing starting health: "A" for 1 down to
// "F" for 6, "U" for never completed (0) and anything else.
const char* gradeLetter(int32_t lowestStart);
