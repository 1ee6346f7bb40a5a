#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/menu_sounds.h"
#include "support/started_game.h"

// A started game on the fake clock, for a menu screen: an empty event queue, the
// menu sounds counted, and a failure instead of a hang when a screen never ends.
class MenuScreenTest : public ::testing::Test {
 protected:
  StartedGame game;
  FakeClockScope clock;
  MenuSoundCounter sounds{game.app};

  void SetUp() override;
  // The back buffer as it stands when the clock reaches `when`.
  void snapshotAt(Uint32 when, Frame& into);
};

// Taps the keys, one after another in one batch, when the clock reaches `when`.
void pressAt(Uint32 when, std::vector<SDLKey> keys);
