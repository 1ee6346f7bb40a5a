#include "present/ticks.h"

namespace {

Uint32 sdlNow() { return SDL_GetTicks(); }
void sdlWait(Uint32 milliseconds) { SDL_Delay(milliseconds); }

TickSource activeSource{sdlNow, sdlWait};

}  // namespace

Uint32 currentTicks() { return activeSource.now(); }

void waitTicks(Uint32 milliseconds) { activeSource.wait(milliseconds); }

void setTickSource(TickSource source) { activeSource = source; }

void useSdlTicks() { activeSource = TickSource{sdlNow, sdlWait}; }

void waitForFrameUnit(Uint32 since) {
  const Uint32 elapsed = currentTicks() - since;
  if (elapsed < frameUnitMs) waitTicks(frameUnitMs - elapsed);
}
