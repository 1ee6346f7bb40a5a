#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/game_loop.h"
#include "gameplay/master_volume.h"
#include "gameplay/play_observer.h"
#include "gameplay/random.h"
#include "gameplay/requests.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/level_play.h"

namespace {

constexpr Uint32 start = 1000;

// A seed after which the first roll of `random(n)` is `roll`.
unsigned int seedRolling(int32_t roll, int32_t n) {
  unsigned int seed = 1;
  for (;; ++seed) {
    seedRandom(seed);
    if (random(n) == roll) return seed;
  }
}

class GameLoop : public ::testing::Test {
 protected:
  BareGame game;
  FakeClockScope clock{start};
  TestLevel level{game.app.backBuffer, game.app.font};
  LevelContext& context = level.context();
  Avatar& avatar = level.avatar();
  ActorList& actors = level.actors();

  // A craft that stands far from the Avatar and keeps the level going.
  Enemy* standingCraft() {
    Enemy* craft = addActor(actors, ActorKind::EnemyCraft, 200.0f, 150.0f);
    craft->body.health = 1000;
    return craft;
  }

  LoopRun play(int32_t startingHealth, const std::function<void(int)>& duringPlay) {
    return playToTheEnd(context, startingHealth, duringPlay);
  }

  // Quits at the given wait.
  static std::function<void(int)> quitAt(int wait) {
    return [wait](int now) {
      if (now == wait) pushKey(SDLK_ESCAPE, true);
    };
  }
};

// Makes the pass it sees take 11 ms, leaving a mark on the frame it drew.
void slowPass(const LevelContext&, PassMoment moment) {
  if (moment != PassMoment::Presented) return;
  playObserver = nullptr;
  SDL_Rect spot{160, 200, 1, 1};
  SDL_FillRect(drawTarget, &spot, SDL_MapRGB(drawTarget->format, 255, 0, 255));
  fakeClock::advance(11);
}

}  // namespace

TEST_F(GameLoop, PassesComeOneFrameUnitApartAndAdvanceByWholeElapsedUnits) {
  standingCraft();
  Enemy* drifter = addActor(actors, ActorKind::PickUp, 300.0f, 200.0f, 20, 20, 62, 4.71225f, 1.0f);
  struct Seen {
    Uint32 time;
    int32_t fireTimer;
    float drifterX;
    bool marked;
  };
  std::vector<Seen> seen;
  const Uint32 marker = SDL_MapRGB(drawTarget->format, 255, 0, 255);
  const auto look = [&] {
    SDL_LockSurface(drawTarget);
    const bool marked = static_cast<Uint16*>(drawTarget->pixels)[160 + 200 * drawTarget->pitch / 2] == marker;
    SDL_UnlockSurface(drawTarget);
    seen.push_back({fakeClock::now(), avatar.fireTimer, drifter->body.x, marked});
  };
  const LoopRun run = play(3, [&](int wait) {
    look();
    if (wait == 2) {
      // The pass at 36 ms ends 11 ms later; the wait that follows it also looks
      // at play once the unit is reached, before that unit's pass.
      playObserver = slowPass;
      fakeClock::at(start + 48, look);
    }
    if (wait == 4) fakeClock::stallNextWait(30);
    if (wait == 5) fakeClock::stallNextWait(500);
    if (wait == 6) pushKey(SDLK_ESCAPE, true);
  });
  EXPECT_EQ(run.outcome, LevelOutcome::Quit);
  ASSERT_EQ(seen.size(), 8u);
  for (int wait = 0; wait <= 2; ++wait) {
    EXPECT_EQ(seen[wait].time, start + 12 * wait) << "no busy pass between frame units";
    EXPECT_EQ(seen[wait].fireTimer, wait);
  }
  for (int look = 3; look <= 4; ++look) {
    EXPECT_EQ(seen[look].time, start + 44 + look) << "the wait after the slow pass sleeps to the unit";
    EXPECT_EQ(seen[look].fireTimer, 3) << "11 ms after the last update nothing happens";
    EXPECT_TRUE(seen[look].marked) << "and nothing is drawn";
  }
  EXPECT_EQ(seen[5].time, start + 48) << "the next pass still measures from the same update";
  EXPECT_EQ(seen[5].fireTimer, 4);
  EXPECT_FALSE(seen[5].marked);
  EXPECT_EQ(seen[6].time, start + 78);
  EXPECT_EQ(seen[6].fireTimer, 6) << "30 ms advance by two frame units";
  EXPECT_FLOAT_EQ(seen[6].drifterX, seen[5].drifterX - 2.0f);
  EXPECT_EQ(seen[7].fireTimer, 16) << "a stall advances by ten frame units, no more";
  EXPECT_FLOAT_EQ(seen[7].drifterX, seen[6].drifterX - 10.0f);
}

