#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

// Renders the text afresh, copies it with its top-left corner at (x, y) and frees
// it; an empty text or a missing font draws nothing.
void drawTextOn(SDL_Surface* target, TTF_Font* font, const char* text, int x, int y, int red, int green,
                int blue);
