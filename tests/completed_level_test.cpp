/*
 * Runs the whole program from title to quit and checks what a completed level leaves behind. Two
 * helpers work inside the one call to run: the scripted player answers the menus in a fixed order,
 * and the play observer steers the autopilot on each presented frame and keeps what it saw. A fake
 * clock and a fixed seed govern the play. The checks on the score, the table and the profile come
 * after run has returned, from the kept values and the files.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/main_flow.h"
#include "autopilot/autopilot.h"
#include "gameplay/play_observer.h"
#include "gameplay/random.h"
#include "level/level_context.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/scripted_player.h"
#include "support/started_game.h"
#include "support/watchdog.h"

namespace {

// What the autopilot saw on the last frame of play.
struct LastFrame {
  int32_t score = 0;
  bool scriptExhausted = false;
  bool levelOver = false;
  int frames = 0;
};

Autopilot pilot{};
LastFrame seen;

void flyAndWatch(const LevelContext& context, PassMoment moment) {
  if (moment != PassMoment::Presented) return;
  // The values are copied out on every presented frame, since they are read only after the run;
  // the last copy is the one that counts.
  seen = {context.avatar->score, context.script->pending == nullptr, context.levelOver != 0, seen.frames + 1};
  steer(pilot, context);
}

// Pads to the files' 30 characters; the name must not be longer, or the subtraction wraps around.
std::string padded(const std::string& name) { return name + std::string(30 - name.size(), ' '); }

// A used profile whose every level starts with `health` and has never been completed.
std::string profileStartingWith(char health) {
  // 100 characters of progress; with the flag and the 30 of the name before them the file has 131.
  std::string progress = std::string(11, health) + std::string(89, '0');
  progress[0] = '3';
  return "1" + padded("PILOT") + progress;
}

// Leading zeros up to nine digits: 12300 becomes 000012300. The score must not be negative or
// longer than that.
std::string nineDigits(int32_t score) {
  std::string digits = std::to_string(score);
  return std::string(9 - digits.size(), '0') + digits;
}

}  // namespace

// The autopilot plays level 1 from the title to the quit through the keyboard
// alone, and completes it, boss included, starting with 3 health.
TEST(CompletedLevel, TheAutopilotCompletesLevel1AndTheLadderAndTableFollow) {
  StartedGame game;
  ASSERT_NE(game.app.font, nullptr);
  resetPlayFlags();
  drainEvents();
  writeFile("profiles/profile01.txt", profileStartingWith('3'));
  seedRandom(20261215);
  FakeClockScope clock;
  // The deadline is counted on the fake clock, which therefore has to be in place first.
  failIfStillRunningAt(fakeClock::now() + 600000);
  playObserver = flyAndWatch;

  const GameApp& app = game.app;
  bool gradeShown = false;
  ScriptedPlayer player({
      {"title", anyScreen, {SDLK_SPACE}, 80},
      {"instructions", anyScreen, {SDLK_SPACE}, 80},
      {"profile list", headed(app, "Please choose a profile"), {SDLK_SPACE}},
      {"level select", headed(app, "Please choose a level"), {SDLK_SPACE}},
      {"first table", headed(app, "High Scores For This Level"), {SDLK_SPACE}},
      {"results", headed(app, "Well Done! You Completed the Level."), {SDLK_SPACE}, 0,
       [&] {
         const Frame expected = textsAlone(app, {{"Difficulty Bonus - 5,000.", 0, 20}, {"Well Done!", 0, 40}, {"Grade C Awarded.", 0, 60}});
         // Compared while the results are on the screen, and only in rows 18 to 77, which hold the
         // three lines of text.
         gradeShown = sameArea(snapshot(screenSurface), expected, SDL_Rect{0, 18, 320, 60});
       }},
      {"second table", headed(app, "High Scores For This Level"), {SDLK_SPACE}},
      {"profile list again", headed(app, "Please choose a profile"), {SDLK_ESCAPE}},
  });

  std::string trace;
  {
    CaptureStdout out;
    run(game.app);
    trace = out.text();
  }
  playObserver = nullptr;
  // The autopilot may still hold keys down when play ends.
  releaseKeys(pilot);

  EXPECT_EQ(player.next, player.steps.size()) << "last step reached: " << player.reached();
  EXPECT_TRUE(seen.scriptExhausted) << "all 22 waves were run";
  EXPECT_TRUE(seen.levelOver);
  EXPECT_TRUE(gradeShown) << "grade C and its bonus for a start with 3 health";

  const std::string scores = readFile("records/highscores1.txt");
  ASSERT_EQ(scores.size(), 490u);
  // Nine digits and 30 characters of name make the 39 of the first entry. The score is that of the
  // last frame plus the bonus for grade C.
  EXPECT_EQ(scores.substr(0, 39), nineDigits(seen.score + 5000) + padded("PILOT"));

  const std::string profile = readFile("profiles/profile01.txt");
  ASSERT_EQ(profile.size(), 131u);
  // Progress starts at offset 31, after the flag and the name, so level 1 has its starting health
  // at 32 and its completion at 52.
  EXPECT_EQ(profile[31 + 1], '2') << "the next attempt starts with one health less";
  EXPECT_EQ(profile[31 + 21], '3') << "the level is recorded as completed with 3";
  EXPECT_EQ(trace.find("nothing should have been added"), std::string::npos);
}
