/*
 * Saves profiles to slot files, loads them back, and checks the bytes on disk, the fields in
 * memory, the return values and the printed message. A slot file is 131 bytes: one flag byte, 30
 * name bytes and 100 progress bytes. Load tests start from an app filled with values that a load
 * has to replace, so a field left alone shows up. The rest cover short, overlong, missing and
 * unreadable files, and saves that fail.
 */
#include "persist/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "support/capture_stdout.h"
#include "support/file_size_limit.h"
#include "support/folder_tree.h"
#include "support/work_dir.h"

namespace {

// 30 characters, the full width of the stored name; with the terminator that c_str() supplies they
// make the 31 bytes defaultApp copies.
const std::string defaultName = "A" + std::string(29, ' ');

// The profile a freshly started game holds.
GameApp defaultApp(int32_t slot) {
  GameApp app{};
  std::memcpy(app.playerName, defaultName.c_str(), 31);
  // Entries 0 to 10 are eleven threes and the other 89 are zeros.
  for (int i = 0; i < 100; ++i) app.progress[i] = i <= 10 ? 3 : 0;
  app.profileSlot = slot;
  return app;
}

// An app whose every byte differs from what any profile file could load.
GameApp untouchedApp(int32_t slot) {
  GameApp app{};
  std::memset(app.playerName, '#', 31);
  // A stored byte loads as its value minus 48, so between -48 and 207; -1000 to -1099 lies outside
  // that range.
  for (int i = 0; i < 100; ++i) app.progress[i] = -1000 - i;
  app.profileSlot = slot;
  return app;
}

// Name and progress, the part of GameApp that a profile holds.
bool sameProfile(const GameApp& a, const GameApp& b) {
  // Only 30 of the 31 name bytes are compared: a load leaves the last one alone, so it stays '#'
  // in an untouched app but is zero in a default one.
  return std::memcmp(a.playerName, b.playerName, 30) == 0 &&
         std::memcmp(a.progress, b.progress, sizeof a.progress) == 0;
}

class Profile : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test depends on slots another one wrote.
  WorkDir dir;
  void SetUp() override { dir.createEmptyProfiles(); }
};

}  // namespace

TEST_F(Profile, TheDefaultProfileIsWrittenByteForByteAndReadsBack) {
  const GameApp saved = defaultApp(2);
  EXPECT_EQ(saveProfile(saved), 1);
  EXPECT_EQ(readFile("profiles/profile02.txt"), "1" + defaultName + std::string(11, '3') + std::string(89, '0'));
  EXPECT_EQ(hiddenFilesIn("profiles"), std::vector<std::string>{});

  GameApp loaded = untouchedApp(2);
  EXPECT_EQ(loadProfile(loaded), 1);
  EXPECT_TRUE(sameProfile(loaded, saved));
}

TEST_F(Profile, ValuesAreStoredShiftedBy48) {
  GameApp saved = defaultApp(4);
  // 12 + 48 is 60, the character '<'; 99 + 48 is 147; 207 + 48 is 255, the largest value one byte
  // holds.
  saved.progress[12] = 12;
  saved.progress[21] = 99;
  saved.progress[99] = 207;
  ASSERT_EQ(saveProfile(saved), 1);
  const std::string bytes = readFile("profiles/profile04.txt");
  ASSERT_EQ(bytes.size(), 131u);
  EXPECT_EQ(bytes[31 + 12], '<');
  // Plain char may be signed, and 147 would then compare as -109.
  EXPECT_EQ(static_cast<unsigned char>(bytes[31 + 21]), 147);
  EXPECT_EQ(static_cast<unsigned char>(bytes[31 + 99]), 255);

  GameApp loaded = untouchedApp(4);
  ASSERT_EQ(loadProfile(loaded), 1);
  EXPECT_EQ(loaded.progress[12], 12);
  EXPECT_EQ(loaded.progress[21], 99);
  // Shows that the byte is read back as unsigned: 255 taken as -1 would load as -49.
  EXPECT_EQ(loaded.progress[99], 207);
}

TEST_F(Profile, AFirstByteZeroIsAnEmptySlotThatChangesNothing) {
  // Lengths of 1, 131 and 8 bytes show that the flag alone decides, even when a complete profile
  // follows it.
  for (const std::string& contents : {std::string("0"), "0" + std::string(130, '9'), std::string("0garbage")}) {
    writeFile("profiles/profile01.txt", contents);
    GameApp app = untouchedApp(1);
    const GameApp before = app;
    EXPECT_EQ(loadProfile(app), 0) << contents;
    EXPECT_TRUE(sameProfile(app, before)) << contents;
  }
}

// Whatever the first byte is, unless '0', the slot is used, even in an empty file;
// name bytes a short file lacks are blanks, and missing values those of a new game.
TEST_F(Profile, AnyOtherFirstByteIsAUsedProfileAndAShortFileIsCompletedWithDefaults) {
  struct Case {
    std::string contents;
    std::string name;
    std::vector<int32_t> progress;
  };
  const auto progressOf = [](std::vector<int32_t> stored) {
    // Fills up from the first value not stored: {7, -48} keeps entries 0 and 1, then gets 3 up to
    // entry 10 and 0 after it. The -48 comes from a zero byte in the file, which counts as data
    // and not as an end.
    for (std::size_t i = stored.size(); i < 100; ++i) stored.push_back(i <= 10 ? 3 : 0);
    return stored;
  };
  const Case cases[] = {
      {"x" + std::string(30, 'N') + std::string(100, '5'), std::string(30, 'N'), std::vector<int32_t>(100, 5)},
      {"1" + std::string(30, 'N') + "7" + std::string(1, '\0'), std::string(30, 'N'), progressOf({7, -48})},
      {"xN", "N" + std::string(29, ' '), progressOf({})},
      {"", std::string(30, ' '), progressOf({})},
  };
  for (const Case& c : cases) {
    writeFile("profiles/profile05.txt", c.contents);
    GameApp app = untouchedApp(5);
    EXPECT_EQ(loadProfile(app), 1) << c.contents;
    EXPECT_EQ(std::string(app.playerName, 30), c.name) << c.contents;
    EXPECT_EQ(app.playerName[30], '#') << "the byte after the name is left alone";
    EXPECT_EQ(std::vector<int32_t>(app.progress, app.progress + 100), c.progress) << c.contents;
  }
}

