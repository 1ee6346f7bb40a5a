#include "app/main_flow.h"

#include <cstdio>

#include "app/progress.h"
#include "level/run_level.h"
#include "persist/profile.h"
#include "platform/events.h"
#include "screens/level_select_screen.h"
#include "screens/picture_screen.h"
#include "screens/profile_select_screen.h"

namespace {

// One attempt at the level, then the ladder and the save, whatever the outcome,
// also when the game is closed after the attempt's table was written. An attempt
// abandoned before that changes nothing and saves nothing.
void playLevel(GameApp& app, int32_t level) {
  bringStartIntoRange(app.progress, level);
  const int32_t outcome = runLevel(app, level);
  if (outcome == attemptAbandoned) return;
  if (!applyOutcome(app.progress, level, outcome)) {
    std::puts("\n \n If you can read this nothing should have been added to lives");
  }
  saveProfile(app);
}

}  // namespace

int run(GameApp& app) {
  titleScreen(app);
  instructionsScreen(app);
  for (;;) {
    const int chosen = profileSelectScreen(app);
    if (chosen == profileListUnreadable) return 1;
    if (chosen == 0) return 0;
    const int32_t level = levelSelectScreen(app);
    if (level != 0) playLevel(app, level);
  }
}
