#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gameplay/avatar.h"
#include "gameplay/game_loop.h"
#include "gameplay/requests.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/level_play.h"
#include "support/taken_events.h"

namespace {

void pushActive(Uint8 state, Uint8 gain) {
  SDL_Event event{};
  event.type = SDL_ACTIVEEVENT;
  event.active.state = state;
  event.active.gain = gain;
  SDL_PushEvent(&event);
}

class FocusPause : public ::testing::Test {
 protected:
  BareGame game;
  FakeClockScope clock;

  // `paused` as each pass of a fresh level left it, read at every wait after the
  // first; `atWait` runs at each wait, and the level is quit at wait `waits`.
  std::vector<int> pausedByPass(const std::function<void(int)>& atWait, int waits) {
    TestLevel level{game.app.backBuffer, game.app.font};
    addActor(level.actors(), ActorKind::EnemyCraft, 200.0f, 150.0f)->body.health = 1000;
    std::vector<int> seen;
    playToTheEnd(level.context(), 3, [&](int wait) {
      if (wait > 0) seen.push_back(paused);
      atWait(wait);
      if (wait == waits) tapKey(SDLK_ESCAPE);
    });
    return seen;
  }
};

}  // namespace

// Losing the keyboard's focus and being minimised both pause; getting either back
// leaves the pause to the player.
TEST_F(FocusPause, LookingAwayPausesOnTheNextPassAndComingBackDoesNotUnpause) {
  for (const Uint8 state : {Uint8{SDL_APPINPUTFOCUS}, Uint8{SDL_APPACTIVE}, Uint8{SDL_APPACTIVE | SDL_APPINPUTFOCUS}}) {
    const std::vector<int> seen = pausedByPass(
        [&](int wait) {
          if (wait == 3) pushActive(state, 0);
          if (wait == 6) pushActive(state, 1);
          if (wait == 9) tapKey(SDLK_p);
        },
        12);
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0})) << "state " << int{state};
  }
}

// A press of pause while paused would unpause; losing only the mouse is no absence.
TEST_F(FocusPause, APausedGameStaysPausedAndTheMouseLeavingDoesNotPause) {
  const std::vector<int> seen = pausedByPass(
      [&](int wait) {
        if (wait == 2) pushActive(SDL_APPMOUSEFOCUS, 0);
        if (wait == 4) tapKey(SDLK_p);
        if (wait == 6) pushActive(SDL_APPINPUTFOCUS, 0);
        if (wait == 8) tapKey(SDLK_p);
      },
      10);
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 0, 0}));
}

// A pause the game makes for the player belongs to play: once the level is over
// (the Avatar's explosion, the closing countdown) looking away pauses nothing, as
// nothing would take that pause back before the next attempt.
TEST_F(FocusPause, LookingAwayWhileTheLevelEndsPausesNothing) {
  for (const bool shotDown : {true, false}) {
    TestLevel level{game.app.backBuffer, game.app.font};
    if (shotDown) addActor(level.actors(), ActorKind::EnemyCraft, 200.0f, 150.0f)->body.health = 1000;
    std::vector<int> seen;
    const LoopRun run = playToTheEnd(level.context(), 3, [&](int wait) {
      if (shotDown && wait == 2) level.avatar().body.health = 0;
      if (wait == 4) pushActive(SDL_APPINPUTFOCUS, 0);
      if (wait > 0) seen.push_back(paused);
    });
    EXPECT_EQ(run.outcome, shotDown ? LevelOutcome::ShotDown : LevelOutcome::Completed);
    EXPECT_GT(seen.size(), 6u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 0) << (shotDown ? "shot down" : "completed");
  }
}

TEST(FocusPauseInMenus, TheMenusGetTheEventAsItIsAndNothingPauses) {
  SDL_Init(SDL_INIT_VIDEO);
  resetPlayFlags();
  pushActive(SDL_APPINPUTFOCUS, 0);
  const std::vector<SDL_Event> events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, SDL_ACTIVEEVENT);
  EXPECT_EQ(paused, 0);
  SDL_Quit();
}
