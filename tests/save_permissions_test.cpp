// Saves honour file permissions as opening the file for writing always did, for a
// player without the power to override them (the tests hand their files to the
// user "nobody" when they run as root).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "persist/high_scores.h"
#include "persist/profile.h"
#include "support/capture_stdout.h"
#include "support/child_process.h"
#include "support/folder_tree.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs saves in a child process bound by file permissions and checks from the parent what they
// returned, printed and left on disk. Each test prepares files and modes in a fresh working
// directory, then passes a lambda to runUnprivilegedPrinting, which brings back only an exit
// status and the captured output. The lambdas therefore pack several outcomes into one number.
// Where a test closes a folder, it reopens it before the skip check, since a skip returns from the
// test at once.
constexpr const char* scoreFile = "records/highscores1.txt";
const std::string cannotOpen = "Cannot open file \n";

// Ten rows scoring 1000 down to 100, as a well-played level leaves them.
std::string tenRecords() {
  // Each row takes 49 bytes: 9 score digits, a 30-character name ("P0" and 28 spaces) and 10
  // zeros. Ten rows make 490 bytes, the first beginning "000001000P0".
  std::string bytes;
  for (int row = 0; row < 10; ++row) {
    char score[10];
    std::snprintf(score, sizeof score, "%09d", 1000 - 100 * row);
    bytes += score + ("P" + std::to_string(row)) + std::string(28, ' ') + std::string(10, '0');
  }
  return bytes;
}

struct ChildRun {
  int result;
  std::string printed;
};

// The text is read while the capture still lives, and the capture ends on return, so the callers'
// expectations report to the real standard output.
ChildRun runUnprivilegedPrinting(const std::function<int()>& action) {
  CaptureStdout out;
  const int result = runUnprivileged(action);
  return {result, out.text()};
}

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in and
// has to leave the test itself.
#define SKIP_UNLESS_UNPRIVILEGED(result)                                                                          \
  if ((result) == cannotDropPrivileges) {                                                                         \
    GTEST_SKIP() << "cannot run as a user whom file permissions bind here (as root: setresuid to 65534 failed, " \
                    "or the process keeps CAP_DAC_OVERRIDE)";                                                      \
  }

}  // namespace

// A level's round: load the table, enter a new best score, save the table.
TEST(SavePermissions, AHighScoreFileIsReplacedOnlyWhereOpeningItWouldHaveSucceeded) {
  struct Case {
    const char* what;
    // Without a value no file is created, and the save must not create one either.
    std::optional<mode_t> fileMode;
    mode_t folderMode;
    bool loads;
    bool saves;
    std::optional<mode_t> modeAfter = std::nullopt;  // when not the file's mode
  };
  // A folder mode of 0555 rules out a temporary file, so those rows save in place if the file
  // itself may be written. In 03666, 02000 is set-group-id and 01000 is sticky; dropping both
  // leaves 0666.
  const Case cases[] = {
      {"no permission at all", 0000, 0755, false, false},
      {"write-protected", 0444, 0755, true, false},
      {"writable but unreadable", 0200, 0755, false, false},
      {"only the owner's, mode kept", 0600, 0755, true, true},
      {"writable, in a read-only folder: written in place", 0640, 0555, true, true},
      {"set-group-id and sticky, in place: both dropped", 03666, 0555, true, true, 0666},
      {"sticky, in place: dropped", 01640, 0555, true, true, 0640},
      {"write-protected, in a read-only folder", 0444, 0555, true, false},
      {"missing, in a read-only folder", std::nullopt, 0555, false, false},
  };
  const std::string old = tenRecords();
  for (const Case& c : cases) {
    WorkDir dir;
    fs::create_directory("records");
    if (c.fileMode) {
      writeFile(scoreFile, old);
      // Set after the contents are written, since a mode such as 0444 would stop an ordinary user
      // from writing them.
      chmod(scoreFile, *c.fileMode);
    }
    // The folder is closed last: at 0555 its owner could no longer create the score file in it.
    chmod("records", c.folderMode);
    const ChildRun run = runUnprivilegedPrinting([] {
      HighScoreTable table{};
      const int loaded = loadHighScores(table, scoreFile);
      const uint8_t marks[10]{};
      insertHighScore(table, 5000, "NEW                           ", marks);
      // Gives 3 for loaded and saved, 2 for loaded only and 0 for neither. The write-protected row
      // gives 2.
      return loaded * 2 + saveHighScores(table, scoreFile);
    });
    chmod("records", 0755);
    SKIP_UNLESS_UNPRIVILEGED(run.result);
    EXPECT_EQ(run.result, (c.loads ? 2 : 0) + (c.saves ? 1 : 0)) << c.what;
    // One message is expected for each failed step, so the row without any permission prints two
    // and the write-protected row one.
    EXPECT_EQ(run.printed, (c.loads ? "" : cannotOpen) + (c.saves ? "" : cannotOpen)) << c.what;
    if (c.fileMode) {
      EXPECT_EQ(modeOf(scoreFile), c.modeAfter.value_or(*c.fileMode)) << c.what;
    }
    // Makes the file readable for the comparison, and must follow the mode check, whose evidence
    // it overwrites.
    chmod(scoreFile, 0600);
    const std::string now = readFile(scoreFile);
    if (!c.fileMode) {
      EXPECT_FALSE(fileExists(scoreFile)) << c.what;
    } else if (c.saves) {
      EXPECT_EQ(now.substr(0, 10), "000005000N") << c.what;
      // The new row takes the first 49 bytes and the old rows move down by one. Nine of them fit,
      // 9 * 49 = 441 bytes, and the row scoring 100 drops out.
      EXPECT_EQ(now.substr(49), old.substr(0, 441)) << c.what;
    } else {
      EXPECT_EQ(now, old) << c.what;
    }
    EXPECT_EQ(namesIn("records").size(), c.fileMode ? 1u : 0u) << c.what << ": nothing is left beside the file";
  }
}

