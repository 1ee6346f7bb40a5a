/*
 * Runs the high score screen against a prepared table and a fake clock, then checks what was
 * drawn, which inputs leave it and how it waits. Input is scheduled on the clock beforehand,
 * because the screen call returns only after the fade out. Standard output captured during the
 * call serves as the trace of the fades, and the time at return shows which input ended the wait.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level/level_context.h"
#include "persist/high_scores.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "present/text.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/started_game.h"

namespace {

// A level's table, about to be shown before or after play.
class HighScoreScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    context.font = game.app.font;
    drawTarget = game.app.backBuffer;
    ASSERT_NE(context.font, nullptr);
    for (int row = 0; row < 10; ++row) {
      // Scores fall from 9000 to 0, so the last row also covers a zero.
      context.highScores.scores[row] = 9000 - 1000 * row;
      // Six characters and 24 spaces make 30, so the 31 bytes copied below include the terminator.
      const std::string name = "Pilot" + std::to_string(row) + std::string(24, ' ');
      std::memcpy(context.highScores.names[row], name.c_str(), 31);
    }
  }

  // Shows the screen while `events` arrive two seconds after it has faded in;
  // returns when it has been left and says when that was.
  Uint32 showAndLeaveWith(void (*events)()) {
    leaveAt = fakeClock::now() + 60 * frameUnitMs + 2000;
    fakeClock::at(leaveAt, events);
    CaptureStdout out;
    highScoreScreen(context);
    trace = out.text();
    return fakeClock::now();
  }

  // The table as it should be drawn: white texts on black.
  SDL_Surface* expectedTable() const {
    // The caller frees this surface.
    SDL_Surface* expected =
        SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY | SDL_SRCALPHA, 320, 240, 16, 0, 0, 0, 0);
    fillBlack(expected);
    auto draw = [&](const std::string& text, int x, int y) {
      drawTextOn(expected, context.font, text.c_str(), x, y, 255, 255, 255);
    };
    draw("High Scores For This Level", 0, 0);
    draw("Press B Button.", 0, 220);
    for (int row = 0; row < 10; ++row) {
      // Rows lie 20 pixels apart, from y 20 to 200, which leaves 220 for the prompt.
      draw(std::to_string(context.highScores.scores[row]), 0, 20 + 20 * row);
      draw(context.highScores.names[row], 160, 20 + 20 * row);
    }
    return expected;
  }

  static int queuedEvents() {
    // Counting removes the events, so the queue is empty afterwards.
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) ++count;
    return count;
  }

  // Declared before the context, so it is destroyed after it and outlasts the font pointer kept
  // there.
  StartedGame game;
  FakeClockScope clock;
  LevelContext context{};
  Uint32 leaveAt = 0;
  std::string trace;
};

}  // namespace

TEST_F(HighScoreScreen, DrawsTheTableFadesItInAndOutAroundTheWait) {
  showAndLeaveWith([] { pushKey(SDLK_SPACE, true); });
  EXPECT_EQ(trace, "Fading In12Fading Out12");
  // The fade out ends at alpha 0 but leaves the pixels alone, so the table can still be compared
  // afterwards.
  EXPECT_EQ(drawTarget->format->alpha, 0);
  SDL_Surface* expected = expectedTable();
  // Guards against an empty reference: some pixel must differ from the bottom right corner, or two
  // blank surfaces would match.
  ASSERT_GT(countPixelsNot(expected, SDL_Rect{0, 0, 320, 240}, pixelAt(expected, 319, 239)), 0);
  int differing = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixelAt(expected, x, y) != pixelAt(drawTarget, x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(expected);
}

TEST_F(HighScoreScreen, SpaceBQuitAndHelpInputsLeaveTheScreen) {
  struct Case {
    const char* what;
    void (*press)();
  };
  const Case cases[] = {
      {"Space", [] { pushKey(SDLK_SPACE, true); }}, {"button 13", [] { pushButton(13, true); }},
      {"h", [] { pushKey(SDLK_h, true); }},         {"button 14", [] { pushButton(14, true); }},
      {"q", [] { pushKey(SDLK_q, true); }},         {"button 15", [] { pushButton(15, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one clock that keeps advancing, so each call works out leaveAt afresh.
    const Uint32 left = showAndLeaveWith(c.press);
    // Left at the next poll, then faded out over sixty frame units.
    EXPECT_GE(left, leaveAt + 60 * frameUnitMs);
    // Less than two frame units may pass between the input's arrival and the start of the fade
    // out.
    EXPECT_LT(left, leaveAt + 62 * frameUnitMs);
    EXPECT_EQ(trace, "Fading In12Fading Out12");
  }
}

TEST_F(HighScoreScreen, IgnoresReleasesAndOtherInputs) {
  const Uint32 start = fakeClock::now();
  // Both batches fall before leaveAt, which is at least 2000 ms after start. If one of these
  // inputs were accepted, the screen would be left early and the lower bound below would fail.
  fakeClock::at(start + 100, [] {
    pushKey(SDLK_SPACE, false);
    pushKey(SDLK_h, false);
    pushKey(SDLK_q, false);
    pushButton(13, false);
    pushButton(14, false);
    pushButton(15, false);
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_RETURN, true);
    // The B of the prompt is button 13; the letter key does not leave the screen.
    pushKey(SDLK_b, true);
    pushButton(12, true);
    pushButton(8, true);
  });
  fakeClock::at(start + 1500, [] { pushKey(SDLK_SPACE, false); });
  const Uint32 left = showAndLeaveWith([] { pushButton(13, true); });
  EXPECT_GE(left, leaveAt + 60 * frameUnitMs);
  EXPECT_EQ(trace, "Fading In12Fading Out12");
}

TEST_F(HighScoreScreen, HelpTakesWhatIsStillQueuedWhileTheOthersLeaveItForTheNextScreen) {
  showAndLeaveWith([] {
    pushKey(SDLK_h, true);
    pushKey(SDLK_x, true);
    pushButton(13, true);
  });
  // The x key and button 13 were queued behind h and must be gone too.
  EXPECT_EQ(queuedEvents(), 0);
  EXPECT_EQ(trace, "Fading In12Fading Out12");

  showAndLeaveWith([] {
    pushKey(SDLK_SPACE, true);
    pushKey(SDLK_x, true);
    pushButton(13, true);
  });
  // The first run left the queue empty, so both events belong to this one: Space is taken, x and
  // button 13 stay.
  EXPECT_EQ(queuedEvents(), 2);
}

TEST_F(HighScoreScreen, GivesTheProcessorBackWhileWaiting) {
  showAndLeaveWith([] { pushKey(SDLK_q, true); });
  // Sixty waits for each fade and one per frame unit of the two-second wait.
  const int waitsWhileShown = fakeClock::waitCount() - 120;
  // More waits would mean sleeps shorter than a frame unit, fewer would mean longer ones. The
  // spare one in the upper bound allows for the remainder lost in the integer division.
  EXPECT_GE(waitsWhileShown, 2000 / static_cast<int>(frameUnitMs));
  EXPECT_LE(waitsWhileShown, 2000 / static_cast<int>(frameUnitMs) + 1);
}
