#include "gameplay/game_loop.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "enemies/world_update.h"
#include "gameplay/actor_drawing.h"
#include "gameplay/collisions.h"
#include "gameplay/hud.h"
#include "gameplay/play_observer.h"
#include "gameplay/random.h"
#include "gameplay/removal.h"
#include "gameplay/requests.h"
#include "gameplay/results.h"
#include "level/level_context.h"
#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"

namespace {

constexpr const char* levelMusic[] = {
    "music/gp2x/echohall.ogg",
    "music/gp2x/electro.ogg",
    "music/gp2x/vision.ogg",
    "music/gp2x/mirrorimage.ogg",
};
constexpr const char* otherMusic = "music/trump.ogg";

// Frame units of play left once the level is over, and the fades of play.
constexpr int32_t closingCountdown = 240;
constexpr float openingFadeLength = 120.0f;
constexpr float closingFadeLength = 240.0f;
constexpr int endingFadeLength = 60;

// Frame units that play goes on after the Avatar is shot down, so that its
// explosion (20 frames) is seen before the level fades out.
constexpr int32_t shotDownHold = 30;

// A slow pass is caught up in one step of at most this many frame units.
constexpr float longestStep = 10.0f;

struct LoopState {
  int32_t outcome;
  bool leaving;
  int32_t endCountdown;
  Uint32 lastTicks;
  bool shotDownSeen;
};

const char* musicFor(int32_t roll) {
  if (roll < 0 || roll >= static_cast<int32_t>(std::size(levelMusic))) return otherMusic;
  return levelMusic[roll];
}

// Music that cannot be loaded leaves the level silent, unreported.
void startMusic(LevelContext& context, int32_t roll) {
  context.music = Mix_LoadMUS(musicFor(roll));
  if (context.music != nullptr) Mix_PlayMusic(context.music, 1);
}

// A quit ends the level at once, but a death already seen stays a death.
void checkLeaving(const LevelContext& context, LoopState& state) {
  if (context.avatar->quitRequest != 0) {
    if (!state.shotDownSeen) state.outcome = LevelOutcome::Quit;
    state.leaving = true;
  }
  if (state.endCountdown <= 0 && context.levelOver != 0) state.leaving = true;
}

// The countdown falls by the unrounded time; the closing fade starts with it.
void countDown(LevelContext& context, LoopState& state, float dt) {
  if (context.levelOver == 0) return;
  if (state.endCountdown == closingCountdown) {
    context.fadingIn = 0;
    context.fadeDuration = closingFadeLength;
  }
  state.endCountdown = static_cast<int32_t>(static_cast<float>(state.endCountdown) - dt);
}

bool holdsEnemies(const ActorList& actors) {
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next)
    if (actor->body.kind == ActorKind::EnemyCraft || actor->body.kind == ActorKind::SmartBombWave) return true;
  return false;
}

// The pass that leaves keeps the outcome it leaves with, and a death once seen is
// final: the field clearing while the Avatar's explosion is shown is no completion.
void decideOutcome(LoopState& state, int32_t outcome) {
  if (!state.leaving && !state.shotDownSeen) state.outcome = outcome;
}

// A death counts only while something hostile is on the field; a clear field
// brings the next wave, or ends the level when none is left.
void checkField(LevelContext& context, LoopState& state) {
  if (holdsEnemies(*context.actors)) {
    if (context.avatar->body.health > 0) return;
    context.levelOver = 1;
    decideOutcome(state, LevelOutcome::ShotDown);
    if (!state.shotDownSeen) state.endCountdown = std::min(state.endCountdown, shotDownHold);
    state.shotDownSeen = true;
    return;
  }
  if (runNextWave(*context.script) != 0) return;
  decideOutcome(state, LevelOutcome::Completed);
  context.levelOver = 1;
}

// Collisions stop once the level is over; play goes on around them, and an
// Avatar destroyed at the end still explodes.
void updatePlay(LevelContext& context, int32_t step) {
  if (context.levelOver != 0) placeRequestedAvatarExplosion(*context.actors, *context.avatar);
  if (paused != 0) return;
  updateWorld(*context.actors, step, *context.avatar);
  removalPass(*context.actors);
  if (context.levelOver == 0) {
    actorCollisionPass(*context.actors);
    avatarCollisionPass(*context.actors, *context.avatar);
  }
  removalPass(*context.actors);
}

// A paused layer is drawn where it stands.
void showLayer(LevelContext& context, BackgroundLayer* layer, int32_t step) {
  if (layer == nullptr) return;
  if (paused == 0) scrollLayer(*layer, step);
  drawLayer(context.sheets[layer->sprite], layer->offset, layer->width, drawTarget);
}

