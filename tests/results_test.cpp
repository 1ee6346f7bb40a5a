/*
 * Runs resultsScreen on a fake clock and checks its texts, the score bonus and the presses that
 * end it. Input is scheduled through fakeClock::at before the call, because the call returns only
 * once the player has confirmed. The screen first fades in over 60 frame units, then waits one
 * unit per pass. The fixture points context and the global drawTarget at the started game's font
 * and back buffer, and the tests look at that buffer, the score or the clock afterwards.
 */
#include "gameplay/results.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/avatar.h"
#include "gameplay/game_loop.h"
#include "level/level_context.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "present/text.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/started_game.h"

namespace {

using Lines = std::vector<std::pair<int, std::string>>;

const std::string pressB = "Press Space (PC) or B (GP2X).";

// Grades B to U share the closing advice. An empty remark, as for grades D to U, leaves out the
// line at y = 40 altogether.
Lines completedWithAdvice(const std::string& bonus, const std::string& remark, const std::string& grade) {
  Lines lines{{0, "Well Done! You Completed the Level."}, {20, bonus}};
  if (!remark.empty()) lines.emplace_back(40, remark);
  lines.insert(lines.end(), {{60, grade},
                             {80, "Next time you play"},
                             {90, "this level you'll get"},
                             {100, "less health. "},
                             {110, "The less health you start "},
                             {120, "with the higher the grade! "},
                             {140, pressB}});
  return lines;
}

// A level played and ended, its results screen about to be shown.
class ResultsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    context.font = game.app.font;
    context.avatar = &avatar;
    drawTarget = game.app.backBuffer;
    ASSERT_NE(context.font, nullptr);
  }

  // The back buffer as it should look with these texts drawn in white.
  SDL_Surface* expectedScreen(const Lines& lines) const {
    // 320 by 240 at 16 bits, to be compared with the back buffer one pixel value at a time. The
    // caller has to free it.
    SDL_Surface* expected =
        SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY | SDL_SRCALPHA, 320, 240, 16, 0, 0, 0, 0);
    fillBlack(expected);
    for (const auto& [y, text] : lines) drawTextOn(expected, context.font, text.c_str(), 0, y, 255, 255, 255);
    return expected;
  }

  void expectScreenShows(const Lines& lines) {
    SDL_Surface* expected = expectedScreen(lines);
    const SDL_Rect all{0, 0, 320, 240};
    // The bottom right corner stands for the background. Without this check two blank screens
    // would count as a match.
    ASSERT_GT(countPixelsNot(expected, all, pixelAt(expected, 319, 239)), 0);
    // Counts the mismatches and reports them once instead of up to 76,800 times.
    int differing = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (pixelAt(expected, x, y) != pixelAt(drawTarget, x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(expected);
  }

  static bool queueIsEmpty() {
    SDL_Event event;
    return SDL_PollEvent(&event) == 0;
  }

  StartedGame game;
  FakeClockScope clock;
  Avatar avatar{};
  LevelContext context{};
};

}  // namespace

