#pragma once
#include <SDL/SDL.h>

// Real SDL events, as a keyboard or the console's buttons send them.
void pushKey(SDLKey key, bool down);
void tapKey(SDLKey key);
void pushButton(int button, bool down);
void tapButton(int button);
void drainEvents();
