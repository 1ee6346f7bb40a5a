#include "platform/platform.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/controls_file.h"
#include "platform/focus_pause.h"
#include "platform/fullscreen.h"
#include "platform/gamepad.h"
#include "platform/leave_chord.h"
#include "platform/options.h"
#include "platform/player_controls.h"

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

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

bool takeTranslatedEvent(SDL_Event& event, KeyReader reader, bool absencePauses) {
  while (translated.empty()) {
    if (SDL_PollEvent(&event) == 0) return false;
    if (isFullscreenKey(event)) {
      if (event.type == SDL_KEYDOWN) toggleFullscreen();
    } else if (isPadEvent(event) && padInStandardLayout()) {
      translatePadEvent(pad, event, translated);
    } else if (reader == KeyReader::Play && leavesWindow(event)) {
      if (absencePauses) pauseForAbsence(translated);
    } else if (!isKeyEvent(event) || translateKey(event, reader)) {
      return true;
    }
  }
  event = translated.front();
  translated.pop_front();
  return true;
}

// Select and Start together ask to close, as the window's close button does.
bool takeEvent(SDL_Event& event, KeyReader reader, bool absencePauses) {
  if (!takeTranslatedEvent(event, reader, absencePauses)) return false;
  if (completesLeaveChord(leaveChord, event)) {
    event = SDL_Event{};
    event.type = SDL_QUIT;
  }
  return true;
}

}  // namespace

bool takePlatformEvent(SDL_Event& event) { return takeEvent(event, KeyReader::Menus, false); }

bool takePlatformPlayEvent(SDL_Event& event, bool absencePauses) {
  return takeEvent(event, KeyReader::Play, absencePauses);
}

std::optional<int> prepareToStart(int argc, char** argv) {
  if (const std::optional<int> status = answerOptions(argc, argv)) return status;
  usePlayerControls(readPlayerControls());
  return std::nullopt;
}

void enterStartingScreenMode() {
  if (fullscreenAtStart()) toggleFullscreen();
}

bool displayToShowOn() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return true;
  char name[32] = {};
  if (SDL_VideoDriverName(name, sizeof name) == nullptr) return true;
  return std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0;
}

void keepSaves() {}
