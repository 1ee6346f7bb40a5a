// A save stopped at any one of its system calls, by a crash or by a failing call,
// leaves the old bytes or the new ones and nothing else, and the next save works.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "persist/high_scores.h"
#include "persist/profile.h"
#include "persist/replace_file.h"
#include "persist/stale_saves.h"
#include "support/capture_stdout.h"
#include "support/child_process.h"
#include "support/work_dir.h"

namespace {

using Names = std::vector<std::string>;

// The calls a save has asked the seam about, in order.
std::vector<SaveCall> callsMade;
// The call, counted from 1, that fails or stops the save; 0 for none.
std::size_t faultyCall = 0;
constexpr int stoppedStatus = 42;

int failAtFaultyCall(SaveCall call) {
  callsMade.push_back(call);
  return callsMade.size() == faultyCall ? EIO : 0;
}

int stopAtFaultyCall(SaveCall call) {
  callsMade.push_back(call);
  if (callsMade.size() == faultyCall) _exit(stoppedStatus);
  return 0;
}

// The call the seam fails by name, the first time it is made, and whether it was.
SaveCall namedCall = SaveCall::Inspect;
int namedError = 0;
bool namedCallFailed = false;

int failNamedCall(SaveCall call) {
  if (call != namedCall || namedCallFailed) return 0;
  namedCallFailed = true;
  return namedError;
}

ino_t inodeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Saves version 1 (the old) or 2 (the new) of a save file.
struct SaveKind {
  const char* what;
  const char* folder;
  const char* path;
  int (*save)(int version);
};

int saveProfileVersion(int version) {
  GameApp app{};
  std::memset(app.playerName, 'A' + version, 30);
  for (int i = 0; i < 100; ++i) app.progress[i] = version;
  app.profileSlot = 1;
  return saveProfile(app);
}

int saveTableVersion(int version) {
  HighScoreTable table{};
  for (int row = 0; row < 10; ++row) {
    table.scores[row] = 1000 * version - row;
    std::memset(table.names[row], 'A' + version, 30);
  }
  return saveHighScores(table, "records/highscores1.txt");
}

struct Saved {
  int result;
  std::string printed;   // on standard output
  std::string reported;  // on standard error
};

void PrintTo(const SaveKind& kind, std::ostream* out) { *out << kind.what; }

const SaveKind saveKinds[] = {{"profile", "profiles", "profiles/profile01.txt", saveProfileVersion},
                              {"high scores", "records", "records/highscores1.txt", saveTableVersion}};

class SaveFaults : public ::testing::TestWithParam<SaveKind> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("profiles");
    std::filesystem::create_directory("records");
    const SaveKind& kind = GetParam();
    ASSERT_EQ(kind.save(2), 1);
    newBytes = readFile(kind.path);
    callCount = countCalls();
    ASSERT_EQ(kind.save(1), 1);
    oldBytes = readFile(kind.path);
    ASSERT_NE(oldBytes, newBytes);
  }
  void TearDown() override { saveCallFault = nullptr; }

  std::size_t countCalls() {
    callsMade.clear();
    faultyCall = 0;
    saveCallFault = failAtFaultyCall;
    GetParam().save(2);
    saveCallFault = nullptr;
    const auto rename = std::find(callsMade.begin(), callsMade.end(), SaveCall::Rename);
    renameCall = static_cast<std::size_t>(rename - callsMade.begin()) + 1;
    return callsMade.size();
  }

  // The new version saved under the seam `fault`: what it returned and printed.
  Saved saveNewUnder(int (*fault)(SaveCall)) {
    Saved saved{};
    CaptureStdout errors(stderr);
    {
      CaptureStdout out;
      saveCallFault = fault;
      saved.result = GetParam().save(2);
      saveCallFault = nullptr;
      saved.printed = out.text();
    }
    saved.reported = errors.text();
    return saved;
  }

  // The file holds one of the two versions; true for the new one.
  bool holdsNewBytes(std::size_t call) {
    const std::string bytes = readFile(GetParam().path);
    EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "stopped at call " << call;
    return bytes == newBytes;
  }

  // The old version is saved again, for the next round and to show saving works.
  void expectNextSaveWorks(const std::string& after) {
    EXPECT_EQ(GetParam().save(1), 1) << "after " << after;
    EXPECT_EQ(readFile(GetParam().path), oldBytes);
  }

  WorkDir dir;
  std::string oldBytes;
  std::string newBytes;
  std::size_t callCount = 0;
  std::size_t renameCall = 0;
};

}  // namespace

