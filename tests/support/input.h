#pragma once
#include <SDL/SDL.h>

#include <vector>

// Real SDL events, as a keyboard or the console's buttons send them.
void pushKey(SDLKey key, bool down);
void tapKey(SDLKey key);
// Taps each key in turn.
void tapKeys(const std::vector<SDLKey>& keys);
void pushButton(int button, bool down);
void tapButton(int button);
// Joystick 0's axes and its hat 0, as a desktop pad moves them.
void pushAxis(int axis, Sint16 value);
void pushHat(Uint8 value);
// The window's close button.
void pushQuit();
void drainEvents();
