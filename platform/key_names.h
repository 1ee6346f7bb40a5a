#pragma once
#include <SDL/SDL.h>

#include <string>
#include <string_view>

// Keys by the names SDL gives them (SDL_GetKeyName: "a", "left", "space",
// "right ctrl"), so that a player writes what SDL would show. The comma is the
// one exception: SDL calls it ",", which always splits a list of keys, so here it
// is "comma".

// The key of that name, in any case and with any run of blanks between words;
// SDLK_UNKNOWN when SDL names no key so.
SDLKey keyNamed(std::string_view name);

std::string nameOfKey(SDLKey key);

// Lower case, trimmed, with every run of blanks inside made one space: how names
// of keys and actions are compared.
std::string plainName(std::string_view text);
