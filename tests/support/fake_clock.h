#pragma once
#include <SDL/SDL.h>

#include <functional>

// A tick source for tests: time moves only when the game waits (or the test
// advances it), and actions scheduled at a time run as soon as it is reached.
// A wait lasts until the tick the game asked for.
namespace fakeClock {

void install(Uint32 start = 1000);
void uninstall();
Uint32 now();
void advance(Uint32 milliseconds);
// The next wait of the game lasts this long instead of what it asked for.
void stallNextWait(Uint32 milliseconds);
// Runs `action` once the clock reaches `when`.
void at(Uint32 when, std::function<void()> action);
// Runs `action` at the start of every wait of the game, before time moves.
void onEveryWait(std::function<void()> action);
// How often the game has waited since install.
int waitCount();

}  // namespace fakeClock

// Installs the fake clock for the life of a test.
struct FakeClockScope {
  explicit FakeClockScope(Uint32 start = 1000) { fakeClock::install(start); }
  ~FakeClockScope() { fakeClock::uninstall(); }
  FakeClockScope(const FakeClockScope&) = delete;
  FakeClockScope& operator=(const FakeClockScope&) = delete;
};
