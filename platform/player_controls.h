#pragma once
#include <SDL/SDL.h>

#include <array>
#include <iterator>
#include <vector>

// The desktop player's own keys for the play controls. The game itself reads only
// its own keys; the platform layer hands each player's key on as the game's key
// of the same action, so play stays as it is with any keyboard.

// The game's own pause key, which the platform also presses when the player looks away.
inline constexpr SDLKey gamePauseKey = SDLK_p;

// A play control a player may give keys to, and the key the game reads for it.
struct ControlAction {
  const char* name;
  SDLKey gameKey;
};

inline constexpr ControlAction controlActions[] = {
    {"move up", SDLK_UP},        {"move down", SDLK_DOWN},  {"move left", SDLK_LEFT},
    {"move right", SDLK_RIGHT},  {"fire left", SDLK_a},     {"fire right", SDLK_d},
    {"fire up", SDLK_w},         {"fire down", SDLK_s},     {"fast movement", SDLK_e},
    {"smart bomb", SDLK_q},      {"pause", gamePauseKey},  {"unpause", SDLK_SPACE},
    {"quit level", SDLK_ESCAPE}, {"volume up", SDLK_l},     {"volume down", SDLK_k},
};
inline constexpr int controlActionCount = static_cast<int>(std::size(controlActions));

// The keys of each action, in the order of controlActions.
struct PlayerControls {
  std::array<std::vector<SDLKey>, controlActionCount> keys;
};

// Every action on the game's own key, as when the player has no controls file.
PlayerControls gameControls();

// The controls play reads from now on; the game's own until this is called.
void usePlayerControls(const PlayerControls& controls);

enum class KeyReader { Menus, Play };

// Rewrites a key event as the game reads it. In play a key of the controls in
// force becomes the game's key of its action, and any other key means nothing
// (false). The menus keep their own keys (arrows, Space, Escape); a key the
// player gave to a movement becomes that movement's arrow there, and every other
// key is left as it is.
bool translateKey(SDL_Event& event, KeyReader reader);
