#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "present/screen.h"
#include "support/started_game.h"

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
