#pragma once
#include "app/game_app.h"

// Lists the five profile slots and loads the one the player chooses (creating a
// profile is a detour from the list). Returns 1 with the chosen profile loaded
// into `app`, or 0 when the player quits or a slot file cannot be opened.
int profileSelectScreen(GameApp& app);
