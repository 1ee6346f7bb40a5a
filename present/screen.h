#pragma once
#include <SDL/SDL.h>

// The video surface, the full-frame rectangles of every copy onto it, and the
// surface the level draws on (the back buffer, once a level has been set up).
extern SDL_Surface* screenSurface;
extern SDL_Rect presentSourceRect;
extern SDL_Rect presentDestRect;
extern SDL_Surface* drawTarget;

enum FadeDirection { FadeOut = 0, FadeIn = 1 };

void clearToBlack(SDL_Surface* surface);
void presentFrame(SDL_Surface* surface);
void fadeScreen(SDL_Surface* surface, FadeDirection direction, int duration);
