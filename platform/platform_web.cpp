#include <sys/stat.h>

#include "platform/platform.h"

bool takePlatformEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

bool takePlatformPlayEvent(SDL_Event& event, bool) { return SDL_PollEvent(&event) != 0; }

// The page starts the game in the folder its data file fills, which brings the
// pictures, sounds, music and font but no saves: the folders of the saves are
// made here, in the browser's memory, where they are missing.
std::optional<int> prepareToStart(int, char**) {
  for (const char* folder : {"profiles", "records"}) mkdir(folder, 0777);
  return std::nullopt;
}

void enterStartingScreenMode() {}

bool displayToShowOn() { return true; }
