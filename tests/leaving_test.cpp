#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "platform/events.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/scripted_player.h"
#include "support/watchdog.h"

namespace {

const std::string usedProfile = "1" + std::string("PILOT") + std::string(25, ' ') + std::string(11, '3') +
                                std::string(89, '0');
const std::string scoreTable = [] {
  std::string rows;
  for (int row = 0; row < 10; ++row) rows += "000000100" + std::string(30, 'Z') + std::string(10, '0');
  return rows;
}();

// A screen of the game and the keys that move on from it.
struct Screen {
  const char* name;
  std::function<bool(const Frame&)> shows;
  std::vector<SDLKey> keys;
  int delay = 0;
};

class Leaving : public ::testing::Test {
 protected:
  BareGame bare;
  GameApp& app = bare.app;
  FakeClockScope clock;

  void SetUp() override {
    ASSERT_NE(app.font, nullptr);
    resetPlayFlags();
    forgetQuitRequest();
    drainEvents();
    writeScreenPicture("sprites/splash1.bmp", 200, 0, 0);
    writeScreenPicture("backgrounds/inst1.bmp", 0, 0, 200);
    writeFile("profiles/profile01.txt", usedProfile);
    writeFile("records/highscores1.txt", scoreTable);
    failIfStillRunningAt(fakeClock::now() + 120000);
  }
  void TearDown() override {
    forgetQuitRequest();
    resetPlayFlags();
  }

  std::function<bool(const Frame&)> headed(const char* text) { return ::headed(app, text); }

  // Every screen in the order a player meets them: the profile is created in
  // slot 2, slot 1 is played and quit, and the game is left from the list.
  std::vector<Screen> everyScreen() {
    return {
        {"title", showsPicture(200, 0, 0), {SDLK_SPACE}},
        {"instructions", showsPicture(0, 0, 200), {SDLK_SPACE}},
        {"profile list", headed("Please choose a profile"), {SDLK_UP, SDLK_SPACE}},
        {"slot frame", headed("Choose a slot for your profile. "), {SDLK_DOWN, SDLK_SPACE}},
        {"name frame", headed("Enter Your Name"), {SDLK_SPACE}},
        {"list after creating", headed("Please choose a profile"), {SDLK_DOWN, SDLK_SPACE}},
        {"level select", headed("Please choose a level"), {SDLK_SPACE}},
        {"table before play", headed("High Scores For This Level"), {SDLK_SPACE}},
        {"play", anyScreen, {SDLK_ESCAPE}, 70},
        {"results", headed("You quit the level!"), {SDLK_SPACE}},
        {"table after play", headed("High Scores For This Level"), {SDLK_SPACE}},
        {"list after play", headed("Please choose a profile"), {SDLK_ESCAPE}},
    };
  }
};

}  // namespace

// Closing the window on any screen ends the game there: nothing more is shown
// or faded, and nothing is saved that the player had not finished. An attempt
// whose table is written is finished: its outcome (here a quit) is still applied.
TEST_F(Leaving, ClosingTheWindowOnAnyScreenEndsTheGameAtOnce) {
  const std::vector<Screen> screens = everyScreen();
  const GameApp fresh = app;
  for (size_t closeOn = 0; closeOn + 1 < screens.size(); ++closeOn) {
    std::vector<Step> steps;
    for (size_t at = 0; at < closeOn; ++at)
      steps.push_back({screens[at].name, screens[at].shows, screens[at].keys, screens[at].delay});
    size_t traceAtClose = 0;
    Uint32 closedAt = 0;
    std::string trace;
    CaptureStdout* capture = nullptr;
    steps.push_back({screens[closeOn].name, screens[closeOn].shows, {}, screens[closeOn].delay, [&] {
                       traceAtClose = capture->text().size();
                       closedAt = fakeClock::now();
                       pushQuit();
                     }});
    ScriptedPlayer player(steps);
    int status = -1;
    {
      CaptureStdout out;
      capture = &out;
      status = run(app);
      trace = out.text();
    }
    const Uint32 returnedAt = fakeClock::now();
    const char* name = screens[closeOn].name;

    EXPECT_EQ(player.next, player.steps.size()) << name << ": last step reached: " << player.reached();
    EXPECT_EQ(status, 0) << name;
    const bool attemptFinished = std::string(name) == "table after play";
    EXPECT_EQ(trace.substr(traceAtClose),
              attemptFinished ? "\n \n If you can read this nothing should have been added to lives\n" : "")
        << name;
    EXPECT_LT(returnedAt - closedAt, 100u) << name;
    EXPECT_EQ(readFile("profiles/profile01.txt"), usedProfile) << name;
    EXPECT_EQ(readFile("records/highscores1.txt"), scoreTable) << name;
    EXPECT_EQ(readFile("profiles/profile02.txt"), closeOn > 4 ? "1A" + std::string(29, ' ') + std::string(11, '3') +
                                                                    std::string(89, '0')
                                                              : "0")
        << name;

    forgetQuitRequest();
    drainEvents();
    writeFile("profiles/profile02.txt", "0");
    std::copy(std::begin(fresh.playerName), std::end(fresh.playerName), app.playerName);
    std::copy(std::begin(fresh.progress), std::end(fresh.progress), app.progress);
  }
}