TEST_F(ResultsScreen, ShowsTheTextsOfTheOutcomeAndAddsTheBonusOfACompletedLevelOnce) {
  struct Case {
    int32_t outcome;
    int32_t startingHealth;
    Lines lines;
    int32_t bonus;
  };
  // Bonus by starting health: 1 gives 10,000, 2 gives 7,500, 3 gives 5,000 and 4 to 7 give
  // nothing. Health 7 and health 0 both end in grade U. The other outcomes add nothing even at
  // health 1.
  const std::vector<Case> cases{
      {LevelOutcome::Completed,
       1,
       {{0, "Well Done! You Completed the Level."},
        {20, "Difficulty Bonus - 10,000."},
        {40, "You are a genius!."},
        {60, "Grade A Awarded."},
        {80, "Excellent!"},
        {100, "Well Played!."},
        {120, "Magnificent!"},
        {140, pressB}},
       10000},
      {LevelOutcome::Completed, 2,
       completedWithAdvice("Difficulty Bonus - 7,500.", "Outstanding!.", "Grade B Awarded."), 7500},
      {LevelOutcome::Completed, 3, completedWithAdvice("Difficulty Bonus - 5,000.", "Well Done!", "Grade C Awarded."),
       5000},
      {LevelOutcome::Completed, 4, completedWithAdvice("Difficulty Bonus - 0.", "", "Grade D Awarded."), 0},
      {LevelOutcome::Completed, 5, completedWithAdvice("Difficulty Bonus - 0.", "", "Grade E Awarded."), 0},
      {LevelOutcome::Completed, 6, completedWithAdvice("Difficulty Bonus - 0.", "", "Grade F Awarded."), 0},
      {LevelOutcome::Completed, 7, completedWithAdvice("Difficulty Bonus - 0.", "", "Grade U Awarded."), 0},
      {LevelOutcome::Completed, 0, completedWithAdvice("Difficulty Bonus - 0.", "", "Grade U Awarded."), 0},
      {LevelOutcome::ShotDown,
       1,
       {{0, "Oh no - you were shot down!"},
        {20, "You'll get more health next time"},
        {40, "you try this level."},
        {140, pressB}},
       0},
      {LevelOutcome::Quit,
       1,
       {{0, "You quit the level!"},
        {20, "Don't give up now! "},
        {40, "The graphics were about to get much"},
        {60, "better. No, really."},
        {140, pressB}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outcome " << c.outcome << ", starting health " << c.startingHealth);
    avatar.score = 1234;
    // 200 ms after the fade leaves time for some 16 passes of 12 ms. A bonus added in each pass
    // instead of once would push 1234 far beyond 11,234.
    const Uint32 confirmAt = fakeClock::now() + 60 * frameUnitMs + 200;
    // Something scribbled over the screen while the player waits is drawn over again.
    fakeClock::at(confirmAt - 100, [] { SDL_FillRect(drawTarget, nullptr, 0xffff); });
    fakeClock::at(confirmAt, [] { pushKey(SDLK_SPACE, true); });
    printedBy([&] { resultsScreen(context, c.outcome, c.startingHealth); });
    EXPECT_GE(fakeClock::now(), confirmAt);
    EXPECT_EQ(avatar.score, 1234 + c.bonus);
    expectScreenShows(c.lines);
  }
}

TEST_F(ResultsScreen, OnlyANewSpaceOrBPressConfirms) {
  struct Case {
    const char* what;
    void (*confirm)();
  };
  const Case cases[] = {{"Space", [] { pushKey(SDLK_SPACE, true); }}, {"button 13", [] { pushButton(13, true); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Uint32 start = fakeClock::now();
    // While the screen fades in: the releases of a Space and of a B held from play, and other presses.
    fakeClock::at(start + 100, [] {
      pushKey(SDLK_SPACE, false);
      pushButton(13, false);
      pushKey(SDLK_b, true);
      pushKey(SDLK_RETURN, true);
      pushButton(12, true);
      pushButton(15, true);
    });
    // The fade takes 60 * 12 = 720 ms, so this press comes 240 ms after it. Had one of the earlier
    // events counted as a confirmation, the screen would have closed before 960 ms.
    fakeClock::at(start + 960, c.confirm);
    const std::string printed = printedBy([&] { resultsScreen(context, LevelOutcome::ShotDown, 3); });
    EXPECT_GE(fakeClock::now(), start + 960);
    // Two units, 24 ms, is the time allowed for the press to be noticed.
    EXPECT_LT(fakeClock::now(), start + 960 + 2 * frameUnitMs);
    EXPECT_EQ(printed, "Fading In12");
  }
}

TEST_F(ResultsScreen, APressDuringTheFadeEndsTheScreenOnceFadedInAndTheQueueIsEmptied) {
  const Uint32 start = fakeClock::now();
  fakeClock::at(start + 100, [] {
    pushButton(13, true);
    pushKey(SDLK_SPACE, true);
    pushKey(SDLK_x, true);
    pushButton(13, false);
  });
  avatar.score = 0;
  printedBy([&] { resultsScreen(context, LevelOutcome::Completed, 1); });
  // The press at 100 ms is remembered but not acted on at once: the screen closes exactly when the
  // fade is done, at 720 ms.
  EXPECT_EQ(fakeClock::now(), start + 60 * frameUnitMs);
  EXPECT_EQ(avatar.score, 10000);
  // The x key and the button release must not be left over for whatever reads events next.
  EXPECT_TRUE(queueIsEmpty());
  // The fade must end with the buffer fully opaque, not partway.
  EXPECT_EQ(drawTarget->format->alpha, 255);
}

TEST_F(ResultsScreen, WaitsAFrameUnitBetweenPasses) {
  const Uint32 start = fakeClock::now();
  // The press is due 240 / 12 = 20 units after the fade, and the pass that finds it ends the loop
  // without a further wait.
  fakeClock::at(start + 60 * frameUnitMs + 240, [] { pushKey(SDLK_SPACE, true); });
  printedBy([&] { resultsScreen(context, LevelOutcome::Quit, 1); });
  // Sixty waits of the fade, then one per pass of 12 ms.
  EXPECT_EQ(fakeClock::waitCount(), 60 + 20);
}
