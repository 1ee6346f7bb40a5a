#include "app/platform.h"

#include <cstdlib>
#include <deque>

#include "app/fullscreen.h"
#include "app/gamepad.h"
#include "app/leave_chord.h"

namespace {

Gamepad pad{};
// Console events a pad event amounted to, handed out one by one.
std::deque<SDL_Event> translated;
LeaveChord leaveChord{};

// sdl12-compat reports the standard layout only in its game-controller mode, read
// as it reads the setting; otherwise joystick 0 is passed on as it is.
bool padInStandardLayout() {
  const char* setting = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return setting != nullptr && std::atoi(setting) != 0;
}

bool takeDesktopEvent(SDL_Event& event) {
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

}  // namespace

// Select and Start together ask to close, as the window's close button does.
bool takePlatformEvent(SDL_Event& event) {
  if (!takeDesktopEvent(event)) return false;
  if (completesLeaveChord(leaveChord, event)) {
    event = SDL_Event{};
    event.type = SDL_QUIT;
  }
  return true;
}

void enterStartingScreenMode() {
  if (fullscreenAtStart()) toggleFullscreen();
}
