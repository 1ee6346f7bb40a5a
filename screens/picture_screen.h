#pragma once
#include "app/game_app.h"

// The two full-screen pictures shown once at the start, each until the player
// presses B (Space on the desktop).
void titleScreen(GameApp& app);
void instructionsScreen(GameApp& app);