TEST_F(GameLoop, TheClosingCountdownFallsByTheUnroundedTime) {
  struct Row {
    Uint32 stall;
    Uint32 playAfterCompletion;
  };
  // 240 frame units of 12 ms; 30 ms take 2.5 off (to 237); a long stall takes 10.
  const Row rows[] = {{0, 240 * 12}, {30, 30 + 237 * 12}, {500, 500 + 230 * 12}};
  for (const Row& row : rows) {
    TestLevel completed{game.app.backBuffer, game.app.font};
    const Uint32 began = fakeClock::now();
    const LoopRun run = playToTheEnd(completed.context(), 4, [&](int wait) {
      if (wait == 1 && row.stall != 0) fakeClock::stallNextWait(row.stall);
    });
    EXPECT_EQ(run.outcome, LevelOutcome::Completed);
    // The empty script is found done on the first pass, one frame unit in.
    EXPECT_EQ(run.endedAt - began, 12 + row.playAfterCompletion) << "stall " << row.stall;
  }
}

TEST_F(GameLoop, AQuitEndsTheLevelAtTheEndOfThePassThatSawIt) {
  standingCraft();
  const LoopRun run = play(3, quitAt(5));
  EXPECT_EQ(run.outcome, LevelOutcome::Quit);
  EXPECT_EQ(run.endedAt, start + 6 * 12);
  EXPECT_EQ(run.output.substr(0, 35), "Fading Out12Fading In12Fading Out12");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(GameLoop, AQuitDuringTheClosingCountdownIsAQuitWithoutBonus) {
  const LoopRun run = play(1, quitAt(100));
  EXPECT_EQ(run.outcome, LevelOutcome::Quit);
  EXPECT_EQ(context.levelOver, 1);
  EXPECT_EQ(run.endedAt, start + 101 * 12);
  EXPECT_EQ(avatar.score, 0);
  EXPECT_EQ(run.output.substr(run.output.find("Fading"), 12), "Fading Out12") << "the fade after a quit";
}

TEST_F(GameLoop, AQuitOnAMachineTooSlowForOneFrameUnitPerPassStaysAQuit) {
  // Every reading of this clock comes 13 ms after the one before, so every pass
  // updates, also the pass after the quit, which finds the script done. The
  // results are confirmed well after play, at the tenth reading.
  static Uint32 slowNow = 0;
  static int readings = 0;
  slowNow = start;
  readings = 0;
  setTickSource(TickSource{[] {
                             if (++readings == 10) pushKey(SDLK_SPACE, true);
                             return slowNow += 13;
                           },
                           [](Uint32) {}});
  pushKey(SDLK_ESCAPE, true);
  EXPECT_EQ(resultPrintedBy([&] { return runLevelLoop(context, 1); }).result, LevelOutcome::Quit);
  EXPECT_EQ(avatar.score, 0);
}

// The death is seen on the pass after the fatal hit; play then goes on for 30
// frame units, without collisions, so that the Avatar's explosion is seen
// before the level fades out.
TEST_F(GameLoop, ADeathIsSeenOnTheNextPassAndTheAvatarExplodesBeforeTheEnd) {
  Enemy* rammer = addActor(actors, ActorKind::EnemyCraft, 20.0f, 30.0f);
  rammer->body.health = 100;
  int32_t healthAfterFirstPass = -1;
  int passesWithExplosion = 0;
  int lastExplosionFrame = -1;
  const LoopRun run = play(1, [&](int wait) {
    if (wait == 1) healthAfterFirstPass = avatar.body.health;
    for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) {
      if (actor->body.kind != ActorKind::Explosion) continue;
      EXPECT_EQ(actor->body.x, avatar.body.x);
      EXPECT_EQ(actor->body.frameCount, 240);
      ++passesWithExplosion;
      lastExplosionFrame = actor->body.frame;
    }
  });
  EXPECT_EQ(healthAfterFirstPass, 0);
  EXPECT_EQ(run.outcome, LevelOutcome::ShotDown);
  EXPECT_EQ(run.endedAt, start + (2 + 30) * 12);
  EXPECT_EQ(passesWithExplosion, 30);
  EXPECT_GE(lastExplosionFrame, 20) << "every picture of the explosion was shown";
  EXPECT_EQ(rammer->body.health, 100 - 1) << "no collisions once the level is over";
  EXPECT_EQ(context.fadeDuration, 120.0f) << "no closing fade inside the loop";
  EXPECT_EQ(run.output.substr(run.output.find("Fading"), 12), "Fading Out12");
}

