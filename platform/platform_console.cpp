#include <sys/stat.h>

#include "platform/platform.h"

bool takePlatformEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

bool takePlatformPlayEvent(SDL_Event& event, bool) { return SDL_PollEvent(&event) != 0; }

// The console's menu starts the game straight from its folder on the card, with
// no launcher to lay it out: a fresh copy makes the folders of its saves here.
// What is already there, saves included, is left as it is.
std::optional<int> prepareToStart(int, char**) {
  for (const char* folder : {"profiles", "records"}) mkdir(folder, 0777);
  return std::nullopt;
}

TickSource platformTickSource() { return steadyTickSource(); }

void enterStartingScreenMode() {}

bool displayToShowOn() { return true; }

void keepSaves() {}
