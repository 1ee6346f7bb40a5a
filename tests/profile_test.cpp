#include "persist/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "support/capture_stdout.h"
#include "support/file_size_limit.h"
#include "support/work_dir.h"

namespace {

const std::string defaultName = "A" + std::string(29, ' ');

// The profile a freshly started game holds.
GameApp defaultApp(int32_t slot) {
  GameApp app{};
  std::memcpy(app.playerName, defaultName.c_str(), 31);
  for (int i = 0; i < 100; ++i) app.progress[i] = i <= 10 ? 3 : 0;
  app.profileSlot = slot;
  return app;
}

// An app whose every byte differs from what any profile file could load.
GameApp untouchedApp(int32_t slot) {
  GameApp app{};
  std::memset(app.playerName, '#', 31);
  for (int i = 0; i < 100; ++i) app.progress[i] = -1000 - i;
  app.profileSlot = slot;
  return app;
}

// Name and progress, the part of GameApp that a profile holds.
bool sameProfile(const GameApp& a, const GameApp& b) {
  return std::memcmp(a.playerName, b.playerName, 30) == 0 &&
         std::memcmp(a.progress, b.progress, sizeof a.progress) == 0;
}

class Profile : public ::testing::Test {
 protected:
  WorkDir dir;
  void SetUp() override { dir.createEmptyProfiles(); }
};

}  // namespace

TEST_F(Profile, TheDefaultProfileIsWrittenByteForByteAndReadsBack) {
  const GameApp saved = defaultApp(2);
  EXPECT_EQ(saveProfile(saved), 1);
  EXPECT_EQ(readFile("profiles/profile02.txt"), "1" + defaultName + std::string(11, '3') + std::string(89, '0'));
  EXPECT_FALSE(fileExists("profiles/profile02.txt.new"));

  GameApp loaded = untouchedApp(2);
  EXPECT_EQ(loadProfile(loaded), 1);
  EXPECT_TRUE(sameProfile(loaded, saved));
}

TEST_F(Profile, ValuesAreStoredShiftedBy48) {
  GameApp saved = defaultApp(4);
  saved.progress[12] = 12;
  saved.progress[21] = 99;
  saved.progress[99] = 207;
  ASSERT_EQ(saveProfile(saved), 1);
  const std::string bytes = readFile("profiles/profile04.txt");
  ASSERT_EQ(bytes.size(), 131u);
  EXPECT_EQ(bytes[31 + 12], '<');
  EXPECT_EQ(static_cast<unsigned char>(bytes[31 + 21]), 147);
  EXPECT_EQ(static_cast<unsigned char>(bytes[31 + 99]), 255);

  GameApp loaded = untouchedApp(4);
  ASSERT_EQ(loadProfile(loaded), 1);
  EXPECT_EQ(loaded.progress[12], 12);
  EXPECT_EQ(loaded.progress[21], 99);
  EXPECT_EQ(loaded.progress[99], 207);
}

TEST_F(Profile, AFirstByteZeroIsAnEmptySlotThatChangesNothing) {
  for (const std::string& contents : {std::string("0"), "0" + std::string(130, '9'), std::string("0garbage")}) {
    writeFile("profiles/profile01.txt", contents);
    GameApp app = untouchedApp(1);
    const GameApp before = app;
    EXPECT_EQ(loadProfile(app), 0) << contents;
    EXPECT_TRUE(sameProfile(app, before)) << contents;
  }
}

// Whatever the first byte is, unless '0', the slot is used; bytes a short file
// lacks read as the end-of-file value: 255 in the name, 207 as a value.
TEST_F(Profile, AnyOtherFirstByteIsAUsedProfileAndMissingBytesReadAsEndOfFile) {
  struct Case {
    std::string contents;
    char firstNameByte;
    int32_t firstValue;
  };
  const Case cases[] = {
      {"x" + std::string(30, 'N') + std::string(100, '5'), 'N', 5},
      {"xN", 'N', 207},
      {"", static_cast<char>(255), 207},
  };
  for (const Case& c : cases) {
    writeFile("profiles/profile05.txt", c.contents);
    GameApp app = untouchedApp(5);
    EXPECT_EQ(loadProfile(app), 1) << c.contents;
    EXPECT_EQ(app.playerName[0], c.firstNameByte) << c.contents;
    EXPECT_EQ(app.playerName[30], '#') << "the byte after the name is left alone";
    EXPECT_EQ(app.progress[0], c.firstValue) << c.contents;
    EXPECT_EQ(app.progress[99], c.contents.size() == 131 ? 5 : 207) << c.contents;
  }
}

TEST_F(Profile, AnOverlongFileLoadsOnlyItsFirst131Bytes) {
  writeFile("profiles/profile03.txt", "1" + std::string(30, 'L') + std::string(100, '7') + std::string(500, '\xff'));
  GameApp app = untouchedApp(3);
  EXPECT_EQ(loadProfile(app), 1);
  EXPECT_EQ(std::string(app.playerName, 30), std::string(30, 'L'));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(app.progress[i], 7) << i;
}

TEST_F(Profile, AMissingSlotFileCannotBeLoadedButSavingCreatesIt) {
  std::filesystem::remove("profiles/profile03.txt");
  GameApp app = untouchedApp(3);
  const GameApp before = app;
  const auto [loaded, printed] = resultPrintedBy([&] { return loadProfile(app); });
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_TRUE(sameProfile(app, before));

  EXPECT_EQ(saveProfile(defaultApp(3)), 1);
  EXPECT_EQ(readFile("profiles/profile03.txt").size(), 131u);
}

TEST_F(Profile, ASaveWithoutAProfilesFolderReportsAndFails) {
  std::filesystem::remove_all("profiles");
  const auto [saved, printed] = resultPrintedBy([] { return saveProfile(defaultApp(1)); });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_FALSE(fileExists("profiles"));
}

TEST_F(Profile, ASaveThatFailsPartWayKeepsTheOldProfile) {
  GameApp old = defaultApp(2);
  std::memcpy(old.playerName, "OLD", 3);
  old.progress[1] = 9;
  ASSERT_EQ(saveProfile(old), 1);
  const std::string oldBytes = readFile("profiles/profile02.txt");

  GameApp newer = defaultApp(2);
  newer.progress[1] = 4;
  const auto [saved, printed] = resultPrintedBy([&] {
    FileSizeLimit fullCard(60);
    return saveProfile(newer);
  });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(printed, "Cannot open file \n");
  EXPECT_EQ(readFile("profiles/profile02.txt"), oldBytes);
  EXPECT_FALSE(fileExists("profiles/profile02.txt.new"));
  GameApp loaded = untouchedApp(2);
  ASSERT_EQ(loadProfile(loaded), 1);
  EXPECT_TRUE(sameProfile(loaded, old));
}