TEST_F(GameLoop, AShotDownAvatarFiresAndBombsNoMore) {
  addActor(actors, ActorKind::EnemyCraft, 20.0f, 30.0f)->body.health = 100;
  int shotsAfterDeath = 0;
  int bombWavesAfterDeath = 0;
  const LoopRun run = play(1, [&](int wait) {
    if (wait == 1) pushKey(SDLK_d, true);
    if (wait == 2) pushKey(SDLK_q, true);
    for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) {
      if (wait >= 1 && actor->body.kind == ActorKind::PlayerShot) ++shotsAfterDeath;
      if (actor->body.kind == ActorKind::SmartBombWave) ++bombWavesAfterDeath;
    }
  });
  EXPECT_EQ(run.outcome, LevelOutcome::ShotDown);
  EXPECT_EQ(avatar.body.alive, 0);
  EXPECT_EQ(shotsAfterDeath, 0);
  EXPECT_EQ(bombWavesAfterDeath, 0);
  EXPECT_EQ(avatar.bombs, 3);
}

// Once the death is seen nothing replaces it while the explosion is shown: not
// the last craft leaving the field, not a quit.
TEST_F(GameLoop, ADeathOnceSeenStaysADeath) {
  struct Row {
    const char* what;
    float rammerSpeed;
    int quitAtWait;
  };
  const Row rows[] = {
      {"the last craft leaves the field", 3.0f, -1},
      {"the player quits", 0.0f, 10},
  };
  for (const Row& row : rows) {
    TestLevel rammed{game.app.backBuffer, game.app.font};
    addActor(rammed.actors(), ActorKind::EnemyCraft, 20.0f, 30.0f, 45, 20, 3, 4.71225f, row.rammerSpeed)->body.health =
        100;
    bool fieldCleared = false;
    int lastWait = 0;
    const LoopRun run = playToTheEnd(rammed.context(), 1, [&](int wait) {
      lastWait = wait;
      if (wait == row.quitAtWait) pushKey(SDLK_ESCAPE, true);
      bool craftLeft = false;
      for (const Enemy* actor = rammed.actors().first; actor != nullptr; actor = actor->next)
        craftLeft = craftLeft || actor->body.kind == ActorKind::EnemyCraft;
      fieldCleared = fieldCleared || !craftLeft;
    });
    EXPECT_EQ(rammed.avatar().body.alive, 0) << row.what;
    EXPECT_EQ(run.outcome, LevelOutcome::ShotDown) << row.what;
    EXPECT_EQ(rammed.avatar().score, 0) << row.what;
    if (row.rammerSpeed > 0.0f) {
      EXPECT_TRUE(fieldCleared) << "the craft left before play ended";
    }
    if (row.quitAtWait >= 0) {
      EXPECT_LE(lastWait, row.quitAtWait + 1) << "the quit ends play on the pass that reads it";
    }
  }
}

// What was earned in the last pass of one attempt is not paid into the next.
TEST_F(GameLoop, PointsAndRewardsLeftFromTheLastAttemptAreNotCarriedIntoTheNext) {
  standingCraft();
  pendingPoints = 500;
  healthPickupRequest = 1;
  bombPickupRequest = 1;
  firePowerPickupRequest = 1;
  const LoopRun run = play(3, quitAt(5));
  EXPECT_EQ(run.outcome, LevelOutcome::Quit);
  EXPECT_EQ(avatar.score, 0);
  EXPECT_EQ(avatar.body.health, 3);
  EXPECT_EQ(avatar.bombs, 3);
  EXPECT_EQ(avatar.firePower, 1);
}

