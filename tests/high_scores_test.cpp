/*
 * Checks the ten-row high score table as it is changed in memory and as it travels to and from its
 * text file. Small helpers build the tables, which then go through insertHighScore, saveHighScores
 * or loadHighScores and are compared by score, name and marks. On disk a row takes 49 characters:
 * 9 digits of score, 30 of name and 10 marks, so a whole table is 490. Tests that touch files
 * create a WorkDir before using their relative paths, and loadedFrom and savedBytes share the name
 * table.txt.
 */
#include "persist/high_scores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/capture_stdout.h"
#include "support/file_size_limit.h"
#include "support/work_dir.h"

namespace {

using Scores = std::vector<int32_t>;

// A 30-character name padded with spaces, with its zero byte.
std::string paddedName(const std::string& name) { return name + std::string(30 - name.size(), ' '); }

// The name may have at most 30 characters: for a longer one the pad count 30 - size() wraps round
// to a huge unsigned number. The 31 bytes copied are the padded name and its zero byte.
void setRow(HighScoreTable& table, int row, int32_t score, const std::string& name, uint8_t mark) {
  table.scores[row] = score;
  std::memcpy(table.names[row], paddedName(name).c_str(), 31);
  std::memset(table.marks[row], mark, 10);
}

// Row r scores scores[r] and is named "R<r>"; its marks spell r in binary so a
// moved row can be recognised by its marks alone.
HighScoreTable tableOf(const Scores& scores) {
  HighScoreTable table{};
  for (int row = 0; row < 10; ++row) {
    setRow(table, row, scores[row], "R" + std::to_string(row), 0);
    // Row 6 gets 0, 1, 1, 0, lowest bit first; four bits are enough to tell rows 0 to 9 apart. The
    // other six marks stay 0.
    for (int bit = 0; bit < 4; ++bit) table.marks[row][bit] = (row >> bit) & 1;
  }
  return table;
}

Scores scoresOf(const HighScoreTable& table) { return Scores(table.scores, table.scores + 10); }

std::string nameAt(const HighScoreTable& table, int row) { return std::string(table.names[row]).substr(0, 3); }

void expectSameTable(const HighScoreTable& actual, const HighScoreTable& expected) {
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(actual.scores[row], expected.scores[row]) << "row " << row;
    EXPECT_EQ(std::memcmp(actual.names[row], expected.names[row], 31), 0) << "row " << row;
    EXPECT_EQ(std::memcmp(actual.marks[row], expected.marks[row], 10), 0) << "row " << row;
  }
}

const Scores descending{900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
const uint8_t noMarks[10]{};
const std::string newName = paddedName("NEW");

// Starts from a zeroed table, so whatever the loader leaves alone shows as 0. EXPECT is used
// because ASSERT cannot return from a function that gives back a value.
HighScoreTable loadedFrom(const std::string& bytes) {
  writeFile("table.txt", bytes);
  HighScoreTable table{};
  EXPECT_EQ(loadHighScores(table, "table.txt"), 1);
  return table;
}

std::string savedBytes(const HighScoreTable& table) {
  EXPECT_EQ(saveHighScores(table, "table.txt"), 1);
  return readFile("table.txt");
}

}  // namespace

