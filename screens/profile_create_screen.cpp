/*
 * Creates a profile in two steps: chooseSlot runs the slot menu, then enterName edits the player's
 * name letter by letter, and profileCreateScreen saves the result. Each step has its own loop of
 * draw, present, take events, then leave or wait, with its state in a SlotChoice or a NameEntry.
 * The slot in app changes only after both steps succeed, while name edits go straight into app and
 * stay there even if the game is closed halfway.
 */
#include "screens/profile_create_screen.h"

#include "persist/profile.h"
#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "screens/menu_input.h"
#include "screens/menu_screen.h"

namespace {

constexpr int slotCount = 5;
constexpr int nameLength = 30;
constexpr int lowestLetter = 32;    // space
constexpr int highestLetter = 126;  // '~'

struct SlotChoice {
  int cursor;
  // The slot the player pressed B on, 0 while none; it holds even if the cursor
  // moves on later in the same pass.
  int chosenSlot;
  bool back;
};

// position is an index from 0 to nameLength - 1. letter is the code the next Up or Down starts
// from; moving Left or Right reloads it from the name.
struct NameEntry {
  int position;
  int letter;
  bool done;
};

void drawSlotFrame(const GameApp& app, const SlotChoice& choice) {
  clearToBlack(app.backBuffer);
  drawMenuText(app, "Choose a slot for your profile. ", 0, 0);
  drawMenuText(app, "Use up/down to select a slot.", 0, 20);
  drawMenuText(app, "B to advance, X to go back.", 0, 40);
  drawMenuText(app, "WARNING! Existing data will be overwritten", 0, 200);
  drawMenuText(app, "automatically!", 0, 220);
  // Slots count from 1, so slot 1 lies at y 80 and slot 5 at y 160, clear of the warning at 200.
  drawMenuText(app, ">", 0, 60 + 20 * choice.cursor);
  const char* labels[] = {"Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5"};
  for (int slot = 1; slot <= slotCount; ++slot) drawMenuText(app, labels[slot - 1], 20, 60 + 20 * slot);
}

void drawNameFrame(const GameApp& app, const NameEntry& entry) {
  clearToBlack(app.backBuffer);
  drawMenuText(app, "Enter Your Name", 0, 0);
  drawMenuText(app, "Use up/down to select letter.", 0, 20);
  drawMenuText(app, "Right to advance, Left to go back.", 0, 40);
  drawMenuText(app, "When you're done, press B to exit.", 0, 60);
  for (int i = 0; i < nameLength; ++i) {
    // Each character becomes a string of its own, which lets the selected one have its own colour
    // and puts the letters 10 pixels apart: the last, index 29, starts at x 290.
    const char letter[] = {app.playerName[i], '\0'};
    // White without blue is yellow, the colour of the marker drawn under the same letter.
    const int blue = i == entry.position ? 0 : 255;
    drawText(app, app.backBuffer, letter, 10 * i, 80, 255, 255, blue);
  }
  drawText(app, app.backBuffer, "*", 10 * entry.position, 100, 255, 255, 0);
}

void handleSlotInput(const GameApp& app, SlotChoice& choice, MenuInput input) {
  switch (input) {
    case MenuInput::Up:
      cursorUp(app, choice.cursor, slotCount);
      break;
    case MenuInput::Down:
      cursorDown(app, choice.cursor, slotCount);
      break;
    case MenuInput::Advance:
      playMenuSound(app.affirmSound);
      choice.chosenSlot = choice.cursor;
      break;
    case MenuInput::Back:
      playMenuSound(app.affirmSound);
      choice.back = true;
      break;
    default: break;
  }
}

// Returns the chosen slot, or 0 when the player went back (the frame has faded
// out) or asked to close the game (it has not).
int chooseSlot(const GameApp& app) {
  SlotChoice choice{1, 0, false};
  drawSlotFrame(app, choice);
  fadeScreen(app.backBuffer, FadeIn, menuFadeDuration);
  Uint32 lastPass = currentTicks();
  for (;;) {
    drawSlotFrame(app, choice);
    presentFrame(app.backBuffer);
    SDL_Event event;
    while (!choice.back && pollEvent(event)) handleSlotInput(app, choice, readMenuInput(event));
    // Tested before the choice, so a slot picked in the same pass as a request to close is
    // dropped.
    if (quitRequested()) return 0;
    if (choice.back || choice.chosenSlot != 0) {
      fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
      // Back wins when B and X were both pressed in one pass.
      return choice.back ? 0 : choice.chosenSlot;
    }
    waitForNextPass(lastPass);
  }
}

// The letter under the cursor, read as a code 0 to 255 so that whatever a name
// holds, stepping through letters never stores a zero byte.
int letterAt(const GameApp& app, int position) { return static_cast<unsigned char>(app.playerName[position]); }

void storeLetter(GameApp& app, const NameEntry& entry) {
  app.playerName[entry.position] = static_cast<char>(entry.letter);
}

void handleNameInput(GameApp& app, NameEntry& entry, MenuInput input) {
  switch (input) {
    case MenuInput::Up:
      // Up moves to lower codes, from 'B' to 'A', and stops at the space instead of wrapping round
      // to '~'.
      if (entry.letter > lowestLetter) --entry.letter;
      storeLetter(app, entry);
      playMenuSound(app.toggleSound);
      break;
    case MenuInput::Down:
      if (entry.letter < highestLetter) ++entry.letter;
      storeLetter(app, entry);
      playMenuSound(app.toggleSound);
      break;
    case MenuInput::Right:
      if (entry.position < nameLength - 1) ++entry.position;
      // Reloading makes the next Up or Down start from the letter already stored here; otherwise
      // it would carry over the one from the position just left.
      entry.letter = letterAt(app, entry.position);
      playMenuSound(app.toggleSound);
      break;
    case MenuInput::Left:
      if (entry.position > 0) --entry.position;
      entry.letter = letterAt(app, entry.position);
      playMenuSound(app.toggleSound);
      break;
    case MenuInput::Advance:
      playMenuSound(app.affirmSound);
      entry.done = true;
      break;
    default: break;
  }
}

// Edits `GameApp.playerName` in place until the player presses B; there is no
// way back from here, only closing the game (false).
bool enterName(GameApp& app) {
  NameEntry entry{0, 'A', false};
  drawNameFrame(app, entry);
  fadeScreen(app.backBuffer, FadeIn, menuFadeDuration);
  Uint32 lastPass = currentTicks();
  for (;;) {
    drawNameFrame(app, entry);
    presentFrame(app.backBuffer);
    SDL_Event event;
    while (pollEvent(event)) handleNameInput(app, entry, readMenuInput(event));
    // A request to close wins over B pressed in the same pass, so the name is not saved.
    if (quitRequested()) return false;
    if (entry.done) return true;
    waitForNextPass(lastPass);
  }
}

}  // namespace

int profileCreateScreen(GameApp& app) {
  const int slot = chooseSlot(app);
  // The order matters: name entry opens only once a slot has been chosen.
  if (slot == 0 || !enterName(app)) return 0;
  // saveProfile is given nothing but app, so the slot has to be in place before the call.
  app.profileSlot = slot;
  saveProfile(app);
  fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
  return 1;
}
