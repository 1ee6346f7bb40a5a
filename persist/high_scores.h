#pragma once
#include <cstdint>

struct LevelContext;

// The table files of levels 1 to 4.
inline constexpr const char* highScoresPaths[] = {"records/highscores1.txt", "records/highscores2.txt",
                                                  "records/highscores3.txt", "records/highscores4.txt"};

// A level's ten best scores, best first, with names and marks.
struct HighScoreTable {
  char names[10][31];
  uint8_t marks[10][10];
  int32_t scores[10];
};

// Both return 1 on success. Otherwise they print "Cannot open file " and return 0:
// loading a file that is missing or cannot be read leaves the table as it was, and
// saving never replaces a file that cannot be read or written.
int loadHighScores(HighScoreTable& table, const char* path);
int saveHighScores(const HighScoreTable& table, const char* path);
void insertHighScore(HighScoreTable& table, int32_t score, const char* name, const uint8_t* marks);
void highScoreScreen(LevelContext& context);
