/*
 * Runs the level menu as a loop that redraws the whole frame, presents it, drains pending events
 * into a LevelChoice and then decides whether to leave. handleInput only records the outcome in
 * that struct and plays its sound and fade; levelSelectScreen turns the record into the return
 * value. Rows count from 1, so the cursor value doubles as the level number that is returned.
 */
#include "screens/level_select_screen.h"

#include <cstdio>

#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "screens/menu_input.h"
#include "screens/menu_screen.h"

namespace {

constexpr int levelCount = 4;
constexpr const char* levelNames[levelCount] = {"Forest", "Sky", "City", "Mountain"};

struct LevelChoice {
  int cursor;
  bool chosen;
  bool back;
};

// Level 1 sits at y 40 and level 4 at y 70. The cursor mark uses the same formula, so it stays in
// line with its name and grade.
int rowOf(int level) { return 30 + 10 * level; }

void drawDonationNote(const GameApp& app) {
  drawMenuText(app, "enjoying the game?", 20, 90);
  drawMenuText(app, "please consider donating", 20, 110);
  drawMenuText(app, "at www.example.org/vorteel", 20, 130);
  drawMenuText(app, "Help Support original GP2X games!", 20, 150);
}

void drawLevelFrame(const GameApp& app, const LevelChoice& choice, bool withDonationNote) {
  clearToBlack(app.backBuffer);
  drawMenuText(app, "Please choose a level", 0, 0);
  drawMenuText(app, ">", 0, rowOf(choice.cursor));
  drawMenuText(app, "Level", 20, 20);
  drawMenuText(app, "Your Best Grade", 100, 20);
  for (int level = 1; level <= levelCount; ++level) drawMenuText(app, levelNames[level - 1], 20, rowOf(level));
  if (withDonationNote) drawDonationNote(app);
  for (int level = 1; level <= levelCount; ++level) {
    drawMenuText(app, gradeLetter(app.progress[bestCompletionEntry(level)]), 100, rowOf(level));
  }
}

void handleInput(const GameApp& app, LevelChoice& choice, MenuInput input) {
  switch (input) {
    case MenuInput::Up:
      cursorUp(app, choice.cursor, levelCount);
      break;
    case MenuInput::Down:
      cursorDown(app, choice.cursor, levelCount);
      break;
    case MenuInput::Advance:
      playMenuSound(app.affirmSound);
      fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
      choice.chosen = true;
      break;
    case MenuInput::Back:
      playMenuSound(app.affirmSound);
      fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
      choice.back = true;
      break;
    default: break;
  }
}

}  // namespace

const char* gradeLetter(int32_t lowestStart) {
  constexpr const char* letters[] = {"A", "B", "C", "D", "E", "F"};
  // The range test keeps 0, negatives and values above 6 from indexing outside the array; 3 reads
  // letters[2], which is "C".
  return lowestStart >= 1 && lowestStart <= 6 ? letters[lowestStart - 1] : "U";
}

int levelSelectScreen(GameApp& app) {
  if (quitRequested()) return 0;
  std::puts("If you can read this then your Serial Cable is working!");
  LevelChoice choice{1, false, false};
  // The fade-in runs on a frame without the donation note, which first appears when the loop draws
  // its own frame.
  drawLevelFrame(app, choice, false);
  fadeScreen(app.backBuffer, FadeIn, menuFadeDuration);
  Uint32 lastPass = currentTicks();
  for (;;) {
    drawLevelFrame(app, choice, true);
    presentFrame(app.backBuffer);
    SDL_Event event;
    while (!choice.back && pollEvent(event)) handleInput(app, choice, readMenuInput(event));
    // Back is tested before the choice, so if both were pressed in one pass the result is 0.
    if (choice.back || quitRequested()) return 0;
    if (choice.chosen) return choice.cursor;
    waitForNextPass(lastPass);
  }
}
