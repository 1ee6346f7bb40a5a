// Loads arbitrary bytes as a level's high-score file. Whatever the file holds,
// loading must stay in bounds: every name ends in its zero byte and holds the
// record's 30 name bytes (255 where the file ran out), and every mark is 0 or 1.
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

uint8_t byteAt(const uint8_t* data, std::size_t size, std::size_t at) { return at < size ? data[at] : 0xFF; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  writeBytes(scoreFile, data, size);
  HighScoreTable table;
  std::memset(&table, 0x5A, sizeof table);
  check(loadHighScores(table, scoreFile) == 1);
  for (std::size_t row = 0; row < 10; ++row) {
    check(table.names[row][30] == '\0');
    for (std::size_t i = 0; i < 30; ++i) {
      const uint8_t expected = byteAt(data, size, row * recordLength + nameOffset + i);
      check(static_cast<uint8_t>(table.names[row][i]) == expected);
    }
    for (uint8_t mark : table.marks[row]) check(mark == 0 || mark == 1);
  }
  check(saveHighScores(table, scoreFile) == 1);
  return 0;
}
