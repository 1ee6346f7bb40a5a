/*
 * Plays the whole program through run(app), from title screen to exit, with a ScriptedPlayer that
 * waits for each expected frame and then presses that step's keys. The tests judge a session by
 * what it leaves behind: the profile and high-score files, the printed trace and, for the focus
 * test, the passes seen by a play observer. Play flags and the observer are global, so they are
 * reset around the tests.
 */
#include "app/main_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/play_observer.h"
#include "gameplay/requests.h"
#include "level/level_context.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/scripted_player.h"
#include "support/watchdog.h"

namespace {

// The name may have at most 30 characters; the subtraction is unsigned and would wrap to a huge
// count beyond that.
std::string padded(const std::string& name) { return name + std::string(30 - name.size(), ' '); }

// The progress bytes of a fresh profile whose level 1 starts with `health`.
std::string progressBytes(char health) {
  // 100 bytes in all, with level 1's starting health at index 1.
  std::string bytes = std::string(11, '3') + std::string(89, '0');
  bytes[1] = health;
  return bytes;
}

// A high-score row as the file stores it.
std::string scoreRow(const std::string& score, const std::string& name) { return score + name + std::string(10, '0'); }

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each match, so overlapping matches count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each attempt's passes as play presented them, and those that were paused.
struct AttemptSeen {
  int passes = 0;
  int paused = 0;
};
std::vector<AttemptSeen> attemptsSeen;
// Starts true so that the first pass in play opens an attempt. Otherwise attemptsSeen would still
// be empty when back() is called on it.
bool lastPassEnding = true;

// A pass in play after an ending opens the next attempt. The first attempt's
// ending is where the player looks away.
void watchAttempts(const LevelContext& context, PassMoment moment) {
  // Counts a pass at one moment only, however many moments the observer is called for.
  if (moment != PassMoment::Presented) return;
  const bool ending = context.levelOver != 0;
  if (!ending && lastPassEnding) attemptsSeen.emplace_back();
  // True on the first ending pass of the first attempt alone, so the focus loss is sent once. The
  // event's gain field stays 0 from the initialization, which SDL reads as losing focus.
  if (ending && !lastPassEnding && attemptsSeen.size() == 1) {
    SDL_Event away{};
    away.type = SDL_ACTIVEEVENT;
    away.active.state = SDL_APPINPUTFOCUS;
    SDL_PushEvent(&away);
  }
  lastPassEnding = ending;
  attemptsSeen.back().passes += 1;
  attemptsSeen.back().paused += paused;
}

class MainFlow : public ::testing::Test {
 protected:
  BareGame bare;
  // Refers into bare, which therefore has to be declared first.
  GameApp& app = bare.app;
  FakeClockScope clock;

  void SetUp() override {
    ASSERT_NE(app.font, nullptr);
    resetPlayFlags();
    drainEvents();
    // Plain red and plain blue pictures, which the scripts recognize with showsPicture(200, 0, 0)
    // and showsPicture(0, 0, 200).
    writeScreenPicture("sprites/splash1.bmp", 200, 0, 0);
    writeScreenPicture("backgrounds/inst1.bmp", 0, 0, 200);
    // A step whose frame never appears would leave run() looping; this limit on the fake clock
    // turns that into a failure.
    failIfStillRunningAt(fakeClock::now() + 120000);
  }
  void TearDown() override { resetPlayFlags(); }

  // The leading :: is needed, as the member hides the free function and would otherwise call
  // itself.
  std::function<bool(const Frame&)> headed(const char* text) { return ::headed(app, text); }
};

}  // namespace

