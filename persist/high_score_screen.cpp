/*
 * Shows a level's high-score table until the player leaves it. The table is drawn once, faded in
 * and presented, and then input is polled. The kind of leaving decides what follows: a close
 * request returns without a fade, while the others fade out and one of them also drains the event
 * queue.
 */
#include <SDL/SDL.h>

#include "level/level_context.h"
#include "persist/high_scores.h"
#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"

namespace {

enum class Leave { No, Now, OnceQueueIsEmpty, CloseGame };

Leave leaveFor(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_SPACE:
      case SDLK_q:
        return Leave::Now;
      case SDLK_h:
        return Leave::OnceQueueIsEmpty;
      default:
        return Leave::No;
    }
  }
  if (event.type == SDL_JOYBUTTONDOWN) {
    switch (event.jbutton.button) {
      case 13:
      case 15:
        return Leave::Now;
      case 14:
        return Leave::OnceQueueIsEmpty;
      default:
        return Leave::No;
    }
  }
  return Leave::No;
}

void drawTable(const LevelContext& context) {
  clearToBlack(drawTarget);
  drawText(context, "High Scores For This Level", 0, 0, 255, 255, 255);
  drawText(context, "Press B Button.", 0, 220, 255, 255, 255);
  for (int row = 0; row < 10; ++row) {
    // Row 0 lies at 20 and row 9 at 200, just above the prompt at 220.
    const int y = 20 + 20 * row;
    drawNumber(context, context.highScores.scores[row], 0, y, 255, 255, 255);
    drawText(context, context.highScores.names[row], 160, y, 255, 255, 255);
  }
}

// The table has faded out already; what is still queued is taken unanswered.
void takeRemainingEvents() {
  SDL_Event event;
  while (pollEvent(event)) {
  }
}

// Takes events until one that leaves the screen arrives.
Leave awaitLeavingInput() {
  Uint32 lastPoll = currentTicks();
  for (;;) {
    SDL_Event event;
    while (pollEvent(event)) {
      const Leave leave = leaveFor(event);
      // Later events stay queued here; for OnceQueueIsEmpty they are drained after the fade-out.
      if (leave != Leave::No) return leave;
    }
    // Asked only once the queue is empty, so a leaving key already queued wins over a close
    // request.
    if (quitRequested()) return Leave::CloseGame;
    waitForFrameUnit(lastPoll);
    lastPoll = currentTicks();
  }
}

}  // namespace

void highScoreScreen(LevelContext& context) {
  if (quitRequested()) return;
  drawTable(context);
  fadeScreen(drawTarget, FadeIn, 60);
  presentFrame(drawTarget);
  const Leave leave = awaitLeavingInput();
  if (leave == Leave::CloseGame) return;
  fadeScreen(drawTarget, FadeOut, 60);
  if (leave == Leave::OnceQueueIsEmpty) takeRemainingEvents();
}
