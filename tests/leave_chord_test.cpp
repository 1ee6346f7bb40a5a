/*
 * Pushes pad button events and checks that Select and Start held together raise the quit request,
 * once and only while both are down. The parameterised test starts SDL afresh for each case,
 * pushes its presses, takes the resulting events and then compares both the quit flag and the
 * number of SDL_QUIT events. The last test runs the whole game on a fake clock and presses the
 * chord from a timed callback. Button state and the quit flag outlive a case, so both tests put
 * them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "app/main_flow.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/started_game.h"
#include "support/taken_events.h"
#include "support/watchdog.h"

namespace {

// The standard layout's Back (the handhelds' Select) and Start, and the console's.
constexpr int padSelect = 4, padStart = 6;
constexpr int consoleStart = 8, consoleSelect = 9;

struct Press {
  int button;
  bool down;
};

struct ChordCase {
  const char* name;
  bool standardLayout;
  std::vector<Press> presses;
  // Stands for two expectations: the quit flag is set, and exactly one SDL_QUIT is among the
  // events taken. False expects neither.
  bool leaves;
};

void PrintTo(const ChordCase& chord, std::ostream* out) { *out << chord.name; }

class LeaveChordTest : public ::testing::TestWithParam<ChordCase> {
 protected:
  void SetUp() override {
    // Set before SDL_Init, so the library starts with the setting in place. TearDown unsets it, or
    // a later case with standardLayout false would inherit it.
    if (GetParam().standardLayout) setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
    SDL_Init(SDL_INIT_VIDEO);
    forgetQuitRequest();
  }
  // Lets go of both buttons, so the next case starts with nothing held.
  void TearDown() override {
    for (int button : {padSelect, padStart, consoleStart, consoleSelect}) pushButton(button, false);
    takeEvents();
    forgetQuitRequest();
    SDL_Quit();
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  }
};

TEST_P(LeaveChordTest, SelectAndStartHeldTogetherAskToCloseAsTheWindowDoes) {
  for (const Press press : GetParam().presses) pushButton(press.button, press.down);
  const std::vector<SDL_Event> events = takeEvents();
  EXPECT_EQ(quitRequested(), GetParam().leaves);
  int quits = 0;
  // Counts them all instead of stopping at the first: with both buttons held, pressing and
  // releasing button 13 must still give 1, not a second quit.
  for (const SDL_Event& event : events) quits += event.type == SDL_QUIT ? 1 : 0;
  EXPECT_EQ(quits, GetParam().leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, LeaveChordTest,
    ::testing::Values(
        ChordCase{"SelectThenStart", true, {{padSelect, true}, {padStart, true}}, true},
        ChordCase{"StartThenSelect", true, {{padStart, true}, {padSelect, true}}, true},
        ChordCase{"OnlyStart", true, {{padStart, true}, {padStart, false}}, false},
        ChordCase{"OnlySelect", true, {{padSelect, true}}, false},
        ChordCase{"SelectReleasedBeforeStart", true, {{padSelect, true}, {padSelect, false}, {padStart, true}}, false},
        ChordCase{"StartReleasedBeforeSelect", true, {{padStart, true}, {padStart, false}, {padSelect, true}}, false},
        ChordCase{"JoystickAsTheConsoleReadsIt", false, {{consoleSelect, true}, {consoleStart, true}}, true},
        ChordCase{"OtherButtonsTogether", false, {{consoleStart, true}, {13, true}}, false},
        ChordCase{"AnotherButtonWhileBothAreHeldLeavesOnce", false,
                  {{consoleSelect, true}, {consoleStart, true}, {13, true}, {13, false}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole game, left from its title screen by the chord: it stops at once,
// through its own shut-down, with status 0.
TEST(LeaveChord, TheGameLeavesFromItsTitleScreenAsThroughTheCloseButton) {
  StartedGame game;
  FakeClockScope clock;
  forgetQuitRequest();
  drainEvents();
  failIfStillRunningAt(fakeClock::now() + 120000);
  const Uint32 pressedAt = fakeClock::now() + 3000;
  size_t traceAtPress = 0;
  // Filled in once the capture below exists. The callback reads it only when the clock reaches
  // pressedAt, which has to happen inside run(), while `out` is alive.
  CaptureStdout* capture = nullptr;
  fakeClock::at(pressedAt, [&] {
    traceAtPress = capture->text().size();
    pushButton(consoleSelect, true);
    pushButton(consoleStart, true);
  });
  int status = -1;
  std::string trace;
  {
    CaptureStdout out;
    capture = &out;
    status = run(game.app);
    trace = out.text();
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(quitRequested());
  EXPECT_NE(trace.find("Entering Title Screen"), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(traceAtPress), "");
  // Unsigned arithmetic: a game that returned before the press would wrap to a huge difference and
  // fail here too.
  EXPECT_LT(fakeClock::now() - pressedAt, 100u);

  for (int button : {consoleSelect, consoleStart}) pushButton(button, false);
  takeEvents();
  forgetQuitRequest();
}

}  // namespace
