#include "persist/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;

int replaceWith(const std::string& path, const std::string& bytes) {
  return replaceFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

using Names = std::vector<std::string>;

// The hidden files of "records" seen at any system call of a save.
Names seenInRecords;

bool noteHiddenFiles() {
  for (const std::string& name : hiddenFilesIn("records")) seenInRecords.push_back(name);
  return true;
}

}  // namespace

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  WorkDir dir;
  writeFile("save.txt", std::string(300, 'x'));
  EXPECT_EQ(replaceWith("save.txt", "1ABC"), 1);
  EXPECT_EQ(readFile("save.txt"), "1ABC");
  EXPECT_EQ(hiddenFilesIn("."), Names{});
}

TEST(ReplaceFile, AMissingDirectoryFailsWithoutCreatingAnything) {
  WorkDir dir;
  EXPECT_EQ(replaceWith("records/highscores1.txt", "data"), 0);
  EXPECT_FALSE(fileExists("records"));
}

TEST(ReplaceFile, AWriteThatFailsPartWayKeepsTheOldFile) {
  WorkDir dir;
  const std::string old(490, '7');
  writeFile("save.txt", old);
  {
    FileSizeLimit fullCard(100);
    EXPECT_EQ(replaceWith("save.txt", std::string(490, '1')), 0);
  }
  EXPECT_EQ(readFile("save.txt"), old);
  EXPECT_EQ(hiddenFilesIn("."), Names{});
}

TEST(ReplaceFile, AReplacedFileKeepsItsModeAndANewOneTakesWhatTheUmaskLeaves) {
  struct Case {
    std::optional<mode_t> before;
    mode_t umask;
    mode_t after;
  };
  const Case cases[] = {{0600, 022, 0600}, {0640, 077, 0640}, {0664, 022, 0664}, {std::nullopt, 022, 0644},
                        {std::nullopt, 077, 0600}};
  for (const Case& c : cases) {
    WorkDir dir;
    if (c.before) {
      writeFile("save.txt", "old");
      chmod("save.txt", *c.before);
    }
    const mode_t saved = umask(c.umask);
    EXPECT_EQ(replaceWith("save.txt", "new"), 1);
    umask(saved);
    EXPECT_EQ(modeOf("save.txt"), c.after) << std::oct << "from " << c.before.value_or(0) << " under " << c.umask;
  }
}

TEST(ReplaceFile, ASymlinkedSaveBecomesARegularFileAndWhatItPointedToIsLeftAlone) {
  WorkDir dir;
  fs::create_directory("records");
  writeFile("elsewhere.txt", "not a save");
  fs::create_symlink("../elsewhere.txt", "records/save.txt");
  EXPECT_EQ(replaceWith("records/save.txt", "new"), 1);
  EXPECT_FALSE(fs::is_symlink("records/save.txt"));
  EXPECT_EQ(readFile("records/save.txt"), "new");
  EXPECT_EQ(readFile("elsewhere.txt"), "not a save");
}

// The next names a save would try are found from the name the last save used;
// links (one leading nowhere) and a folder planted there are passed over.
TEST(ReplaceFile, NothingPlantedAtATemporaryNameIsFollowedOrBlocksTheSave) {
  WorkDir dir;
  fs::create_directory("records");
  writeFile("outside.txt", "outside");
  writeFile("records/save.txt", "old");
  seenInRecords.clear();
  saveCallAllowed = noteHiddenFiles;
  EXPECT_EQ(replaceWith("records/save.txt", "first"), 1);
  saveCallAllowed = nullptr;
  ASSERT_FALSE(seenInRecords.empty());
  const std::string used = seenInRecords.front();  // ".save.txt.<process>.<counter>.tmp"
  const std::string numbered = used.substr(0, used.size() - 4);
  const std::string stem = numbered.substr(0, numbered.rfind('.') + 1);
  const unsigned counter = std::stoul(numbered.substr(stem.size()));
  const auto guessed = [&](unsigned ahead) { return "records/" + stem + std::to_string(counter + ahead) + ".tmp"; };

  fs::create_symlink("../outside.txt", "records/save.txt.new");
  fs::create_symlink("../outside.txt", guessed(1));
  fs::create_directory(guessed(2));
  fs::create_symlink("../nowhere.txt", guessed(3));
  EXPECT_EQ(replaceWith("records/save.txt", "second"), 1);
  EXPECT_EQ(readFile("records/save.txt"), "second");
  EXPECT_EQ(readFile("outside.txt"), "outside");
  EXPECT_FALSE(fileExists("nowhere.txt"));
  EXPECT_TRUE(fs::is_symlink(guessed(1)));
  EXPECT_TRUE(fs::is_directory(guessed(2)));
}

TEST(RemoveStaleSaveFiles, RemovesTheGamesOwnTemporaryFilesAndNothingElse) {
  WorkDir dir;
  fs::create_directory("profiles");
  fs::create_directory("records");
  const Names stale{"profiles/.profile01.txt.4242.0.tmp", "records/.highscores1.txt.17.123.tmp"};
  const Names kept{"profiles/profile01.txt",        "profiles/.profile01.txt.new", "records/.notes.tmp",
                   "records/.highscores1.txt.7.tmp", "records/.a.1.2.tmp.bak",       "records/a.1.2.tmp",
                   "records/..1.2.tmp",              "records/.a.1x.2.tmp",          ".save.txt.1.2.tmp"};
  for (const std::string& path : stale) writeFile(path, "crash");
  for (const std::string& path : kept) writeFile(path, "keep");
  writeFile("precious.txt", "precious");
  fs::create_symlink("../precious.txt", "records/.link.txt.1.2.tmp");
  fs::create_directory("profiles/.folder.txt.1.2.tmp");

  removeStaleSaveFiles();
  for (const std::string& path : stale) EXPECT_FALSE(fileExists(path)) << path;
  for (const std::string& path : kept) EXPECT_EQ(readFile(path), "keep") << path;
  EXPECT_TRUE(fs::is_symlink("records/.link.txt.1.2.tmp"));
  EXPECT_EQ(readFile("precious.txt"), "precious");
  EXPECT_TRUE(fs::is_directory("profiles/.folder.txt.1.2.tmp"));
}
