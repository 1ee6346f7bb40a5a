#pragma once
#include "app/game_app.h"
#include "support/work_dir.h"

// A game started as the program starts it, in a temporary installation; shut
// down (without the launcher hand-over) when the test ends.
struct StartedGame {
  StartedGame();
  ~StartedGame();
  StartedGame(const StartedGame&) = delete;
  StartedGame& operator=(const StartedGame&) = delete;

  WorkDir dir;
  GameApp app{};
};
