#pragma once
#include <SDL/SDL.h>

// The one place the game reads time. Tests install their own source so that a
// fade or a level can be driven millisecond by millisecond without waiting.
struct TickSource {
  Uint32 (*now)();
  void (*wait)(Uint32 milliseconds);
  // Gives the processor back for a small fraction of a millisecond.
  void (*nap)();
};

// Every waiting loop of the game counts in frame units of this many milliseconds.
constexpr Uint32 frameUnitMs = 12;

Uint32 currentTicks();
void setTickSource(TickSource source);
TickSource sdlTickSource();
void useSdlTicks();

// Returns as soon as a whole frame unit has passed since `since`, giving the
// processor back meanwhile.
void waitForFrameUnit(Uint32 since);
