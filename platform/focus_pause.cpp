#include "platform/focus_pause.h"

#include "platform/player_controls.h"

namespace {

// The game's own key, not the player's: events handed out here are already the game's.
SDL_Event pauseKeyEvent(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = gamePauseKey;
  return event;
}

}  // namespace

// Losing only the mouse pointer is no absence: the player may still be playing.
bool leavesWindow(const SDL_Event& event) {
  return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
         (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
}

void pauseForAbsence(std::deque<SDL_Event>& events) {
  events.push_back(pauseKeyEvent(true));
  events.push_back(pauseKeyEvent(false));
}
