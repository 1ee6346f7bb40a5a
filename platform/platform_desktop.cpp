#include "platform/platform.h"

#include <cstdlib>
#include <deque>

#include "platform/fullscreen.h"
#include "platform/gamepad.h"

namespace {

Gamepad pad{};
// Console events a pad event amounted to, handed out one by one.
std::deque<SDL_Event> translated;

// sdl12-compat reports the standard layout only in its game-controller mode, read
// as it reads the setting; otherwise joystick 0 is passed on as it is.
bool padInStandardLayout() {
  const char* setting = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return setting != nullptr && std::atoi(setting) != 0;
}

}  // namespace

bool takePlatformEvent(SDL_Event& event) {
  while (translated.empty()) {
    if (SDL_PollEvent(&event) == 0) return false;
    if (isFullscreenKey(event)) {
      if (event.type == SDL_KEYDOWN) toggleFullscreen();
    } else if (isPadEvent(event) && padInStandardLayout()) {
      translatePadEvent(pad, event, translated);
    } else {
      return true;
    }
  }
  event = translated.front();
  translated.pop_front();
  return true;
}

void enterStartingScreenMode() {
  if (fullscreenAtStart()) toggleFullscreen();
}
