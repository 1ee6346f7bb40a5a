#include "persist/high_scores.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "persist/replace_file.h"

namespace {

constexpr int rowCount = 10;
constexpr int digitCount = 9;
constexpr int nameLength = 30;
constexpr int markCount = 10;
constexpr int recordLength = digitCount + nameLength + markCount;
constexpr int fileLength = rowCount * recordLength;

using FileBytes = std::array<unsigned char, fileLength>;

// A byte past the end of the file reads as EOF stored in a byte: 255.
unsigned char readByte(std::FILE* file) { return static_cast<unsigned char>(std::getc(file)); }

// Nine bytes taken as digits without checking them. The sum wraps as 32-bit
// arithmetic would instead of overflowing, whatever the bytes are.
int32_t readScore(std::FILE* file) {
  uint32_t sum = 0;
  uint32_t place = 100000000;
  for (int digit = 0; digit < digitCount; ++digit, place /= 10) {
    const int value = readByte(file) - '0';
    sum += static_cast<uint32_t>(value) * place;
  }
  return static_cast<int32_t>(sum);
}

void readName(std::FILE* file, char* name) {
  for (int at = 0; at < nameLength; ++at) name[at] = static_cast<char>(readByte(file));
  name[nameLength] = '\0';
}

// A byte other than '0' or '1' repeats the mark read before it (0 before the first).
void readMarks(std::FILE* file, uint8_t* marks, uint8_t& previous) {
  for (int at = 0; at < markCount; ++at) {
    const unsigned char byte = readByte(file);
    if (byte == '0' || byte == '1') previous = byte == '1' ? 1 : 0;
    marks[at] = previous;
  }
}

// The digits of the score's last nine decimal places, in the file's own
// formula: negative scores give bytes below '0', which read back to the same score.
void writeScore(int32_t score, unsigned char* out) {
  int32_t power = 1000000000;
  for (int digit = 0; digit < digitCount; ++digit) {
    const int32_t lower = power / 10;
    out[digit] = static_cast<unsigned char>('0' + ((score % power) - (score % lower)) / lower);
    power = lower;
  }
}

void writeRecord(const HighScoreTable& table, int row, unsigned char* out) {
  writeScore(table.scores[row], out);
  std::memcpy(out + digitCount, table.names[row], nameLength);
  for (int at = 0; at < markCount; ++at) out[digitCount + nameLength + at] = table.marks[row][at] == 1 ? '1' : '0';
}

void reportCannotOpen() { std::puts("Cannot open file "); }

// The row a score enters, or -1 when it is below the whole table.
int rowFor(const HighScoreTable& table, int32_t score) {
  if (score >= table.scores[0]) return 0;
  for (int row = rowCount - 1; row >= 1; --row)
    if (table.scores[row] <= score && score < table.scores[row - 1]) return row;
  return -1;
}

void moveRowDown(HighScoreTable& table, int row) {
  table.scores[row + 1] = table.scores[row];
  std::memcpy(table.names[row + 1], table.names[row], sizeof table.names[row]);
  std::memcpy(table.marks[row + 1], table.marks[row], sizeof table.marks[row]);
}

}  // namespace

int loadHighScores(HighScoreTable& table, const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    reportCannotOpen();
    return 0;
  }
  uint8_t previousMark = 0;
  for (int row = 0; row < rowCount; ++row) {
    table.scores[row] = readScore(file);
    readName(file, table.names[row]);
    readMarks(file, table.marks[row], previousMark);
  }
  std::fclose(file);
  return 1;
}

int saveHighScores(const HighScoreTable& table, const char* path) {
  FileBytes bytes{};
  for (int row = 0; row < rowCount; ++row) writeRecord(table, row, bytes.data() + row * recordLength);
  if (replaceFile(path, bytes.data(), bytes.size()) == 1) return 1;
  reportCannotOpen();
  return 0;
}

void insertHighScore(HighScoreTable& table, int32_t score, const char* name, const uint8_t* marks) {
  const int row = rowFor(table, score);
  if (row < 0) return;
  for (int from = rowCount - 2; from >= row; --from) moveRowDown(table, from);
  table.scores[row] = score;
  std::memcpy(table.names[row], name, nameLength);
  table.names[row][nameLength] = '\0';
  std::memcpy(table.marks[row], marks, markCount);
}
