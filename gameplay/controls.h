#pragma once
#include <SDL/SDL.h>

struct Avatar;

// Applies one input event of play to the Avatar's hold flags and to the controls
// that act at once (pause, quit, smart bomb, volume); every other event is ignored.
void applyControl(Avatar& avatar, const SDL_Event& event);
