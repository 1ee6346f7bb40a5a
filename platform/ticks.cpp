#include "platform/ticks.h"

#include <chrono>
#include <thread>

namespace {

// The game keeps its own tick count rather than SDL's, so that it knows the very
// instant each tick begins and can sleep to it, waking within the system's timer
// slack. A sleep of whole milliseconds counted from a tick count read at some
// point inside its millisecond would wake up to a millisecond late, a frame unit
// late on the count.
using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point origin = SteadyClock::now();

// On a loaded machine a task woken from a long sleep often waits milliseconds for
// a processor, one woken from a short sleep much less (measured): so a long sleep
// ends this far ahead of its tick, and a short one covers the rest.
constexpr Uint64 wakeMarginMs = 4;

Uint64 millisecondsSinceOrigin() {
  return static_cast<Uint64>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - origin).count());
}

Uint32 steadyNow() { return static_cast<Uint32>(millisecondsSinceOrigin()); }

void sleepUntilMillisecond(Uint64 millisecond) {
  std::this_thread::sleep_until(origin + std::chrono::milliseconds(millisecond));
}

// The tick count wraps after 49 days; `tick` is taken as the nearest one ahead.
void steadySleepUntil(Uint32 tick) {
  const Uint64 now = millisecondsSinceOrigin();
  const auto ahead = static_cast<Sint32>(tick - static_cast<Uint32>(now));
  if (ahead <= 0) return;
  const Uint64 due = now + static_cast<Uint64>(ahead);
  if (due > now + wakeMarginMs) sleepUntilMillisecond(due - wakeMarginMs);
  sleepUntilMillisecond(due);
}

TickSource activeSource = steadyTickSource();

}  // namespace

Uint32 currentTicks() { return activeSource.now(); }

void setTickSource(TickSource source) { activeSource = source; }

TickSource steadyTickSource() { return TickSource{steadyNow, steadySleepUntil}; }

void useSteadyTicks() { activeSource = steadyTickSource(); }

void waitForFrameUnit(Uint32 since) {
  while (currentTicks() - since < frameUnitMs) activeSource.sleepUntil(since + frameUnitMs);
}
