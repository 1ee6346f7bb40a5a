#pragma once
#include "app/game_app.h"

// The screens and levels in order, from the title until the player quits or
// asks to close the game. Returns the process's exit status: 0, or 1 when a
// profile file exists but cannot be read.
int run(GameApp& app);
