/*
 * Builds SDL events by hand and puts them on SDL's own queue, where the code under test finds them
 * by its normal polling. They stay queued until something polls them, so a test that must start
 * clean calls drainEvents first.
 */
#include "support/input.h"

void pushKey(SDLKey key, bool down) {
  SDL_Event event{};
  // Type and state are set to agree, so code that reads either one sees the same press or release.
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void tapKey(SDLKey key) {
  // Both events are queued back to back, so no clock time passes between press and release.
  pushKey(key, true);
  pushKey(key, false);
}

void tapKeys(const std::vector<SDLKey>& keys) {
  for (SDLKey key : keys) tapKey(key);
}

void pushButton(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

void tapButton(int button) {
  pushButton(button, true);
  pushButton(button, false);
}

void pushAxis(int axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_JOYAXISMOTION;
  event.jaxis.which = 0;
  event.jaxis.axis = static_cast<Uint8>(axis);
  event.jaxis.value = value;
  SDL_PushEvent(&event);
}

void pushHat(Uint8 value) {
  SDL_Event event{};
  event.type = SDL_JOYHATMOTION;
  event.jhat.which = 0;
  event.jhat.hat = 0;
  event.jhat.value = value;
  SDL_PushEvent(&event);
}

void drainEvents() {
  SDL_Event event;
  // The body is empty because polling itself takes the event off the queue.
  while (SDL_PollEvent(&event) != 0) {
  }
}

void pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}