TEST_F(MainFlow, CreatesAProfilePlaysLevel1TwiceAndQuits) {
  // Copies of the files taken by the script's steps during the run, because the second attempt
  // overwrites what the first one saved.
  std::string afterQuit, afterShotDown, scoresAfterQuit, scoresAfterShotDown;
  std::vector<SDLKey> nameKeys{SDLK_DOWN, SDLK_RIGHT};
  // 'O' - ' ' is 79 - 32 = 47 presses, from a blank to O. With the single Down on the first
  // letter, the name becomes BO.
  nameKeys.insert(nameKeys.end(), 'O' - ' ', SDLK_DOWN);
  nameKeys.push_back(SDLK_SPACE);
  const auto profile = [] { return readFile("profiles/profile02.txt"); };
  const auto scores = [] { return readFile("records/highscores1.txt"); };

  ScriptedPlayer player({
      {"title", showsPicture(200, 0, 0), {SDLK_SPACE}},
      {"instructions", showsPicture(0, 0, 200), {SDLK_SPACE}},
      {"empty list", headed("Please choose a profile"), {SDLK_UP, SDLK_SPACE}},
      {"slot frame", headed("Choose a slot for your profile. "), {SDLK_DOWN, SDLK_SPACE}},
      {"name frame", headed("Enter Your Name"), nameKeys},
      // A weak start, so that the Avatar is shot down soon.
      {"list with the new profile",
       headed("Please choose a profile"),
       {SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_SPACE},
       0,
       [&] {
         std::string bytes = profile();
         // One leading byte, 30 bytes of name, then index 1 of the progress bytes: 1 + 30 + 1 =
         // 32.
         bytes[32] = '1';
         writeFile("profiles/profile02.txt", bytes);
       }},
      {"level select", headed("Please choose a level"), {SDLK_SPACE}},
      {"first table", headed("High Scores For This Level"), {SDLK_SPACE}},
      // Escape a few frames into play: the table fades out over 60 waits first.
      {"play, then quit", anyScreen, {SDLK_ESCAPE}, 70},
      {"quit results", headed("You quit the level!"), {SDLK_SPACE}},
      {"second table", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"list after quitting",
       headed("Please choose a profile"),
       {SDLK_DOWN, SDLK_SPACE},
       0,
       [&] {
         afterQuit = profile();
         scoresAfterQuit = scores();
       }},
      {"level select again", headed("Please choose a level"), {SDLK_SPACE}},
      {"first table again", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"shot down results", headed("Oh no - you were shot down!"), {SDLK_SPACE}},
      {"second table again", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"list after being shot down",
       headed("Please choose a profile"),
       {SDLK_ESCAPE},
       0,
       [&] {
         afterShotDown = profile();
         scoresAfterShotDown = scores();
       }},
  });

  const std::string trace = printedBy([&] { run(app); });

  // Frames that never came would leave steps unused, and the message tells where the script got
  // stuck.
  EXPECT_EQ(player.next, player.steps.size()) << "last step reached: " << player.reached();
  // Quitting leaves level 1's health at 1, while being shot down raises it to 2.
  EXPECT_EQ(afterQuit, "1" + padded("BO") + progressBytes('1'));
  EXPECT_EQ(afterShotDown, "1" + padded("BO") + progressBytes('2'));
  // Leaving the game from the profile list does not change the saved profile any more.
  EXPECT_EQ(readFile("profiles/profile02.txt"), afterShotDown);

  const std::string emptyRows = [] {
    std::string rows;
    // The nine rows below the first. Their names are 30 NUL bytes, not blanks, so padded() would
    // not match them.
    for (int row = 1; row < 10; ++row) rows += scoreRow("000000000", std::string(30, '\0'));
    return rows;
  }();
  // An attempt that was quit still enters the table, with a score of zero.
  EXPECT_EQ(scoresAfterQuit, scoreRow("000000000", padded("BO")) + emptyRows);
  // Ten rows of 9 + 30 + 10 = 49 bytes. The second row starts at byte 49 and its name 9 bytes
  // later, so both attempts appear under BO. The scores themselves depend on play and are not
  // compared.
  ASSERT_EQ(scoresAfterShotDown.size(), 490u);
  EXPECT_EQ(scoresAfterShotDown.substr(9, 30), padded("BO"));
  EXPECT_EQ(scoresAfterShotDown.substr(49 + 9, 30), padded("BO"));

  const std::string opening =
      "Entering Title Screen\nFading In12Leaving Title Screen\nFading Out12Fading In12Fading Out12";
  EXPECT_EQ(trace.substr(0, opening.size()), opening);
  const std::string serialCable = "If you can read this then your Serial Cable is working!\n";
  const std::string quitLine = "\n \n If you can read this nothing should have been added to lives\n";
  const size_t firstLevelSelect = trace.find(serialCable);
  const size_t quit = trace.find(quitLine);
  // Searching from one past the first match finds the second level select.
  const size_t secondLevelSelect = trace.find(serialCable, firstLevelSelect + 1);
  EXPECT_LT(firstLevelSelect, quit);
  EXPECT_LT(quit, secondLevelSelect);
  // Needs its own check: npos is the largest value, so a missing second level select would pass
  // the comparison above.
  EXPECT_NE(secondLevelSelect, std::string::npos);
  EXPECT_EQ(countOf(trace, serialCable), 2u);
  EXPECT_EQ(countOf(trace, quitLine), 1u) << "being shot down prints no quit line";
}

