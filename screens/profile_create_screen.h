#pragma once
#include "app/game_app.h"

// Asks for a slot and a name and writes the new profile, with the progress the
// game holds, into that slot. Returns 1 once written, 0 when the player went back.
int profileCreateScreen(GameApp& app);
