// A save stopped at any one of its system calls, by a crash or by a failing call,
// leaves the old bytes or the new ones and nothing else, and the next save works.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "persist/high_scores.h"
#include "persist/profile.h"
#include "persist/replace_file.h"
#include "support/capture_stdout.h"
#include "support/child_process.h"
#include "support/work_dir.h"

namespace {

using Names = std::vector<std::string>;

int callsMade = 0;
// The call, counted from 1, that fails or stops the save; 0 for none.
int faultyCall = 0;
constexpr int stoppedStatus = 42;

bool failAtFaultyCall() { return ++callsMade != faultyCall; }

bool stopAtFaultyCall() {
  if (++callsMade == faultyCall) _exit(stoppedStatus);
  return true;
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
  void TearDown() override { saveCallAllowed = nullptr; }

  int countCalls() {
    callsMade = 0;
    faultyCall = 0;
    saveCallAllowed = failAtFaultyCall;
    GetParam().save(2);
    saveCallAllowed = nullptr;
    return callsMade;
  }

  // The file holds one of the two versions; true for the new one.
  bool holdsNewBytes(int call) {
    const std::string bytes = readFile(GetParam().path);
    EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "stopped at call " << call;
    return bytes == newBytes;
  }

  // The old version is saved again, for the next round and to show saving works.
  void expectNextSaveWorks(int call) {
    EXPECT_EQ(GetParam().save(1), 1) << "after call " << call;
    EXPECT_EQ(readFile(GetParam().path), oldBytes);
  }

  WorkDir dir;
  std::string oldBytes;
  std::string newBytes;
  int callCount = 0;
};

}  // namespace

TEST_P(SaveFaults, AFailingCallReportsTheSaveAndLeavesNoTemporaryFile) {
  ASSERT_GT(callCount, 0);
  for (int call = 1; call <= callCount; ++call) {
    callsMade = 0;
    faultyCall = call;
    saveCallAllowed = failAtFaultyCall;
    int result = 0;
    std::string printed;
    {
      CaptureStdout out;
      result = GetParam().save(2);
      printed = out.text();
    }
    saveCallAllowed = nullptr;
    EXPECT_EQ(result, 0) << "failing call " << call;
    EXPECT_EQ(printed, "Cannot open file \n");
    holdsNewBytes(call);
    EXPECT_EQ(hiddenFilesIn(GetParam().folder), Names{}) << "failing call " << call;
    expectNextSaveWorks(call);
  }
}

// Stopped before the rename the old bytes stay, after it the new ones; what the
// crash left behind goes at the next start-up.
TEST_P(SaveFaults, ACrashAtAnyCallLeavesTheOldOrTheNewFile) {
  ASSERT_GT(callCount, 0);
  std::vector<bool> newAfterStop;
  for (int call = 1; call <= callCount; ++call) {
    const int status = runInChild([this, call] {
      callsMade = 0;
      faultyCall = call;
      saveCallAllowed = stopAtFaultyCall;
      GetParam().save(2);
      return 0;
    });
    EXPECT_EQ(status, stoppedStatus) << "stopping at call " << call;
    newAfterStop.push_back(holdsNewBytes(call));
    removeStaleSaveFiles();
    EXPECT_EQ(hiddenFilesIn(GetParam().folder), Names{}) << "stopped at call " << call;
    expectNextSaveWorks(call);
  }
  EXPECT_FALSE(newAfterStop.front());
  EXPECT_TRUE(newAfterStop.back());
  EXPECT_TRUE(std::is_sorted(newAfterStop.begin(), newAfterStop.end())) << "once renamed, the new bytes stay";
}

INSTANTIATE_TEST_SUITE_P(ProfileAndHighScores, SaveFaults, ::testing::ValuesIn(saveKinds),
                         [](const ::testing::TestParamInfo<SaveKind>& info) {
                           return std::string(info.param.folder);
                         });
