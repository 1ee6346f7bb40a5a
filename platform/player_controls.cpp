/*
 * Swaps the key in an SDL event for the one the game reads. The lookup uses one shared set of
 * controls, which starts as the game's own keys and is replaced whole by usePlayerControls. The
 * new key is written into the event itself.
 */
#include "platform/player_controls.h"

#include <algorithm>

namespace {

PlayerControls inForce = gameControls();

constexpr SDLKey menuKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_SPACE, SDLK_ESCAPE};

// The actions whose game keys are the arrows, which also move the menu cursor.
constexpr int movementActions = 4;

bool holds(const std::vector<SDLKey>& keys, SDLKey key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// The action the player gave `key` to, or -1.
int actionOfKey(SDLKey key) {
  // A key given to two actions counts for the one listed first in controlActions.
  for (int action = 0; action < controlActionCount; ++action)
    if (holds(inForce.keys[action], key)) return action;
  return -1;
}

bool isMenuKey(SDLKey key) { return std::find(std::begin(menuKeys), std::end(menuKeys), key) != std::end(menuKeys); }

}  // namespace

PlayerControls gameControls() {
  PlayerControls controls;
  for (int action = 0; action < controlActionCount; ++action) controls.keys[action] = {controlActions[action].gameKey};
  return controls;
}

void usePlayerControls(const PlayerControls& controls) { inForce = controls; }

bool translateKey(SDL_Event& event, KeyReader reader) {
  SDLKey& key = event.key.keysym.sym;
  const int action = actionOfKey(key);
  if (reader == KeyReader::Menus) {
    // Menu keys are tested first, so Up given to firing still moves the cursor here.
    if (!isMenuKey(key) && action >= 0 && action < movementActions) key = controlActions[action].gameKey;
    return true;
  }
  if (action < 0) return false;
  key = controlActions[action].gameKey;
  return true;
}
