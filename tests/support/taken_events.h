#pragma once
#include <SDL/SDL.h>

#include <vector>

// Every event the game's input seam hands out now, in order.
std::vector<SDL_Event> takeEvents();
std::vector<int> eventTypes(const std::vector<SDL_Event>& events);