// A close that arrives during a fade ends the fade where it stands.
TEST_F(Leaving, AFadeEndsAtTheCloseRequest) {
  fakeClock::at(fakeClock::now() + 120, pushQuit);
  const Uint32 before = fakeClock::now();
  {
    CaptureStdout out;
    fadeScreen(app.backBuffer, FadeIn, 60);
  }
  EXPECT_TRUE(quitRequested());
  EXPECT_LE(fakeClock::now() - before, 132u);
  EXPECT_NE(app.backBuffer->format->alpha, 255) << "the fade did not run to its end";
}

namespace {

// Where the child's standard output goes: away, or into a pipe whose reader
// has gone, as when a terminal is closed or `| head` has read enough.
enum class Output { Discarded, ReaderGone };

bool redirect(Output output) {
  if (output == Output::Discarded) return std::freopen("/dev/null", "w", stdout) != nullptr;
  int ends[2];
  if (pipe(ends) != 0) return false;
  close(ends[0]);
  return dup2(ends[1], STDOUT_FILENO) >= 0;
}

// Runs the whole game in a child process as the program runs it, with the
// signal raised once the game has waited `waitsBeforeSignal` times; returns the
// child's wait status. The media library's own handlers are kept out, so that
// only the game's own handling is seen.
int runGameReceiving(int signal, int waitsBeforeSignal, Output output = Output::Discarded) {
  WorkDir installation;
  installation.linkAssets();
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    GameApp app{};
    if (!startUp(app)) _exit(3);
    fakeClock::install();
    int waits = 0;
    fakeClock::onEveryWait([&] {
      if (++waits == waitsBeforeSignal) std::raise(signal);
      if (waits > 100000) _exit(4);
    });
    if (!redirect(output)) _exit(5);
    const int status = run(app);
    shutDown(app);
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

std::string describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

TEST(LeavingBySignal, CtrlCTerminationAndHangUpEndTheGameThroughItsShutDownWithStatus0) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int waits : {10, 200}) {
      const int status = runGameReceiving(signal, waits);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "signal " << signal << " after " << waits << " waits: " << describe(status);
    }
  }
}

// The traces written to a reader that has gone are lost, and the game goes on.
TEST(LeavingBySignal, AStandardOutputWithoutAReaderDoesNotEndTheGame) {
  const int status = runGameReceiving(SIGTERM, 400, Output::ReaderGone);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

// A game stuck where it never looks at the close request (as inside the media
// library) is ended by the second signal, with that signal's default action.
TEST(LeavingBySignal, ASecondSignalEndsAStuckGameAtOnce) {
  for (int first : {SIGINT, SIGTERM, SIGHUP}) {
    for (int second : {SIGINT, SIGTERM, SIGHUP}) {
      int marks[2];
      ASSERT_EQ(pipe(marks), 0);
      const pid_t child = fork();
      if (child == 0) {
        const char mark = 1;
        // A child that no signal ends is ended by the alarm, and the test fails.
        alarm(20);
        watchForQuitSignals();
        if (write(marks[1], &mark, 1) != 1) _exit(5);
        // Polled: a signal between a look and a pause() would leave it waiting.
        while (!quitRequested()) usleep(1000);
        if (write(marks[1], &mark, 1) != 1) _exit(5);
        for (;;) pause();
      }
      close(marks[1]);
      char mark = 0;
      const bool watching = read(marks[0], &mark, 1) == 1;
      kill(child, first);
      const bool seen = watching && read(marks[0], &mark, 1) == 1;
      close(marks[0]);
      kill(child, second);
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(seen) << first << " then " << second;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second)
          << first << " then " << second << ": " << describe(status);
    }
  }
}
