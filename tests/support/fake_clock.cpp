/*
 * Keeps a hand-moved millisecond clock in shared state and gives it to the game through
 * setTickSource. A wait is counted, runs the everyWait hook and then advances the clock, which
 * runs the actions now due, earliest first.
 */
#include "support/fake_clock.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/ticks.h"

namespace fakeClock {
namespace {

Uint32 clockNow = 0;
Uint32 stall = 0;
int waits = 0;
std::multimap<Uint32, std::function<void()>> scheduled;
std::function<void()> everyWait;

void runDueActions() {
  while (!scheduled.empty() && scheduled.begin()->first <= clockNow) {
    // The entry is taken out before the call, because the action may schedule others or advance
    // the clock itself.
    auto action = std::move(scheduled.begin()->second);
    scheduled.erase(scheduled.begin());
    action();
  }
}

Uint32 readNow() { return clockNow; }

void fakeSleepUntil(Uint32 tick) {
  ++waits;
  if (everyWait) everyWait();
  // The hook has already run, so a stall it sets applies to this wait; exchange clears it for the
  // next.
  advance(stall != 0 ? std::exchange(stall, 0) : tick - clockNow);
}

}  // namespace

void install(Uint32 start) {
  clockNow = start;
  stall = 0;
  waits = 0;
  scheduled.clear();
  everyWait = nullptr;
  setTickSource(TickSource{readNow, fakeSleepUntil});
}

void uninstall() {
  scheduled.clear();
  everyWait = nullptr;
  useSteadyTicks();
}

Uint32 now() { return clockNow; }

void advance(Uint32 milliseconds) {
  clockNow += milliseconds;
  runDueActions();
}

void stallNextWait(Uint32 milliseconds) { stall = milliseconds; }

void at(Uint32 when, std::function<void()> action) { scheduled.emplace(when, std::move(action)); }

void onEveryWait(std::function<void()> action) { everyWait = std::move(action); }

int waitCount() { return waits; }

}  // namespace fakeClock
