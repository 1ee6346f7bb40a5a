#include "app/main_flow.h"

#include <cstdio>

#include "app/progress.h"
#include "level/run_level.h"
#include "persist/profile.h"
#include "screens/level_select_screen.h"
#include "screens/picture_screen.h"
#include "screens/profile_select_screen.h"

namespace {

// One attempt at the level, then the ladder and the save, whatever the outcome.
void playLevel(GameApp& app, int32_t level) {
  const int32_t outcome = runLevel(app, level);
  if (!applyOutcome(app.progress, level, outcome)) {
    std::puts("\n \n If you can read this nothing should have been added to lives");
  }
  saveProfile(app);
}

}  // namespace

void run(GameApp& app) {
  titleScreen(app);
  instructionsScreen(app);
  while (profileSelectScreen(app) != 0) {
    const int32_t level = levelSelectScreen(app);
    if (level != 0) playLevel(app, level);
  }
}
