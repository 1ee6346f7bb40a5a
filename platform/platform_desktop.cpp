#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

#include "platform/controls_file.h"
#include "platform/event_translation.h"
#include "platform/fullscreen.h"
#include "platform/options.h"

namespace {

EventTranslation translation{};

// sdl12-compat reports the standard layout only in its game-controller mode, read
// as it reads the setting; otherwise joystick 0 is passed on as it is.
bool padInStandardLayout() {
  const char* setting = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return setting != nullptr && std::atoi(setting) != 0;
}

// The fullscreen keys switch the window and never reach the game.
bool takesFullscreenKey(const SDL_Event& event) {
  if (!isFullscreenKey(event)) return false;
  if (event.type == SDL_KEYDOWN) toggleFullscreen();
  return true;
}

bool takeEvent(SDL_Event& event, KeyReader reader, bool absencePauses) {
  return takeTranslatedEvent(translation, {reader, absencePauses, padInStandardLayout(), takesFullscreenKey}, event);
}

}  // namespace

bool takePlatformEvent(SDL_Event& event) { return takeEvent(event, KeyReader::Menus, false); }

bool takePlatformPlayEvent(SDL_Event& event, bool absencePauses) {
  return takeEvent(event, KeyReader::Play, absencePauses);
}

std::optional<int> prepareToStart(int argc, char** argv) {
  if (const std::optional<int> status = answerOptions(argc, argv)) return status;
  usePlayerControls(readPlayerControls(controlsFilePath()));
  return std::nullopt;
}

TickSource platformTickSource() { return steadyTickSource(); }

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
