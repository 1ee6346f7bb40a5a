#pragma once
#include <SDL/SDL.h>

// What a key or a console button means on the menu screens.
enum class MenuInput { None, Up, Down, Left, Right, Advance, Back };

// Only key presses and button presses count; releases and every other event are None.
MenuInput readMenuInput(const SDL_Event& event);