TEST_F(GameLoop, ADeathWithTheLastCraftOfTheLastWaveCompletesTheLevel) {
  for (int wavesLeft : {0, 1}) {
    TestLevel rammed{game.app.backBuffer, game.app.font};
    addActor(rammed.actors(), ActorKind::EnemyCraft, 20.0f, 30.0f);
    if (wavesLeft == 1) addCraftWave(*rammed.context().script, 250.0f, 150.0f);
    const LoopRun run = playToTheEnd(rammed.context(), 1, [](int) {});
    EXPECT_EQ(rammed.avatar().body.alive, 0) << wavesLeft;
    EXPECT_EQ(run.outcome, wavesLeft == 0 ? LevelOutcome::Completed : LevelOutcome::ShotDown) << wavesLeft;
  }
}

// Only enemy craft and a smart-bomb wave hold the next wave back; it comes in the
// first pass after the last of them has left the field.
TEST_F(GameLoop, OnlyCraftAndASmartBombWaveHoldTheNextWaveBack) {
  struct Row {
    const char* what;
    int32_t kind;
    bool holds;
  };
  const Row rows[] = {
      {"smart-bomb wave", ActorKind::SmartBombWave, true},
      {"enemy craft", ActorKind::EnemyCraft, true},
      {"enemy shot", ActorKind::EnemyShot, false},
      {"player shot", ActorKind::PlayerShot, false},
      {"pick-up", ActorKind::PickUp, false},
      {"explosion", ActorKind::Explosion, false},
  };
  constexpr int32_t lingeringSprite = 43;
  constexpr int32_t waveSprite = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestLevel attempt{game.app.backBuffer, game.app.font};
    // Drifts right, away from everything else, and leaves some passes into play
    // by its own rule: past the removal bound, past a player shot's edge, or at
    // the end of an explosion.
    addActor(attempt.actors(), row.kind, 300.0f, 60.0f, 10, 10, lingeringSprite, 1.57075f, 2.0f)->body.frameCount = 20;
    addCraftWave(*attempt.context().script, 250.0f, 150.0f);
    const auto onField = [&](int32_t sprite) {
      for (const Enemy* actor = attempt.actors().first; actor != nullptr; actor = actor->next)
        if (actor->body.sprite == sprite) return true;
      return false;
    };
    int goneAt = -1;
    int waveAt = -1;
    playToTheEnd(attempt.context(), 3, [&](int passes) {
      if (goneAt < 0 && !onField(lingeringSprite)) goneAt = passes;
      if (waveAt < 0 && onField(waveSprite)) waveAt = passes;
      if (passes == 60) pushKey(SDLK_ESCAPE, true);
    });
    EXPECT_GT(goneAt, 2);
    EXPECT_EQ(waveAt, row.holds ? goneAt + 1 : 1) << "left the field after " << goneAt << " passes";
  }
}

TEST_F(GameLoop, APauseStopsTheWorldButNotTheAvatarsClockTheFadeOrTheControls) {
  standingCraft();
  Enemy* drifter = addActor(actors, ActorKind::PickUp, 300.0f, 200.0f, 20, 20, 62, 4.71225f, 1.0f);
  context.layers[0] = new BackgroundLayer{41, 1.0f, 640, 0.0f};
  struct Seen {
    float drifterX, layerOffset;
    int32_t frame, bombs, alpha;
  };
  std::vector<Seen> seen;
  const LoopRun run = play(3, [&](int wait) {
    if (wait >= 2) {
      seen.push_back(
          {drifter->body.x, context.layers[0]->offset, avatar.body.frame, avatar.bombs, drawTarget->format->alpha});
    }
    if (wait == 3) tapKey(SDLK_p);
    if (wait == 5) tapKey(SDLK_q);
    if (wait == 6) tapKey(SDLK_l);
    if (wait == 8) tapKey(SDLK_ESCAPE);
  });
  EXPECT_EQ(run.outcome, LevelOutcome::Quit) << "a quit works while paused";
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_LT(seen[1].drifterX, seen[0].drifterX);
  EXPECT_GT(seen[1].layerOffset, seen[0].layerOffset);
  // The pass that reads the pause is already paused.
  for (size_t pass = 2; pass < seen.size(); ++pass) {
    EXPECT_EQ(seen[pass].drifterX, seen[1].drifterX);
    EXPECT_EQ(seen[pass].layerOffset, seen[1].layerOffset);
    EXPECT_NE(seen[pass].frame, seen[pass - 1].frame);
    EXPECT_GT(seen[pass].alpha, seen[pass - 1].alpha);
  }
  EXPECT_EQ(seen.back().bombs, 3) << "no bomb is spent while paused";
  EXPECT_EQ(masterVolume, 70);
  EXPECT_EQ(paused, 1) << "nothing clears the pause when the level ends";
}

