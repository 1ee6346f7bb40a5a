#pragma once
#include <SDL/SDL.h>

// The one place the game reads time. Tests install their own source so that a
// fade or a level can be driven millisecond by millisecond without waiting.
struct TickSource {
  Uint32 (*now)();
  // Gives the processor back until the tick count reaches `tick`; it may return
  // sooner (a signal), never much later on an idle machine.
  void (*sleepUntil)(Uint32 tick);
};

// Every waiting loop of the game counts in frame units of this many milliseconds.
constexpr Uint32 frameUnitMs = 12;

Uint32 currentTicks();
void setTickSource(TickSource source);
// Milliseconds on the system's monotonic clock since the game started.
TickSource steadyTickSource();
void useSteadyTicks();

// Returns as soon as a whole frame unit has passed since `since`, giving the
// processor back meanwhile.
void waitForFrameUnit(Uint32 since);