// The attempt is over once its table is written: closing the game on the second
// table still applies its outcome and saves the profile before the game leaves.
TEST_F(MainFlow, ClosingOnTheSecondTableKeepsTheAttemptsProgress) {
  // A profile written beforehand skips name entry, and its health of 1 makes the attempt end soon.
  writeFile("profiles/profile01.txt", "1" + padded("BO") + progressBytes('1'));
  ScriptedPlayer player({
      {"title", showsPicture(200, 0, 0), {SDLK_SPACE}},
      {"instructions", showsPicture(0, 0, 200), {SDLK_SPACE}},
      {"profile list", headed("Please choose a profile"), {SDLK_SPACE}},
      {"level select", headed("Please choose a level"), {SDLK_SPACE}},
      {"first table", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"shot down results", headed("Oh no - you were shot down!"), {SDLK_SPACE}},
      {"second table", headed("High Scores For This Level"), {}, 0, pushQuit},
  });

  const std::string trace = printedBy([&] { EXPECT_EQ(run(app), 0); });

  EXPECT_EQ(player.next, player.steps.size()) << "last step reached: " << player.reached();
  // The health of 2 can only be in the file if the outcome was applied and saved after the window
  // was closed.
  EXPECT_EQ(readFile("profiles/profile01.txt"), "1" + padded("BO") + progressBytes('2'));
  EXPECT_EQ(readFile("records/highscores1.txt").substr(9, 30), padded("BO"));
}

// Looking away while the Avatar explodes pauses nothing: the game's own pause
// would otherwise outlive the attempt and freeze the next one from its start.
TEST_F(MainFlow, LookingAwayAsAnAttemptEndsLeavesTheNextAttemptRunning) {
  writeFile("profiles/profile01.txt", "1" + padded("BO") + progressBytes('1'));
  // Both globals are reset before the observer is installed, so that counting starts with the
  // first pass of this run.
  attemptsSeen.clear();
  lastPassEnding = true;
  playObserver = watchAttempts;
  ScriptedPlayer player({
      {"title", showsPicture(200, 0, 0), {SDLK_SPACE}},
      {"instructions", showsPicture(0, 0, 200), {SDLK_SPACE}},
      {"profile list", headed("Please choose a profile"), {SDLK_SPACE}},
      {"level select", headed("Please choose a level"), {SDLK_SPACE}},
      {"first table", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"shot down results", headed("Oh no - you were shot down!"), {SDLK_SPACE}},
      {"second table", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"profile list again", headed("Please choose a profile"), {SDLK_SPACE}},
      {"level select again", headed("Please choose a level"), {SDLK_SPACE}},
      {"first table again", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"shot down again", headed("Oh no - you were shot down!"), {SDLK_SPACE}},
      {"second table again", headed("High Scores For This Level"), {SDLK_SPACE}},
      {"profile list at last", headed("Please choose a profile"), {SDLK_ESCAPE}},
  });

  printedBy([&] { run(app); });
  // Removed straight after the run, so later play is not counted here.
  playObserver = nullptr;

  EXPECT_EQ(player.next, player.steps.size()) << "last step reached: " << player.reached();
  // Two attempts must have been seen. A next attempt frozen by a pause would show up as paused
  // passes, and its script would not get to the second shot down screen.
  ASSERT_EQ(attemptsSeen.size(), 2u);
  for (const AttemptSeen& attempt : attemptsSeen) {
    EXPECT_GT(attempt.passes, 0);
    EXPECT_EQ(attempt.paused, 0);
  }
}
