/*
 * Converts between SDL keys and their names, comparing both sides in the one form plainName makes.
 */
#include "platform/key_names.h"

#include <cctype>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string plainName(std::string_view text) {
  std::string plain;
  bool blankPending = false;
  for (const char c : text) {
    if (isBlank(c)) {
      // A blank is only owed here and paid before the next word, so "  Right   CTRL " gives "right
      // ctrl" with no space at either end.
      blankPending = !plain.empty();
      continue;
    }
    if (blankPending) plain += ' ';
    blankPending = false;
    plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain;
}

// SDL keeps no table from names to keys, so every key's name is asked for.
SDLKey keyNamed(std::string_view name) {
  const std::string wanted = plainName(name);
  // SDL's name for an unknown key is refused first, as a code without its own name could match it
  // below.
  if (wanted.empty() || wanted == nameOfKey(SDLK_UNKNOWN)) return SDLK_UNKNOWN;
  for (int key = SDLK_FIRST + 1; key < SDLK_LAST; ++key) {
    if (nameOfKey(static_cast<SDLKey>(key)) == wanted) return static_cast<SDLKey>(key);
  }
  return SDLK_UNKNOWN;
}

std::string nameOfKey(SDLKey key) { return key == SDLK_COMMA ? "comma" : plainName(SDL_GetKeyName(key)); }