// Far to near, then the overlay that lies over them all.
void showBackgrounds(LevelContext& context, int32_t step) {
  for (BackgroundLayer* layer : context.layers) showLayer(context, layer, step);
  showLayer(context, context.overlay, step);
}

// Actors cover the Avatar, and later actors cover earlier ones. A destroyed
// Avatar is gone: only its explosion is seen.
void drawActors(const LevelContext& context) {
  if (context.avatar->body.alive != 0) drawActor(context.avatar->body, context.sheets, drawTarget);
  drawActorList(*context.actors, context.sheets, drawTarget);
}

// Once a fade has run its length every later pass shows the frame at the alpha
// it ended on.
void applyFade(LevelContext& context, int32_t step) {
  context.fadeElapsed += static_cast<float>(step);
  int alpha = 0;
  if (context.fadeElapsed < context.fadeDuration) {
    const int level = static_cast<int>(context.fadeElapsed / context.fadeDuration * 255.0f);
    alpha = context.fadingIn != 0 ? level : 255 - level;
  } else {
    alpha = context.fadingIn != 0 ? 255 : 0;
    context.fadeElapsed = 0.0f;
    context.fadeDuration = 0.0f;
  }
  SDL_SetAlpha(drawTarget, SDL_SRCALPHA, static_cast<Uint8>(alpha));
}

// One updating pass. The elapsed time is a difference of tick counts before it
// becomes a float, so that it stays exact however long the console has been on.
void runPass(LevelContext& context, LoopState& state, Uint32 now) {
  const float dt = std::min(static_cast<float>(now - state.lastTicks) / static_cast<float>(frameUnitMs), longestStep);
  state.lastTicks = now;
  const auto step = static_cast<int32_t>(dt);
  notifyPlayObserver(context, PassMoment::Begun);
  countDown(context, state, dt);
  checkField(context, state);
  levelEnding = context.levelOver;
  clearToBlack(drawTarget);
  clearToBlack(screenSurface);
  updateAvatar(*context.avatar, step);
  updatePlay(context, step);
  showBackgrounds(context, step);
  drawActors(context);
  drawHeadUpDisplay(context);
  applyFade(context, step);
  notifyPlayObserver(context, PassMoment::Drawn);
  presentFrame(drawTarget);
  playRequestedSounds(context);
  notifyPlayObserver(context, PassMoment::Presented);
}

bool sameTable(const HighScoreTable& a, const HighScoreTable& b) {
  return std::memcmp(a.scores, b.scores, sizeof a.scores) == 0 && std::memcmp(a.names, b.names, sizeof a.names) == 0 &&
         std::memcmp(a.marks, b.marks, sizeof a.marks) == 0;
}

// A score that makes the table is announced with its own sound; a score of 0
// entering an empty table is no achievement.
void enterHighScore(LevelContext& context) {
  const HighScoreTable before = context.highScores;
  insertHighScore(context.highScores, context.avatar->score, context.playerName, context.playerMarks);
  if (context.avatar->score <= 0 || sameTable(before, context.highScores)) return;
  soundRequests.madeLeaderboard = 1;
  playRequestedSounds(context);
}

// After a completed level the closing fade has already run during play. Closing
// the game on the results screen abandons the attempt: no score is entered.
void closeLevel(LevelContext& context, int32_t outcome, int32_t startingHealth) {
  if (outcome != LevelOutcome::Completed) fadeScreen(drawTarget, FadeOut, endingFadeLength);
  resultsScreen(context, outcome, startingHealth);
  fadeScreen(drawTarget, FadeOut, endingFadeLength);
  if (!quitRequested()) enterHighScore(context);
  Mix_HaltMusic();
}

// Closing the game in play leaves at once: no results, no high-score entry.
int32_t abandonLevel() {
  Mix_HaltMusic();
  return LevelOutcome::Quit;
}

}  // namespace

// Passes come one whole frame unit apart; between them the processor is given
// back rather than spun on the tick counter.
int32_t runLevelLoop(LevelContext& context, int32_t startingHealth) {
  const int32_t musicRoll = random(static_cast<int32_t>(std::size(levelMusic)));
  context.avatar->body.health = startingHealth;
  startMusic(context, musicRoll);
  LoopState state{LevelOutcome::ShotDown, false, closingCountdown, currentTicks(), false};
  context.fadeDuration = openingFadeLength;
  context.fadingIn = 1;
  clearPlayRequests();
  for (;;) {
    if (quitRequested()) return abandonLevel();
    checkLeaving(context, state);
    const Uint32 now = currentTicks();
    if (now - state.lastTicks < frameUnitMs) {
      if (state.leaving) break;
      waitForFrameUnit(state.lastTicks);
      continue;
    }
    runPass(context, state, now);
    if (state.leaving) break;
  }
  closeLevel(context, state.outcome, startingHealth);
  return state.outcome;
}
