/*
 * Readies a menu test and schedules its snapshots and key presses at set times of the fake clock.
 */
#include "support/menu_screen_test.h"

#include "support/input.h"
#include "support/watchdog.h"

void MenuScreenTest::SetUp() {
  ASSERT_NE(game.app.font, nullptr);
  drainEvents();
  failIfStillRunningAt(fakeClock::now() + 120000);
}

void MenuScreenTest::snapshotAt(Uint32 when, Frame& into) {
  // The frame is held by reference, so it must still exist when the clock gets there.
  fakeClock::at(when, [this, &into] { into = snapshot(game.app.backBuffer); });
}

void pressAt(Uint32 when, std::vector<SDLKey> keys) {
  fakeClock::at(when, [keys] { tapKeys(keys); });
}
