// Writes the fuzzers' seed files with the game's own save code, in a runtime
// directory laid out by the lay-out script (which gives the empty slots): a used
// profile in slot 2, the table a level starts with as records/highscores1.txt and
// a full table as records/highscores2.txt.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "app/progress.h"
#include "gameplay/game_loop.h"
#include "persist/high_scores.h"
#include "persist/profile.h"

namespace {

// A player who has completed level 1 once and been shot down on level 2 once.
GameApp usedProfile() {
  GameApp app{};
  std::memset(app.playerName, ' ', 30);
  std::memcpy(app.playerName, "MARLOWE", 7);
  for (int entry = 0; entry < 100; ++entry) app.progress[entry] = startingProgress(entry);
  applyOutcome(app.progress, 1, LevelOutcome::Completed);
  applyOutcome(app.progress, 2, LevelOutcome::ShotDown);
  app.profileSlot = 2;
  return app;
}

HighScoreTable fullTable() {
  HighScoreTable table{};
  char name[31]{};
  uint8_t marks[10]{};
  for (int row = 0; row < 10; ++row) {
    std::memset(name, ' ', 30);
    std::snprintf(name, sizeof name, "PILOT %d", row + 1);
    name[std::strlen(name)] = ' ';
    marks[row] = 1;
    insertHighScore(table, 1000 * (row + 1) + 50 * row, name, marks);
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "Usage: fuzz_seeds <runtime dir>\n");
    return 2;
  }
  const bool written = saveProfile(usedProfile()) == 1 && saveHighScores(HighScoreTable{}, "records/highscores1.txt") == 1 &&
                       saveHighScores(fullTable(), "records/highscores2.txt") == 1;
  return written ? 0 : 1;
}
