#pragma once
#include <SDL/SDL.h>

// What the console and a desktop machine do differently. The build picks one of
// platform_console.cpp and platform_desktop.cpp.

// Takes the next input event from SDL's queue as the game reads it. On the
// console, joystick 0 is read as it is. On the desktop, a pad in SDL's standard
// layout is read as the console's buttons, and the fullscreen keys switch the
// window without reaching the game.
bool takePlatformEvent(SDL_Event& event);

// Called once the video mode is set: the desktop may start in fullscreen.
void enterStartingScreenMode();
