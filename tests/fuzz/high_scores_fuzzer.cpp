// Loads arbitrary bytes as a level's high-score file. Whatever the file holds,
// loading must stay in bounds: every name ends in its zero byte, a record the file
// holds in full keeps its 30 name bytes, any other row is the empty starting row,
// and every mark is 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "persist/high_scores.h"
#include "tests/fuzz/fuzz_dir.h"

namespace {

constexpr const char* scoreFile = "records/highscores1.txt";
constexpr std::size_t recordLength = 49;
constexpr std::size_t nameOffset = 9;

void check(bool holds) {
  if (!holds) std::abort();
}

void checkStartingRow(const HighScoreTable& table, std::size_t row) {
  check(table.scores[row] == 0);
  for (char byte : table.names[row]) check(byte == '\0');
  for (uint8_t mark : table.marks[row]) check(mark == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  enterFuzzDirectory(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  writeBytes(scoreFile, data, size);
  HighScoreTable table;
  std::memset(&table, 0x5A, sizeof table);
  check(loadHighScores(table, scoreFile) == 1);
  for (std::size_t row = 0; row < 10; ++row) {
    if (size < (row + 1) * recordLength) {
      checkStartingRow(table, row);
      continue;
    }
    check(table.names[row][30] == '\0');
    check(std::memcmp(table.names[row], data + row * recordLength + nameOffset, 30) == 0);
    for (uint8_t mark : table.marks[row]) check(mark == 0 || mark == 1);
  }
  check(saveHighScores(table, scoreFile) == 1);
  return 0;
}
