/*
 * Runs the closing screen of an attempt as a loop that redraws, presents, reads input and waits
 * out the frame until a confirming press or a quit request. The outcome picks the text; for a
 * completed level the starting health also picks a grade, which supplies both the wording and the
 * bonus. The bonus goes onto the score before the loop starts, so redrawing cannot add it again.
 */
#include "gameplay/results.h"

#include <SDL/SDL.h>

#include <span>

#include "gameplay/game_loop.h"
#include "level/level_context.h"
#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"

namespace {

struct ResultLine {
  int y;
  const char* text;
};

constexpr ResultLine praise[] = {{80, "Excellent!"}, {100, "Well Played!."}, {120, "Magnificent!"}};

constexpr ResultLine advice[] = {
    {80, "Next time you play"},          {90, "this level you'll get"},        {100, "less health. "},
    {110, "The less health you start "}, {120, "with the higher the grade! "},
};

// What a completed level earns for the health it was started with.
struct Grade {
  const char* gradeText;
  int32_t bonus;
  const char* bonusText;
  // Null leaves the row at y 40 blank, as for grades D, E, F and U.
  const char* remark;
  std::span<const ResultLine> closing;
};

constexpr Grade grades[] = {
    {"Grade A Awarded.", 10000, "Difficulty Bonus - 10,000.", "You are a genius!.", praise},
    {"Grade B Awarded.", 7500, "Difficulty Bonus - 7,500.", "Outstanding!.", advice},
    {"Grade C Awarded.", 5000, "Difficulty Bonus - 5,000.", "Well Done!", advice},
    {"Grade D Awarded.", 0, "Difficulty Bonus - 0.", nullptr, advice},
    {"Grade E Awarded.", 0, "Difficulty Bonus - 0.", nullptr, advice},
    {"Grade F Awarded.", 0, "Difficulty Bonus - 0.", nullptr, advice},
};

constexpr Grade ungraded{"Grade U Awarded.", 0, "Difficulty Bonus - 0.", nullptr, advice};

constexpr ResultLine shotDownLines[] = {
    {0, "Oh no - you were shot down!"},
    {20, "You'll get more health next time"},
    {40, "you try this level."},
};

constexpr ResultLine quitLines[] = {
    {0, "You quit the level!"},
    {20, "Don't give up now! "},
    {40, "The graphics were about to get much"},
    {60, "better. No, really."},
};

const Grade& gradeFor(int32_t startingHealth) {
  // The table is indexed by health minus one: 1 gives grade A and 10,000 points, 6 gives grade F.
  // A value such as 0 or 7 has no row and gets grade U without a bonus.
  if (startingHealth < 1 || startingHealth > 6) return ungraded;
  return grades[startingHealth - 1];
}

void drawLine(const LevelContext& context, int y, const char* text) { drawText(context, text, 0, y, 255, 255, 255); }

void drawLines(const LevelContext& context, std::span<const ResultLine> lines) {
  for (const ResultLine& line : lines) drawLine(context, line.y, line.text);
}

void drawCompleted(const LevelContext& context, const Grade& grade) {
  drawLine(context, 0, "Well Done! You Completed the Level.");
  drawLine(context, 20, grade.bonusText);
  if (grade.remark != nullptr) drawLine(context, 40, grade.remark);
  drawLine(context, 60, grade.gradeText);
  drawLines(context, grade.closing);
}

void drawResults(const LevelContext& context, int32_t outcome, int32_t startingHealth) {
  clearToBlack(drawTarget);
  // Any outcome other than Completed or Quit shows the shot-down text.
  if (outcome == LevelOutcome::Completed)
    drawCompleted(context, gradeFor(startingHealth));
  else if (outcome == LevelOutcome::Quit)
    drawLines(context, quitLines);
  else
    drawLines(context, shotDownLines);
  drawLine(context, 140, "Press Space (PC) or B (GP2X).");
}

bool confirms(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) return event.key.keysym.sym == SDLK_SPACE;
  if (event.type == SDL_JOYBUTTONDOWN) return event.jbutton.button == 13;
  return false;
}

// Empties the queue, whether or not a confirming press is among the events.
bool takeEventsConfirming() {
  bool confirmed = false;
  SDL_Event event;
  // The loop does not stop at the first match, so later events of the same batch are not left
  // queued for the next screen.
  while (pollEvent(event))
    if (confirms(event)) confirmed = true;
  return confirmed;
}

}  // namespace

void resultsScreen(LevelContext& context, int32_t outcome, int32_t startingHealth) {
  if (outcome == LevelOutcome::Completed) context.avatar->score += gradeFor(startingHealth).bonus;
  bool firstPass = true;
  Uint32 lastPass = currentTicks();
  for (;;) {
    drawResults(context, outcome, startingHealth);
    // Fades in once, over the frame just drawn; later passes present at once.
    if (firstPass) fadeScreen(drawTarget, FadeIn, 60);
    firstPass = false;
    presentFrame(drawTarget);
    if (takeEventsConfirming() || quitRequested()) return;
    waitForFrameUnit(lastPass);
    // Taken after the wait, so the next frame is measured from the end of this one.
    lastPass = currentTicks();
  }
}
