#include "present/ticks.h"

#include <chrono>
#include <thread>

namespace {

// A sleep of whole milliseconds may end a millisecond or more late, and the tick
// count it was measured from is already up to a millisecond old. So the long
// sleep stops this far short of the frame unit, and short naps, each far below a
// millisecond, watch the tick count for the moment the unit is reached: the pass
// then lands in the unit's first millisecond, not in the one after it.
constexpr Uint32 wakeMarginMs = 2;
constexpr std::chrono::microseconds napLength{200};

Uint32 sdlNow() { return SDL_GetTicks(); }
void sdlWait(Uint32 milliseconds) { SDL_Delay(milliseconds); }
void sdlNap() { std::this_thread::sleep_for(napLength); }

TickSource activeSource = sdlTickSource();

}  // namespace

Uint32 currentTicks() { return activeSource.now(); }

void setTickSource(TickSource source) { activeSource = source; }

TickSource sdlTickSource() { return TickSource{sdlNow, sdlWait, sdlNap}; }

void useSdlTicks() { activeSource = sdlTickSource(); }

void waitForFrameUnit(Uint32 since) {
  const Uint32 elapsed = currentTicks() - since;
  if (elapsed + wakeMarginMs < frameUnitMs) activeSource.wait(frameUnitMs - wakeMarginMs - elapsed);
  while (currentTicks() - since < frameUnitMs) activeSource.nap();
}
