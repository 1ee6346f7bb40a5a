/*
 * Passes SDL's events on unchanged, with no options, fullscreen switch or pause on looking away.
 */
#include "platform/platform.h"

bool takePlatformEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

bool takePlatformPlayEvent(SDL_Event& event, bool) { return SDL_PollEvent(&event) != 0; }

std::optional<int> prepareToStart(int, char**) { return std::nullopt; }

void enterStartingScreenMode() {}

bool displayToShowOn() { return true; }
