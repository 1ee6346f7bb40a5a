#pragma once
#include <SDL/SDL.h>

// F11 and Alt+Enter, pressed or released: the desktop's fullscreen keys, which
// mean nothing else to the game.
bool isFullscreenKey(const SDL_Event& event);

// Switches the window between fullscreen and a window. sdl12-compat keeps the
// 320x240 picture at 4:3, letterboxed, scaled as SDL12COMPAT_SCALE_METHOD says.
void toggleFullscreen();

// True when VORTEEL_FULLSCREEN=1 asks to start in fullscreen. The window is opened
// first and then switched: asking SDL_SetVideoMode for fullscreen would change the
// screen's own mode to 320x240 where it can, instead of scaling the picture up.
bool fullscreenAtStart();
