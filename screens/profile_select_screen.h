#pragma once
#include "app/game_app.h"

// What profileSelectScreen returns when a slot file exists but cannot be read.
constexpr int profileListUnreadable = -1;

// Lists the five profile slots and loads the one the player chooses (creating a
// profile is a detour from the list). Returns 1 with the chosen profile loaded
// into `app`, 0 when the player quits or asks to close the game, or
// profileListUnreadable (after naming the file on standard error).
int profileSelectScreen(GameApp& app);