TEST(SavePermissions, AProfileThatCannotBeReadIsListedAsSuchAndNeverOverwritten) {
  WorkDir dir;
  dir.createEmptyProfiles();
  const char* slotFile = profilePath(2);
  const std::string old = "1" + std::string(30, 'O') + std::string(100, '5');
  writeFile(slotFile, old);
  chmod(slotFile, 0000);
  const ChildRun run = runUnprivilegedPrinting([] {
    char name[31]{};
    GameApp app{};
    app.profileSlot = 2;
    const int unreadable = readSlotName(2, name) == SlotState::Unreadable ? 1 : 0;
    // Only 4 passes: unreadable adds 4, a successful load 2 and a successful save 1, so 5 would
    // mean the profile had been overwritten.
    return unreadable * 4 + loadProfile(app) * 2 + saveProfile(app);
  });
  SKIP_UNLESS_UNPRIVILEGED(run.result);
  EXPECT_EQ(run.result, 4) << "listed as unreadable, neither loaded nor saved";
  EXPECT_EQ(run.printed, cannotOpen + cannotOpen);
  EXPECT_EQ(modeOf(slotFile), 0u);
  chmod(slotFile, 0600);
  EXPECT_EQ(readFile(slotFile), old);
}

// No temporary file can be made in a read-only folder, so a save there is written
// in place; a save file that is a link is refused rather than written through.
TEST(SavePermissions, ASymlinkedSaveInAReadOnlyFolderIsRefusedAndWhatItPointsToIsLeftAlone) {
  WorkDir dir;
  fs::create_directory("records");
  const std::string old = tenRecords();
  writeFile("elsewhere.txt", old);
  chmod("elsewhere.txt", 0666);
  // The target is resolved from the link's own folder, so "../elsewhere.txt" names the file beside
  // records. Its mode of 0666 ensures that the refusal does not come from the target's
  // permissions.
  fs::create_symlink("../elsewhere.txt", scoreFile);
  chmod("records", 0555);
  const ChildRun run = runUnprivilegedPrinting([] {
    HighScoreTable table{};
    return saveHighScores(table, scoreFile);
  });
  chmod("records", 0755);
  SKIP_UNLESS_UNPRIVILEGED(run.result);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.printed, cannotOpen);
  EXPECT_TRUE(isLink(scoreFile));
  EXPECT_EQ(readFile("elsewhere.txt"), old);
}

// A player's save that links to another owner's file, one they may even write,
// becomes the player's own file: the owner it points to is not the save's.
TEST(SavePermissions, ASymlinkToAnotherOwnersWritableFileIsReplacedByThePlayersOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another owner";
  // Kept outside the working directory, whose entries runUnprivileged hands to the unprivileged
  // user; in there the target would change owner too. The array is writable because mkdtemp fills
  // in the X's.
  char outside[] = "/tmp/vorteel-outside-XXXXXX";
  ASSERT_NE(mkdtemp(outside), nullptr);
  // mkdtemp creates the folder with mode 0700, which would keep the unprivileged user from
  // reaching the target through the link.
  chmod(outside, 0755);
  const std::string target = std::string(outside) + "/scores.txt";
  const std::string old = tenRecords();
  writeFile(target, old);
  chmod(target.c_str(), 0666);
  WorkDir dir;
  fs::create_directory("records");
  fs::create_symlink(target, scoreFile);
  const ChildRun run = runUnprivilegedPrinting([] {
    HighScoreTable table{};
    return saveHighScores(table, scoreFile);
  });
  // Read before the folder is removed, and both come before the skip so that a skipped run leaves
  // nothing in /tmp.
  const std::string kept = readFile(target);
  removeTree(outside);
  SKIP_UNLESS_UNPRIVILEGED(run.result);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.printed, "");
  EXPECT_FALSE(isLink(scoreFile));
  struct stat status {};
  ASSERT_EQ(stat(scoreFile, &status), 0);
  // The user the child switched to, which shows that the save made a new file rather than writing
  // to root's.
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(kept, old);
}
