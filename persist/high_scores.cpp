#include "persist/high_scores.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "persist/read_save.h"
#include "persist/replace_file.h"

namespace {

constexpr int rowCount = 10;
constexpr int digitCount = 9;
constexpr int nameLength = 30;
constexpr int markCount = 10;
constexpr int recordLength = digitCount + nameLength + markCount;
constexpr int fileLength = rowCount * recordLength;

using FileBytes = std::array<unsigned char, fileLength>;

// Nine bytes taken as digits without checking them. The sum wraps as 32-bit
// arithmetic would instead of overflowing, whatever the bytes are.
int32_t readScore(const unsigned char* bytes) {
  uint32_t sum = 0;
  uint32_t place = 100000000;
  for (int digit = 0; digit < digitCount; ++digit, place /= 10) {
    const int value = bytes[digit] - '0';
    sum += static_cast<uint32_t>(value) * place;
  }
  return static_cast<int32_t>(sum);
}

// A byte other than '0' or '1' repeats the mark read before it (0 before the first).
void readMarks(const unsigned char* bytes, uint8_t* marks, uint8_t& previous) {
  for (int at = 0; at < markCount; ++at) {
    if (bytes[at] == '0' || bytes[at] == '1') previous = bytes[at] == '1' ? 1 : 0;
    marks[at] = previous;
  }
}

void readRecord(const unsigned char* record, HighScoreTable& table, int row, uint8_t& previousMark) {
  table.scores[row] = readScore(record);
  std::memcpy(table.names[row], record + digitCount, nameLength);
  table.names[row][nameLength] = '\0';
  readMarks(record + digitCount + nameLength, table.marks[row], previousMark);
}

// Complete records are kept; a record the file cuts short, and every one after
// it, is the row a level starts with: score 0, empty name, marks 0.
HighScoreTable tableFrom(const FileBytes& bytes, std::size_t count) {
  HighScoreTable table{};
  const int completeRows = static_cast<int>(count) / recordLength;
  uint8_t previousMark = 0;
  for (int row = 0; row < completeRows; ++row) readRecord(bytes.data() + row * recordLength, table, row, previousMark);
  return table;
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
  FileBytes bytes{};
  std::size_t count = 0;
  if (readSaveStart(path, bytes.data(), bytes.size(), count) != SaveRead::Read) {
    reportCannotOpen();
    return 0;
  }
  table = tableFrom(bytes, count);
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
