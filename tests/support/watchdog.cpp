/*
 * Ends a stuck test process from an action scheduled on the fake clock.
 */
#include "support/watchdog.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "support/fake_clock.h"

void failIfStillRunningAt(Uint32 when) {
  fakeClock::at(when, [when] {
    std::fprintf(stderr, "still waiting for the player at %" PRIu32 " ms of the fake clock: the test is stuck\n", when);
    // Leaves at once, without running destructors or exit handlers.
    std::_Exit(EXIT_FAILURE);
  });
}
