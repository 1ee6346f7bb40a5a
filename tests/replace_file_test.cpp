#include "persist/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persist/stale_saves.h"
#include "support/file_size_limit.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;

int replaceWith(const std::string& path, const std::string& bytes) {
  return replaceFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

using Names = std::vector<std::string>;

ino_t inodeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The id of a process that has ended and been reaped.
pid_t finishedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Sets the file's times to `seconds` ago (through utime: the console's C++
// library cannot set them).
void ageFile(const std::string& path, int seconds) {
  const time_t when = time(nullptr) - seconds;
  const utimbuf times{when, when};
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// The hidden files of "records" seen at any system call of a save.
Names seenInRecords;

int noteHiddenFiles(SaveCall) {
  for (const std::string& name : hiddenFilesIn("records")) seenInRecords.push_back(name);
  return 0;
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
  // A save is data: set-id and sticky bits are never carried over.
  const Case cases[] = {{0600, 022, 0600}, {0640, 077, 0640}, {0664, 022, 0664}, {04755, 022, 0755},
                        {02770, 022, 0770}, {01777, 022, 0777}, {std::nullopt, 022, 0644}, {std::nullopt, 077, 0600}};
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

// A link takes on nothing of what it points to: a link to a set-uid program
// must not leave a set-uid file of that program's owner in the player's folder.
TEST(ReplaceFile, ASymlinkedSaveBecomesANewFileOfTheWritersAndWhatItPointedToIsLeftAlone) {
  WorkDir dir;
  fs::create_directory("records");
  writeFile("program", "not a save");
  if (geteuid() == 0) {
    ASSERT_EQ(chown("program", 4321, 5432), 0);
  }
  chmod("program", 04755);
  fs::create_symlink("../program", "records/save.txt");
  const mode_t saved = umask(022);
  EXPECT_EQ(replaceWith("records/save.txt", "new"), 1);
  umask(saved);
  struct stat status {};
  ASSERT_EQ(lstat("records/save.txt", &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0644u);
  EXPECT_EQ(status.st_uid, geteuid());
  EXPECT_EQ(status.st_gid, getegid());
  EXPECT_EQ(readFile("records/save.txt"), "new");
  EXPECT_EQ(readFile("program"), "not a save");
  EXPECT_EQ(modeOf("program"), 04755u);
}

// Where no temporary file can be made, the save is written in place: what is put
// at the save's name between the look and the open (a link, a FIFO without a
// reader) is neither written through nor waited on.
void (*swapIn)() = nullptr;

int swapInBeforeTheOpen(SaveCall call) {
  if (call == SaveCall::CreateTemporary) return EACCES;
  if (call == SaveCall::OpenInPlace) {
    fs::remove("records/save.txt");
    swapIn();
  }
  return 0;
}

TEST(ReplaceFile, WhatIsSwappedInBeforeAnInPlaceWriteIsNeitherWrittenThroughNorWaitedOn) {
  const struct {
    const char* what;
    void (*swap)();
  } cases[] = {
      {"a link", [] { fs::create_symlink("../outside.txt", "records/save.txt"); }},
      {"a FIFO", [] { mkfifo("records/save.txt", 0666); }},
  };
  for (const auto& c : cases) {
    WorkDir dir;
    fs::create_directory("records");
    writeFile("outside.txt", "outside");
    writeFile("records/save.txt", "old");
    swapIn = c.swap;
    saveCallFault = swapInBeforeTheOpen;
    alarm(30);
    EXPECT_EQ(replaceWith("records/save.txt", "new"), 0) << c.what;
    alarm(0);
    saveCallFault = nullptr;
    EXPECT_EQ(readFile("outside.txt"), "outside") << c.what;
  }
}

// The next names a save would try are found from the name the last save used;
// links (one leading nowhere) and a folder planted there are passed over.
TEST(ReplaceFile, NothingPlantedAtATemporaryNameIsFollowedOrBlocksTheSave) {
  WorkDir dir;
  fs::create_directory("records");
  writeFile("outside.txt", "outside");
  writeFile("records/save.txt", "old");
  seenInRecords.clear();
  saveCallFault = noteHiddenFiles;
  EXPECT_EQ(replaceWith("records/save.txt", "first"), 1);
  saveCallFault = nullptr;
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
  EXPECT_TRUE(isLink(guessed(1)));
  EXPECT_TRUE(fs::is_directory(guessed(2)));
}

// Only root may give a file away; the tests run as root here and in CI.
TEST(ReplaceFile, AReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a save to another user";
  WorkDir dir;
  writeFile("save.txt", "old");
  ASSERT_EQ(chown("save.txt", 4321, 5432), 0);
  chmod("save.txt", 0640);
  const ino_t before = inodeOf("save.txt");
  EXPECT_EQ(replaceWith("save.txt", "new"), 1);
  EXPECT_EQ(readFile("save.txt"), "new");
  struct stat status {};
  ASSERT_EQ(stat("save.txt", &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 5432u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_NE(status.st_ino, before) << "replaced, not written in place";
}

// The process that wrote a temporary file is named in it: a live one may be in
// the middle of a save, unless nothing has written its file for over a minute
// (its id then belongs to another process). Only the game's own save names go.
TEST(RemoveStaleSaveFiles, RemovesTemporaryFilesOfSavesWhoseWriterIsGoneOrLongIdle) {
  WorkDir dir;
  dir.createEmptyProfiles();
  fs::create_directory("records");
  const std::string gone = std::to_string(finishedProcess());
  const std::string alive = std::to_string(getpid());
  struct Case {
    std::string path;
    int secondsOld;
    bool removed;
  };
  const Case cases[] = {
      {"profiles/.profile01.txt." + gone + ".0.tmp", 0, true},
      {"records/.highscores4.txt." + gone + ".17.tmp", 0, true},
      {"profiles/.profile05.txt." + gone + ".0.tmp", 0, true},
      {"profiles/.profile05.txt." + alive + ".3.tmp", 0, false},
      {"records/.highscores1.txt." + alive + ".4.tmp", 50, false},
      {"records/.highscores2.txt." + alive + ".5.tmp", 70, true},
      {"profiles/.profile02.txt.1.6.tmp", 0, false},
      {"profiles/.profile03.txt.1.7.tmp", 3600, true},
      // Not the game's save names, or not its temporary names.
      {"profiles/.profile06.txt." + gone + ".0.tmp", 3600, false},
      {"profiles/.highscores1.txt." + gone + ".0.tmp", 3600, false},
      {"records/.profile01.txt." + gone + ".0.tmp", 3600, false},
      {"records/.notes.txt." + gone + ".0.tmp", 3600, false},
      {".profile01.txt." + gone + ".0.tmp", 3600, false},
      {"profiles/profile01.txt." + gone + ".0.tmp", 3600, false},
      {"profiles/.profile01.txt." + gone + ".tmp", 3600, false},
      {"profiles/.profile01.txt." + gone + ".0.tmp.bak", 3600, false},
      {"profiles/.profile01.txt." + gone + ".0.1.tmp", 3600, false},
      {"profiles/.profile01.txt.0.0.tmp", 3600, false},
      {"profiles/.profile01.txt.-" + gone + ".0.tmp", 3600, false},
      {"profiles/.profile01.txt." + gone + "x.0.tmp", 3600, false},
      {"profiles/.profile01.txt.new", 3600, false},
  };
  for (const Case& c : cases) {
    writeFile(c.path, "left");
    ageFile(c.path, c.secondsOld);
  }
  writeFile("precious.txt", "precious");
  const std::string link = "records/.highscores3.txt." + gone + ".0.tmp";
  const std::string folder = "profiles/.profile04.txt." + gone + ".0.tmp";
  fs::create_symlink("../precious.txt", link);
  fs::create_directory(folder);

  removeStaleSaveFiles();
  for (const Case& c : cases) EXPECT_EQ(fileExists(c.path), !c.removed) << c.path << ", " << c.secondsOld << " s old";
  EXPECT_EQ(readFile("profiles/profile01.txt"), "0");
  EXPECT_TRUE(isLink(link));
  EXPECT_EQ(readFile("precious.txt"), "precious");
  EXPECT_TRUE(fs::is_directory(folder));
}