TEST_F(GameLoop, TheLevelFadesInOverItsFirst120FrameUnits) {
  standingCraft();
  std::vector<int> alphas;
  play(3, [&](int wait) {
    alphas.push_back(drawTarget->format->alpha);
    if (wait == 130) pushKey(SDLK_ESCAPE, true);
  });
  ASSERT_GT(alphas.size(), 130u);
  EXPECT_EQ(std::vector<int>(alphas.begin() + 1, alphas.begin() + 6), (std::vector<int>{2, 4, 6, 8, 10}));
  EXPECT_EQ(alphas[60], 127);
  EXPECT_EQ(alphas[119], 252);
  EXPECT_EQ(alphas[120], 255);
  EXPECT_EQ(alphas[130], 255);
}

TEST_F(GameLoop, TheHeadUpDisplayShowsHealthBombsAndScore) {
  standingCraft();
  avatar.score = 1234;
  Frame shown;
  play(4, [&](int wait) {
    if (wait == 3) shown = snapshot(drawTarget);
    if (wait == 3) pushKey(SDLK_ESCAPE, true);
  });
  const Frame expected = textsAlone(game.app, {{"4", 22, 2}, {"3", 72, 2}, {"1234", 202, 2}});
  EXPECT_TRUE(sameArea(shown, expected, SDL_Rect{0, 0, 320, 240}))
      << "without pictures the frame holds the display's numbers alone";
}

TEST_F(GameLoop, TheMusicIsChosenByTheFirstRoll) {
  const char* music[] = {"music/gp2x/echohall.ogg", "music/gp2x/electro.ogg", "music/gp2x/vision.ogg",
                         "music/gp2x/mirrorimage.ogg"};
  for (int roll = 0; roll < 4; ++roll) {
    TestLevel attempt{game.app.backBuffer, game.app.font};
    seedRandom(seedRolling(roll, 4));
    std::string tried;
    playToTheEnd(attempt.context(), 3, [&](int wait) {
      if (wait != 0) return;
      // The game has no music here; the mixer names the file it could not open.
      tried = Mix_GetError();
      pushKey(SDLK_ESCAPE, true);
    });
    EXPECT_NE(tried.find(music[roll]), std::string::npos) << tried;
    EXPECT_EQ(attempt.context().music, nullptr);
  }
}

// A completion with starting health 3 earns 5000 points, with 4 none.
TEST_F(GameLoop, AScoreAboveZeroThatMakesTheTableIsAnnouncedWithItsSound) {
  struct Case {
    int32_t best;
    int32_t startingHealth;
    bool announced;
  };
  for (const Case& attempt : {Case{0, 3, true}, Case{100000, 3, false}, Case{0, 4, false}}) {
    TestLevel level{game.app.backBuffer, game.app.font};
    for (int32_t& score : level.context().highScores.scores) score = attempt.best;
    const LoopRun run = playToTheEnd(level.context(), attempt.startingHealth, [](int) {});
    const std::string afterLastFade = run.output.substr(run.output.rfind("Fading Out12") + 12);
    // Without its sound file the request can only be reported as unplayable.
    EXPECT_EQ(afterLastFade.find("Unable to play WAV file: ") == 0, attempt.announced) << afterLastFade;
    EXPECT_EQ(level.context().highScores.scores[0], std::max(attempt.best, level.avatar().score));
  }
}

TEST_F(GameLoop, TheTimeBaseHoldsAfterHoursOfPlayAndAcrossTheTickCounterWrapping) {
  // 37 hours in, a float can no longer tell milliseconds apart; at 49.7 days the
  // tick counter wraps to 0.
  for (Uint32 begin : {Uint32{1} << 27, Uint32{0xFFFFFFFF} - 40}) {
    fakeClock::install(begin);
    TestLevel attempt{game.app.backBuffer, game.app.font};
    addActor(attempt.actors(), ActorKind::EnemyCraft, 200.0f, 150.0f)->body.health = 1000;
    std::vector<int32_t> timers;
    const LoopRun run = playToTheEnd(attempt.context(), 3, [&](int wait) {
      timers.push_back(attempt.avatar().fireTimer);
      if (wait == 6) pushKey(SDLK_ESCAPE, true);
    });
    EXPECT_EQ(run.outcome, LevelOutcome::Quit);
    EXPECT_EQ(timers, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6})) << "from " << begin;
  }
}
