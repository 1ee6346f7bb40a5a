#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/work_dir.h"

namespace {

struct GameRun {
  int status;
  std::string out, err;
};

// Where the game's standard output goes.
enum class Output { File, FullDisk, Closed };

// Runs the game itself in `dir` with `arguments`, its controls file under `dir`.
// Its video driver does not exist: a game that opens a window fails with status 1.
GameRun runGame(const WorkDir& dir, const std::string& arguments, Output output = Output::File,
                const std::string& configHome = {}) {
  const std::string out = output == Output::FullDisk ? "/dev/full" : dir.path + "/out.txt";
  const std::string err = dir.path + "/err.txt";
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
    setenv("XDG_CONFIG_HOME", configHome.empty() ? dir.path.c_str() : configHome.c_str(), 1);
    if (std::freopen(out.c_str(), "w", stdout) == nullptr || std::freopen(err.c_str(), "w", stderr) == nullptr)
      _exit(5);
    if (output == Output::Closed) close(STDOUT_FILENO);
    // Through the shell: a cross-built game starts under its emulator.
    const std::string command = "exec " VORTEEL_GAME_COMMAND " " + arguments;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(6);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << arguments << ": died of signal " << WTERMSIG(status);
  return {WEXITSTATUS(status), output == Output::File ? readFile(out) : "", readFile(err)};
}

}  // namespace

TEST(Options, HelpNamesTheOptionsTheEnvironmentAndTheFilesWithoutOpeningAWindow) {
  WorkDir dir;
  for (const char* option : {"--help", "-h"}) {
    const GameRun run = runGame(dir, option);
    // With no usable video driver, status 0 shows that the help is answered before a window is
    // tried.
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_EQ(run.err, "") << option;
    for (const std::string& named : std::vector<std::string>{
             "Usage: vorteel", "--help", "--version", "--print-controls", "VORTEEL_HOME", "XDG_DATA_HOME",
             "VORTEEL_FULLSCREEN", "XDG_CONFIG_HOME", "SDL12COMPAT_WINDOW_SCALING", "SDL12COMPAT_SCALE_METHOD",
             "SDL12COMPAT_USE_GAME_CONTROLLERS", "profiles/profile01.txt", "records/highscores1.txt",
             dir.path + "/vorteel/controls.conf"})
      EXPECT_NE(run.out.find(named), std::string::npos) << option << ": " << named << " in\n" << run.out;
  }
}

// An answer that could not be written is no success: `--print-controls > file`
// on a full disk would leave an empty controls file behind status 0.
TEST(Options, AnAnswerThatCannotBeWrittenIsReportedWithStatus1) {
  WorkDir dir;
  for (const Output output : {Output::FullDisk, Output::Closed}) {
    for (const char* option : {"--help", "--version", "--print-controls"}) {
      const GameRun run = runGame(dir, option, output);
      const std::string label = std::string(option) + (output == Output::Closed ? ", output closed" : ", disk full");
      EXPECT_EQ(run.status, 1) << label;
      EXPECT_EQ(run.err.find("Vorteel: cannot write to standard output: "), 0u) << label << ": " << run.err;
      // A single newline means one line of complaint, with no second report of the same failure.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << label << ": " << run.err;
    }
  }
}

// An answer longer than the output's buffer fails while it is written, and the
// flush that follows has nothing left to fail on: only the stream's error says so.
TEST(Options, AnAnswerThatFailsBeforeItsFlushIsReportedToo) {
  WorkDir dir;
  const std::string longHome = dir.path + "/" + std::string(20000, 'c');
  const GameRun run = runGame(dir, "--help", Output::FullDisk, longHome);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("Vorteel: cannot write to standard output: "), 0u) << run.err;
}

TEST(Options, VersionIsTheBuildsOwn) {
  WorkDir dir;
  const GameRun run = runGame(dir, "--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "vorteel " VORTEEL_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(Options, AnUnknownOptionGetsTheUsageOnStandardErrorAndStatus2) {
  WorkDir dir;
  // "--help extra" is refused as a whole, although its first word is a valid option.
  for (const char* arguments : {"--bogus", "--help extra", "-x"}) {
    const GameRun run = runGame(dir, arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(run.err.find("Vorteel: unknown option '"), 0u) << run.err;
    EXPECT_NE(run.err.find("\nUsage: vorteel"), std::string::npos) << run.err;
  }
}

TEST(Options, PrintControlsWritesTheControlsInForceAndTheFileFaults) {
  WorkDir dir;
  std::filesystem::create_directory(dir.path + "/vorteel");
  writeFile(dir.path + "/vorteel/controls.conf", "fire left = j\nfire right = foo\n");
  const GameRun run = runGame(dir, "--print-controls");
  EXPECT_EQ(run.status, 0);
  // The leading newline and the adjacent lines pin both entries: "j" comes from the file, while
  // "foo" is no key and leaves the default "d".
  EXPECT_NE(run.out.find("\nfire left = j\nfire right = d\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "Vorteel: " + dir.path +
                         "/vorteel/controls.conf:2: unknown key \"foo\", so fire right keeps its default\n");
}

// Without options the game starts as it always did; a faulty controls file is
// reported and does not stop it.
TEST(Options, WithoutOptionsTheGameStartsEvenWithAFaultyControlsFile) {
  WorkDir dir;
  std::filesystem::create_directory(dir.path + "/vorteel");
  writeFile(dir.path + "/vorteel/controls.conf", "jump = space\n");
  const GameRun run = runGame(dir, "");
  EXPECT_EQ(run.status, 1) << "the game tried to open its window";
  // Position 0 requires the controls fault to be printed before the failure of the video mode.
  EXPECT_EQ(run.err.find("Vorteel: " + dir.path + "/vorteel/controls.conf:1: unknown action \"jump\"\n"), 0u)
      << run.err;
  EXPECT_NE(run.err.find("video mode"), std::string::npos) << run.err;
}
