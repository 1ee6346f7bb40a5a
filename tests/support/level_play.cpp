/*
 * Runs the level loop with a hook on every wait of the fake clock, which lets the test act during
 * play and reads the captured output to learn when play is over.
 */
#include "support/level_play.h"

#include <gtest/gtest.h>

#include "gameplay/game_loop.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"

LoopRun playToTheEnd(LevelContext& context, int32_t startingHealth, const std::function<void(int)>& duringPlay) {
  LoopRun run{};
  bool ended = false;
  int waits = 0;
  {
    CaptureStdout out;
    fakeClock::onEveryWait([&] {
      // The first "Fading" in the output marks the end of play; the flag keeps later waits from
      // noting the time or pressing space again.
      if (!ended && out.text().find("Fading") != std::string::npos) {
        ended = true;
        run.endedAt = fakeClock::now();
        pushKey(SDLK_SPACE, true);
      }
      if (!ended) duringPlay(waits++);
      // A level that does not end when it should is quit, and the test fails.
      if (waits == 20000) pushKey(SDLK_ESCAPE, true);
    });
    run.outcome = runLevelLoop(context, startingHealth);
    // The hook refers to locals of this function, so it is removed before they go.
    fakeClock::onEveryWait(nullptr);
    run.output = out.text();
  }
  if (waits >= 20000) ADD_FAILURE() << "play did not end";
  return run;
}
