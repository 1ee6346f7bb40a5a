#pragma once
#include <SDL/SDL.h>

#include "app/game_app.h"

// What every menu screen shares: its fades, its pace and its white text.

constexpr int menuFadeDuration = 60;

// Gives the processor back until the next frame unit since the last pass began,
// then marks the start of the new pass.
void waitForNextPass(Uint32& lastPass);

// Draws the text in white on the back buffer.
void drawMenuText(const GameApp& app, const char* text, int x, int y);

// Moves a menu cursor one row up or down, wrapping between row 1 and the last
// row, with the toggle sound.
void cursorUp(const GameApp& app, int& cursor, int lastRow);
void cursorDown(const GameApp& app, int& cursor, int lastRow);
