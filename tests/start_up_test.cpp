#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "platform/runtime_lock.h"
#include "present/screen.h"
#include "support/child_process.h"
#include "support/folder_tree.h"
#include "support/started_game.h"

namespace {

// The real program, started in the working directory with its standard output
// and error going to the files `output` and `errors`, in a process that has done
// `beforehand` first.
pid_t startGame(const std::string& output, const std::string& errors, void (*beforehand)() = nullptr) {
  const pid_t child = fork();
  if (child == 0) {
    if (beforehand != nullptr) beforehand();
    if (std::freopen(errors.c_str(), "w", stderr) == nullptr || std::freopen(output.c_str(), "w", stdout) == nullptr)
      _exit(5);
    // Through the shell: a cross-built game starts under its emulator.
    execl("/bin/sh", "sh", "-c", "exec " VORTEEL_GAME_COMMAND, static_cast<char*>(nullptr));
    _exit(6);
  }
  return child;
}

constexpr auto patience = std::chrono::seconds(120);
constexpr const char* titleScreen = "Entering Title Screen";

bool hasWritten(const std::string& output, const std::string& text) {
  return readFile(output).find(text) != std::string::npos;
}

// Waits until the game has reached its title screen; false if it ended first or
// took too long.
bool waitForTitleScreen(pid_t game, const std::string& output) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (hasWritten(output, titleScreen)) return true;
    if (waitpid(game, nullptr, WNOHANG) == game) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void endGame(pid_t game) {
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
}

// The game's exit status; -1 if it died of a signal, took too long to end, or
// reached its title screen instead (and was ended there).
int waitForExit(pid_t game, const std::string& output) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(game, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline || hasWritten(output, titleScreen)) {
      endGame(game);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StartUp, SetsTheDefaultProfileCaptionAndVolumes) {
  StartedGame game;
  EXPECT_EQ(std::string(game.app.playerName), "A" + std::string(29, ' '));
  for (int entry = 0; entry < 100; ++entry) EXPECT_EQ(game.app.progress[entry], entry <= 10 ? 3 : 0) << entry;

  char* caption = nullptr;
  SDL_WM_GetCaption(&caption, nullptr);
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption, "Vorteel");

  EXPECT_EQ(Mix_Volume(-1, -1), 60);
  EXPECT_EQ(Mix_VolumeMusic(-1), 60);
}

TEST(StartUp, OpensA16BitScreenAndBackBufferWithFontAndMenuSounds) {
  StartedGame game;
  ASSERT_NE(screenSurface, nullptr);
  EXPECT_EQ(screenSurface->w, 320);
  EXPECT_EQ(screenSurface->h, 240);
  EXPECT_EQ(screenSurface->format->BitsPerPixel, 16);
  ASSERT_NE(game.app.backBuffer, nullptr);
  EXPECT_EQ(game.app.backBuffer->w, 320);
  EXPECT_EQ(game.app.backBuffer->format->BitsPerPixel, 16);
  EXPECT_NE(game.app.font, nullptr);
  EXPECT_NE(game.app.toggleSound, nullptr);
  EXPECT_NE(game.app.affirmSound, nullptr);
}

TEST(StartUp, MissingAssetsLeaveNullHandlesAndStartUpGoesOn) {
  WorkDir emptyInstallation;
  GameApp app{};
  startUp(app);
  EXPECT_EQ(app.font, nullptr);
  EXPECT_EQ(app.toggleSound, nullptr);
  EXPECT_NE(app.backBuffer, nullptr);
  drawText(app, app.backBuffer, "no font", 0, 0, 255, 255, 255);
  SDL_FreeSurface(app.backBuffer);
  Mix_CloseAudio();
  TTF_Quit();
  SDL_Quit();
  releaseRuntimeFolder();
  screenSurface = nullptr;
}

