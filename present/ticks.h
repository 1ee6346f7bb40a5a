#pragma once
#include <SDL/SDL.h>

// The one place the game reads time. Tests install their own source so that a
// fade or a level can be driven millisecond by millisecond without waiting.
struct TickSource {
  Uint32 (*now)();
  void (*wait)(Uint32 milliseconds);
};

// Every waiting loop of the game counts in frame units of this many milliseconds.
constexpr Uint32 frameUnitMs = 12;

Uint32 currentTicks();
void waitTicks(Uint32 milliseconds);
void setTickSource(TickSource source);
void useSdlTicks();

// Gives the processor back until a whole frame unit has passed since `since`.
void waitForFrameUnit(Uint32 since);
