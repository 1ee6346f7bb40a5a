#pragma once
#include "app/game_app.h"

// The screens and levels in order, from the title until the player quits.
void run(GameApp& app);