// Shut-down ends the process (the console's launcher would replace it), so it is
// watched from a child process.
TEST(ShutDown, ReleasesEverythingAndLeavesTheWorkingDirectoryOnTheDesktop) {
  WorkDir installation;
  installation.linkAssets();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    GameApp app{};
    startUp(app);
    shutDown(app);
    const bool released = app.backBuffer == nullptr && app.font == nullptr && app.toggleSound == nullptr &&
                          app.affirmSound == nullptr;
    const bool stayed = std::filesystem::current_path() == installation.path;
    _exit(released && stayed ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Without a screen there is no game: the program names what failed on standard
// error and exits with status 1 instead of crashing on its first picture, or
// running unseen on an off-screen driver nobody asked for.
TEST(StartUp, WithoutAVideoModeOrADisplayTheProgramReportsItAndExitsWith1) {
  struct Row {
    const char* what;
    const char* driver;  // nullptr: none asked for
    const char* reported;
  };
  for (const Row& row : {Row{"no such driver", "nosuchdriver", "video mode"}, Row{"no display", nullptr, "no display"}}) {
    // The console's screen is always there.
    if (row.driver == nullptr && !VORTEEL_DESKTOP) continue;
    WorkDir installation;
    installation.linkAssets();
    const std::string errors = installation.path + "/errors.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      if (row.driver != nullptr) {
        setenv("SDL_VIDEODRIVER", row.driver, 1);
      } else {
        unsetenv("SDL_VIDEODRIVER");
        // The display libraries the media library tries first stay quiet, and
        // the off-screen driver's graphics library, unloaded by the time leaks
        // are looked for, leaves allocations the game cannot free.
        setenv("XDG_RUNTIME_DIR", installation.path.c_str(), 1);
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
      }
      if (std::freopen(errors.c_str(), "w", stderr) == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        _exit(5);
      // Through the shell: a cross-built game starts under its emulator. A game
      // that runs on unseen is stopped, and the test fails.
      execl("/bin/sh", "sh", "-c", "exec timeout 60 " VORTEEL_GAME_COMMAND, static_cast<char*>(nullptr));
      _exit(6);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << row.what << ": the program died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1) << row.what;
    const std::string reported = readFile(errors);
    EXPECT_NE(reported.find(row.reported), std::string::npos) << row.what << ": " << reported;
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << row.what << ": " << reported;
  }
}

// Two games in one runtime folder would each write back their own tables and
// profiles over the other's. The second says so and ends before it touches
// anything, even a temporary file a crash left; once the first has died, the
// next game starts and cleans up.
TEST(StartUp, ASecondGameInTheSameFolderSaysSoAndExitsWith1UntilTheFirstEnds) {
  WorkDir installation;
  installation.linkAssets();
  const std::string first = installation.path + "/first.txt";
  const pid_t running = startGame(first, "/dev/null");
  ASSERT_TRUE(waitForTitleScreen(running, first)) << readFile(first);

  const std::string crashed = "records/.highscores1.txt.999999999.0.tmp";
  writeFile(crashed, "left by a crash");
  const std::string output = installation.path + "/second.txt";
  const std::string errors = installation.path + "/second-errors.txt";
  const int status = waitForExit(startGame(output, errors), output);
  endGame(running);
  EXPECT_EQ(status, 1);
  const std::string reported = readFile(errors);
  EXPECT_NE(reported.find("already running"), std::string::npos) << reported;
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
  EXPECT_EQ(readFile(output), "");
  EXPECT_TRUE(fileExists(crashed));

  const std::string next = installation.path + "/next.txt";
  const pid_t restarted = startGame(next, "/dev/null");
  EXPECT_TRUE(waitForTitleScreen(restarted, next)) << readFile(next);
  endGame(restarted);
  EXPECT_FALSE(fileExists(crashed));
}

namespace {

// Makes the working directory one the game may not write to: for root, whom
// permissions do not bind, a read-only mount of it, entered anew (the working
// directory would still name the folder beneath the mount); its mode for anyone else.
bool makeWorkingDirectoryReadOnly(const std::string& path) {
  if (geteuid() != 0) return chmod(".", 0555) == 0;
  if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 || chdir(path.c_str()) != 0) {
    umount2(path.c_str(), MNT_DETACH);
    return false;
  }
  return true;
}

void makeWorkingDirectoryWritable(const std::string& path) {
  if (geteuid() != 0) {
    chmod(".", 0755);
    return;
  }
  if (chdir("/") == 0 && umount2(path.c_str(), MNT_DETACH) == 0 && chdir(path.c_str()) == 0) return;
  ADD_FAILURE() << "could not leave the read-only mount of " << path;
}

}  // namespace

// Where a game can play, it can keep the folder: nothing is created for the lock,
// so a folder the game may not write to is guarded too, and a FIFO at the name
// of an older game's lock file cannot stop the start.
TEST(StartUp, EveryFolderAGameCanPlayInKeepsASecondGameOut) {
  const struct {
    const char* what;
    bool readOnly;
  } cases[] = {{"a FIFO at the old lock file's name", false}, {"a read-only folder", true}};
  for (const auto& c : cases) {
    WorkDir installation;
    installation.linkAssets();
    ASSERT_EQ(mkfifo(".vorteel.lock", 0666), 0);
    char outputs[] = "/tmp/vorteel-outputs-XXXXXX";
    ASSERT_NE(mkdtemp(outputs), nullptr);
    if (c.readOnly && !makeWorkingDirectoryReadOnly(installation.path)) {
      removeTree(outputs);
      GTEST_SKIP() << "cannot make a folder read-only for this user here (as root: no read-only bind mount)";
    }
    const std::string first = std::string(outputs) + "/first.txt";
    const pid_t running = startGame(first, "/dev/null");
    const bool started = waitForTitleScreen(running, first);
    const std::string output = std::string(outputs) + "/second.txt";
    const std::string errors = std::string(outputs) + "/second-errors.txt";
    const int status = started ? waitForExit(startGame(output, errors), output) : -1;
    endGame(running);
    const std::string reported = readFile(errors);
    if (c.readOnly) makeWorkingDirectoryWritable(installation.path);
    removeTree(outputs);
    EXPECT_TRUE(started) << c.what;
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_NE(reported.find("already running"), std::string::npos) << c.what << ": " << reported;
  }
}

// The console's game hands its process over to the launcher, from which the
// player may start the game again: the folder is free once the game is gone.
TEST(StartUp, TheHandOverToAnotherProgramFreesTheFolder) {
  WorkDir installation;
  installation.linkAssets();
  const std::string output = installation.path + "/output.txt";
  const pid_t game = startGame(output, "/dev/null", [] {
    if (!holdRuntimeFolder()) _exit(7);
  });
  EXPECT_TRUE(waitForTitleScreen(game, output)) << readFile(output);
  endGame(game);
}

// A folder the player may enter but not list cannot be opened to be locked: the
// game plays there unguarded rather than not at all.
TEST(StartUp, AFolderThatCannotBeOpenedToLockIsPlayedInUnguarded) {
  WorkDir folder;
  chmod(folder.path.c_str(), 0311);
  const int answer = runUnprivileged([] {
    const bool held = holdRuntimeFolder();
    releaseRuntimeFolder();
    return held ? 0 : 1;
  });
  chmod(folder.path.c_str(), 0755);
  if (answer == cannotDropPrivileges) GTEST_SKIP() << "file permissions do not bind here";
  EXPECT_EQ(answer, 0);
}
