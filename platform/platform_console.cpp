#include "platform/platform.h"

bool takePlatformEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

void enterStartingScreenMode() {}