TEST_F(Profile, AnOverlongFileLoadsOnlyItsFirst131Bytes) {
  // A surplus 0xff byte would load as 207, so it could not pass for one of the sevens.
  writeFile("profiles/profile03.txt", "1" + std::string(30, 'L') + std::string(100, '7') + std::string(500, '\xff'));
  GameApp app = untouchedApp(3);
  EXPECT_EQ(loadProfile(app), 1);
  EXPECT_EQ(std::string(app.playerName, 30), std::string(30, 'L'));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(app.progress[i], 7) << i;
}

TEST_F(Profile, AMissingSlotFileIsAnEmptySlotThatTheFirstSaveCreates) {
  std::filesystem::remove("profiles/profile03.txt");
  char name[31] = "untouched";
  EXPECT_EQ(readSlotName(3, name), SlotState::Empty);
  EXPECT_STREQ(name, "untouched");
  GameApp app = untouchedApp(3);
  const GameApp before = app;
  const auto [loaded, printed] = resultPrintedBy([&] { return loadProfile(app); });
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_TRUE(sameProfile(app, before));

  EXPECT_EQ(saveProfile(defaultApp(3)), 1);
  EXPECT_EQ(readFile("profiles/profile03.txt").size(), 131u);
  EXPECT_EQ(readSlotName(3, name), SlotState::Used);
  // The array's initializer zeroed name[30], so the string ends after the 30 name bytes.
  EXPECT_EQ(std::string(name), defaultName);
}

// A slot that is there but cannot be read (here a folder in its place) is told
// apart from an empty one, changes nothing when loaded and is never written over.
TEST_F(Profile, ASlotThatCannotBeReadIsNeitherLoadedNorOverwritten) {
  // The file has to go first, since a folder cannot be created under a name already taken.
  std::filesystem::remove("profiles/profile03.txt");
  std::filesystem::create_directory("profiles/profile03.txt");
  char name[31] = "untouched";
  EXPECT_EQ(readSlotName(3, name), SlotState::Unreadable);
  EXPECT_STREQ(name, "untouched");
  GameApp app = untouchedApp(3);
  const GameApp before = app;
  int loaded = 0;
  int saved = 0;
  std::string printed;
  {
    // One capture spans the load and the save, so the message is expected twice, once for each
    // failure.
    CaptureStdout out;
    loaded = loadProfile(app);
    saved = saveProfile(defaultApp(3));
    printed = out.text();
  }
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(sameProfile(app, before));
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \nCannot open file \n");
  EXPECT_TRUE(std::filesystem::is_directory("profiles/profile03.txt"));
}

TEST_F(Profile, TheListShowsTheNameOfAUsedSlotOnly) {
  struct Case {
    std::string contents;
    SlotState state;
    std::string name;
  };
  // The Z bytes would show up as a name if the empty slot's flag were ignored; "Bob" is padded
  // with 27 blanks to the full 30.
  const Case cases[] = {{"0" + std::string(130, 'Z'), SlotState::Empty, "untouched"},
                        {"1Bob", SlotState::Used, "Bob" + std::string(27, ' ')},
                        {"", SlotState::Used, std::string(30, ' ')}};
  for (const Case& c : cases) {
    writeFile("profiles/profile04.txt", c.contents);
    char name[31] = "untouched";
    EXPECT_EQ(readSlotName(4, name), c.state) << c.contents;
    EXPECT_EQ(std::string(name), c.name) << c.contents;
  }
}

TEST_F(Profile, ASaveWithoutAProfilesFolderReportsAndFails) {
  removeTree("profiles");
  const auto [saved, printed] = resultPrintedBy([] { return saveProfile(defaultApp(1)); });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  // A failed save must not create the folder itself.
  EXPECT_FALSE(fileExists("profiles"));
}

TEST_F(Profile, ASaveThatFailsPartWayKeepsTheOldProfile) {
  GameApp old = defaultApp(2);
  // Copies three letters without a terminator, so the blanks behind them stay part of the name.
  std::memcpy(old.playerName, "OLD", 3);
  old.progress[1] = 9;
  ASSERT_EQ(saveProfile(old), 1);
  const std::string oldBytes = readFile("profiles/profile02.txt");

  GameApp newer = defaultApp(2);
  newer.progress[1] = 4;
  const auto [saved, printed] = resultPrintedBy([&] {
    // 60 bytes is less than the 131 a profile needs, so the write starts but cannot finish. The
    // limit ends with the lambda, before the checks run.
    FileSizeLimit fullCard(60);
    return saveProfile(newer);
  });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_EQ(readFile("profiles/profile02.txt"), oldBytes);
  EXPECT_EQ(hiddenFilesIn("profiles"), std::vector<std::string>{});
  GameApp loaded = untouchedApp(2);
  ASSERT_EQ(loadProfile(loaded), 1);
  EXPECT_TRUE(sameProfile(loaded, old));
}