// Up to the rename the old bytes stay and the save fails; after it the new bytes
// have landed and the save is done, whatever fails in flushing the folder.
TEST_P(SaveFaults, AFailingCallLeavesNoTemporaryFileAndFailsTheSaveOnlyBeforeTheRename) {
  ASSERT_GT(callCount, 0u);
  ASSERT_LE(renameCall, callCount) << "a save renames";
  for (std::size_t call = 1; call <= callCount; ++call) {
    callsMade.clear();
    faultyCall = call;
    const Saved saved = saveNewUnder(failAtFaultyCall);
    const bool landed = call > renameCall;
    EXPECT_EQ(saved.result, landed ? 1 : 0) << "failing call " << call;
    EXPECT_EQ(saved.printed, landed ? "" : "Cannot open file \n") << "failing call " << call;
    EXPECT_EQ(readFile(GetParam().path), landed ? newBytes : oldBytes) << "failing call " << call;
    EXPECT_EQ(hiddenFilesIn(GetParam().folder), Names{}) << "failing call " << call;
    expectNextSaveWorks("call " + std::to_string(call));
  }
}

// The syncs, and the owner or mode that cannot be kept, failed by name as the
// system could fail them: a save short of a sync is seen here. A file system
// without owners and modes (FAT) refuses both while a new file already has
// what the old one had: nothing is lost, and the save goes through the rename.
TEST_P(SaveFaults, ACallFailingByNameIsHandledAsItsPlaceInTheSaveSays) {
  struct Case {
    const char* what;
    SaveCall call;
    int error;
    bool newFileDiffers;  // the save's mode is not the one a new file gets
    bool lands;
    bool inPlace;
    bool reported;
  };
  const Case cases[] = {
      {"the file's sync", SaveCall::SyncFile, EIO, false, false, false, false},
      {"the folder's sync", SaveCall::SyncFolder, EIO, false, true, false, true},
      {"a folder sync the file system does not offer", SaveCall::SyncFolder, EINVAL, false, true, false, false},
      {"keeping the owner, not permitted", SaveCall::KeepOwner, EPERM, true, true, true, false},
      {"keeping the owner, no such call, nothing to keep", SaveCall::KeepOwner, ENOSYS, false, true, false, false},
      {"keeping the mode, not permitted, nothing to keep", SaveCall::KeepMode, EPERM, false, true, false, false},
      {"keeping the mode, no such call, the mode differs", SaveCall::KeepMode, ENOSYS, true, false, false, false},
  };
  // A new file is 0644 under this umask.
  const mode_t umaskBefore = umask(022);
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(GetParam().path, c.newFileDiffers ? 0600 : 0644), 0);
    const ino_t before = inodeOf(GetParam().path);
    namedCall = c.call;
    namedError = c.error;
    namedCallFailed = false;
    const Saved saved = saveNewUnder(failNamedCall);
    EXPECT_TRUE(namedCallFailed) << c.what << " was never made";
    EXPECT_EQ(saved.result, c.lands ? 1 : 0) << c.what;
    EXPECT_EQ(saved.printed, c.lands ? "" : "Cannot open file \n") << c.what;
    EXPECT_EQ(readFile(GetParam().path), c.lands ? newBytes : oldBytes) << c.what;
    EXPECT_EQ(inodeOf(GetParam().path) == before, c.inPlace || !c.lands) << c.what;
    EXPECT_EQ(std::count(saved.reported.begin(), saved.reported.end(), '\n'), c.reported ? 1 : 0)
        << c.what << ": " << saved.reported;
    if (c.reported) {
      EXPECT_NE(saved.reported.find(GetParam().path), std::string::npos) << saved.reported;
    }
    EXPECT_EQ(hiddenFilesIn(GetParam().folder), Names{}) << c.what;
    expectNextSaveWorks(c.what);
  }
  umask(umaskBefore);
}

// Stopped before the rename the old bytes stay, after it the new ones; what the
// crash left behind goes at the next start-up.
TEST_P(SaveFaults, ACrashAtAnyCallLeavesTheOldOrTheNewFile) {
  ASSERT_GT(callCount, 0u);
  std::vector<bool> newAfterStop;
  for (std::size_t call = 1; call <= callCount; ++call) {
    const int status = runInChild([this, call] {
      callsMade.clear();
      faultyCall = call;
      saveCallFault = stopAtFaultyCall;
      GetParam().save(2);
      return 0;
    });
    EXPECT_EQ(status, stoppedStatus) << "stopping at call " << call;
    newAfterStop.push_back(holdsNewBytes(call));
    removeStaleSaveFiles();
    EXPECT_EQ(hiddenFilesIn(GetParam().folder), Names{}) << "stopped at call " << call;
    expectNextSaveWorks("call " + std::to_string(call));
  }
  EXPECT_FALSE(newAfterStop.front());
  EXPECT_TRUE(newAfterStop.back());
  EXPECT_TRUE(std::is_sorted(newAfterStop.begin(), newAfterStop.end())) << "once renamed, the new bytes stay";
}

INSTANTIATE_TEST_SUITE_P(ProfileAndHighScores, SaveFaults, ::testing::ValuesIn(saveKinds),
                         [](const ::testing::TestParamInfo<SaveKind>& info) {
                           return std::string(info.param.folder);
                         });
