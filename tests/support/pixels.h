#pragma once
#include <SDL/SDL.h>

// Reads and counts pixels of a surface, whatever its depth.
Uint32 pixelAt(SDL_Surface* surface, int x, int y);
// Number of pixels in the rectangle that differ from `background`.
int countPixelsNot(SDL_Surface* surface, SDL_Rect area, Uint32 background);
void fillBlack(SDL_Surface* surface);
