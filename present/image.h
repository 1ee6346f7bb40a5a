#pragma once
#include <SDL/SDL.h>

// Both return a new surface in the display's format (the caller owns it), or
// null when the file cannot be loaded.
SDL_Surface* loadImage(const char* path);
SDL_Surface* loadImageWithAlpha(const char* path);