// Ties go to the newcomer: 600 against a table that already holds 600 lands in row 3 and pushes
// the old 600 to row 4. A score lower than the last row, such as 40 against 50, changes nothing.
// With ten zero rows, 0 enters at the top while -1 stays out.
TEST(InsertHighScore, PutsTheScoreAboveEveryRowItIsNotBelow) {
  struct Case {
    Scores before;
    int32_t score;
    Scores after;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {descending,
       600,
       {900, 800, 700, 600, 600, 500, 400, 300, 200, 100},
       {"R0 ", "R1 ", "R2 ", "NEW", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 "}},
      {descending, 40, descending, {"R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 ", "R9 "}},
      {descending,
       50,
       {900, 800, 700, 600, 500, 400, 300, 200, 100, 50},
       {"R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 ", "NEW"}},
      {descending,
       5000,
       {5000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
       {"NEW", "R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 "}},
      {descending,
       900,
       {900, 900, 800, 700, 600, 500, 400, 300, 200, 100},
       {"NEW", "R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 "}},
      {Scores(10, 0), 0, Scores(10, 0), {"NEW", "R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 "}},
      {Scores(10, 0), -1, Scores(10, 0), {"R0 ", "R1 ", "R2 ", "R3 ", "R4 ", "R5 ", "R6 ", "R7 ", "R8 ", "R9 "}},
  };
  for (const Case& c : cases) {
    HighScoreTable table = tableOf(c.before);
    insertHighScore(table, c.score, newName.c_str(), noMarks);
    EXPECT_EQ(scoresOf(table), c.after) << "inserting " << c.score;
    // The names are needed as well as the scores: inserting 50 where the last row already holds 50
    // gives the same ten scores, and NEW in row 9 is what shows the replacement.
    for (int row = 0; row < 10; ++row) EXPECT_EQ(nameAt(table, row), c.names[row]) << c.score << " row " << row;
  }
}

// 650 falls between 700 and 600, so the new entry takes row 3. Rows 0 to 2 stay, the old rows 3 to
// 8 are found one lower, and the old row 9 drops out. The new marks also set places above 3, which
// tableOf leaves at 0, so they match no old row.
TEST(InsertHighScore, MovedRowsKeepTheirMarksAndTheNewRowGetsItsOwn) {
  const HighScoreTable before = tableOf(descending);
  HighScoreTable table = before;
  const uint8_t newMarks[10]{1, 0, 1, 0, 1, 0, 1, 0, 1, 1};
  insertHighScore(table, 650, newName.c_str(), newMarks);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(std::memcmp(table.marks[row], before.marks[row], 10), 0);
  EXPECT_EQ(std::memcmp(table.marks[3], newMarks, 10), 0);
  EXPECT_EQ(std::string(table.names[3]), newName);
  for (int row = 4; row < 10; ++row) {
    EXPECT_EQ(std::memcmp(table.marks[row], before.marks[row - 1], 10), 0) << "row " << row;
    EXPECT_EQ(table.scores[row], before.scores[row - 1]);
  }
}

TEST(SaveHighScores, WritesTenFixedRecordsWithoutSeparators) {
  WorkDir dir;
  HighScoreTable table{};
  for (int row = 0; row < 10; ++row) setRow(table, row, 0, "", 0);
  setRow(table, 0, 12345, "A", 0);
  setRow(table, 2, 7, "Zed", 1);
  table.marks[2][9] = 2;  // only a mark of exactly 1 is written as '1'
  const std::string bytes = savedBytes(table);
  ASSERT_EQ(bytes.size(), 490u);
  // Record r starts at byte 49 * r, so row 2 begins at 98, its name at 107 and its marks at 137,
  // and row 9 begins at 441.
  EXPECT_EQ(bytes.substr(0, 49), "000012345A" + std::string(29, ' ') + std::string(10, '0'));
  EXPECT_EQ(bytes.substr(98, 9), "000000007");
  EXPECT_EQ(bytes.substr(107, 30), paddedName("Zed"));
  EXPECT_EQ(bytes.substr(137, 10), "1111111110");
  EXPECT_EQ(bytes.substr(441, 49), "000000000" + std::string(30, ' ') + std::string(10, '0'));
  EXPECT_EQ(hiddenFilesIn("."), std::vector<std::string>{});
}

TEST(SaveHighScores, KeepsTheLastNineDigitsAndRoundTripsEveryScore) {
  WorkDir dir;
  HighScoreTable table{};
  const Scores scores{999999999, 1234567890, 0, 1, -7, -123456789, 2147483647, 10, 100000000, 42};
  for (int row = 0; row < 10; ++row) setRow(table, row, scores[row], "Name" + std::to_string(row), row % 2);
  const std::string bytes = savedBytes(table);
  EXPECT_EQ(bytes.substr(0, 9), "999999999");
  EXPECT_EQ(bytes.substr(49, 9), "234567890");
  // Row 6 starting at byte 294 also shows that the negative scores in rows 4 and 5 did not
  // lengthen their records.
  EXPECT_EQ(bytes.substr(6 * 49, 9), "147483647");

  HighScoreTable expected = table;
  expected.scores[1] = 234567890;
  expected.scores[6] = 147483647;
  expectSameTable(loadedFrom(bytes), expected);
}

TEST(LoadHighScores, AMarkOtherThanZeroOrOneRepeatsTheMarkBeforeIt) {
  WorkDir dir;
  std::string bytes;
  // The first x has no mark before it and counts as 0. The carry crosses rows: the # opening row 2
  // repeats the 1 that ends row 1, and the dots after it keep repeating that 1.
  const std::vector<std::string> marks{"x1yy0z1010", "?000000001", "#.........", "0000000000", "1111111111",
                                       "0000000000", "0000000000", "0000000000", "0000000000", "0000000000"};
  for (const std::string& rowMarks : marks) bytes += "000000100" + paddedName("P") + rowMarks;
  const HighScoreTable table = loadedFrom(bytes);
  const std::vector<std::vector<int>> expected{
      {0, 1, 1, 1, 0, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(std::vector<int>(table.marks[row], table.marks[row] + 10), expected[row]) << "row " << row;
  EXPECT_EQ(table.scores[9], 100);
}

// A row the file cuts short, and every row after it, is the row a level starts
// with: score 0, an empty name, marks 0. An empty file is the starting table.
TEST(LoadHighScores, AShortFileKeepsItsCompleteRowsAndTheRestAreStartingRows) {
  WorkDir dir;
  std::string wholeFile;
  for (int row = 0; row < 10; ++row) wholeFile += "00000900" + std::to_string(row) + paddedName("X") + "1111111111";
  const HighScoreTable whole = loadedFrom(wholeFile);
  // These lengths sit on and beside the record borders: 48 holds no complete row, 49 one, 150
  // three with 3 bytes left over, and 489 still nine because the last row lacks one mark.
  for (std::size_t length : {0u, 1u, 48u, 49u, 150u, 441u, 489u}) {
    HighScoreTable expected{};
    const int completeRows = static_cast<int>(length / 49);
    for (int row = 0; row < completeRows; ++row) setRow(expected, row, whole.scores[row], "X", 1);
    expectSameTable(loadedFrom(wholeFile.substr(0, length)), expected);
  }
  expectSameTable(loadedFrom(wholeFile + "9999999999 trailing bytes"), whole);
  EXPECT_EQ(whole.scores[9], 9009);
}

// A folder in the file's place is there but cannot be read: the table it might
// hold must not be replaced by the one in memory.
TEST(LoadHighScores, AFileThatCannotBeReadIsReportedAndNeverSavedOver) {
  WorkDir dir;
  std::filesystem::create_directory("table.txt");
  const HighScoreTable before = tableOf(descending);
  HighScoreTable table = before;
  int loaded = 0;
  int saved = 0;
  std::string printed;
  {
    // The capture ends with this block, before the checks below can print anything of their own.
    // Load and save each print the message once.
    CaptureStdout out;
    loaded = loadHighScores(table, "table.txt");
    saved = saveHighScores(table, "table.txt");
    printed = out.text();
  }
  EXPECT_EQ(loaded, 0);
  expectSameTable(table, before);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \nCannot open file \n");
  EXPECT_TRUE(std::filesystem::is_directory("table.txt"));
}

TEST(LoadHighScores, ArbitraryBinaryBytesLoadWithinBounds) {
  WorkDir dir;
  std::string bytes;
  uint32_t state = 12345;
  for (int at = 0; at < 600; ++at) {
    // A fixed seed makes the same bytes on each run, and the high byte of the state is taken
    // because the low bits of such a generator repeat quickly.
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  for (std::size_t length : {0u, 1u, 48u, 49u, 250u, 489u, 490u, 600u}) {
    const HighScoreTable table = loadedFrom(bytes.substr(0, length));
    for (int row = 0; row < 10; ++row) {
      EXPECT_EQ(table.names[row][30], '\0');
      for (int mark = 0; mark < 10; ++mark) EXPECT_LE(table.marks[row][mark], 1);
    }
  }
  const HighScoreTable nines = loadedFrom(std::string(490, '9'));
  EXPECT_EQ(nines.scores[0], 999999999);
}

TEST(LoadHighScores, AMissingFileIsReportedAndLeavesTheTableAsItWas) {
  WorkDir dir;
  const HighScoreTable before = tableOf(descending);
  HighScoreTable table = before;
  const auto [loaded, printed] = resultPrintedBy([&] { return loadHighScores(table, "records/highscores1.txt"); });
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  expectSameTable(table, before);
}

TEST(SaveHighScores, AMissingDirectoryIsReportedAndCreatesNothing) {
  WorkDir dir;
  const auto [saved, printed] =
      resultPrintedBy([] { return saveHighScores(tableOf(descending), "records/highscores1.txt"); });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_FALSE(fileExists("records"));
}

TEST(SaveHighScores, ASaveThatFailsPartWayKeepsTheOldTable) {
  WorkDir dir;
  const HighScoreTable old = tableOf(descending);
  const std::string oldBytes = savedBytes(old);
  HighScoreTable better = old;
  insertHighScore(better, 5000, newName.c_str(), noMarks);
  const auto [saved, printed] = resultPrintedBy([&] {
    // The limit lives just for the one save, so reading back afterwards is not affected. At 100 it
    // stops the write in the third of ten records, and the file must still hold all 490 old bytes.
    FileSizeLimit fullCard(100);
    return saveHighScores(better, "table.txt");
  });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_EQ(readFile("table.txt"), oldBytes);
  EXPECT_EQ(hiddenFilesIn("."), std::vector<std::string>{});
  HighScoreTable reloaded{};
  EXPECT_EQ(loadHighScores(reloaded, "table.txt"), 1);
  expectSameTable(reloaded, old);
}
