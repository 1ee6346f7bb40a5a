/*
 * Paces the menu loops, draws their text and moves their cursors.
 */
#include "screens/menu_screen.h"

#include "platform/ticks.h"

void waitForNextPass(Uint32& lastPass) {
  waitForFrameUnit(lastPass);
  // Taken after the wait, so a pass that ran long does not shorten the ones after it.
  lastPass = currentTicks();
}

void drawMenuText(const GameApp& app, const char* text, int x, int y) {
  drawText(app, app.backBuffer, text, x, y, 255, 255, 255);
}

void cursorUp(const GameApp& app, int& cursor, int lastRow) {
  cursor = cursor == 1 ? lastRow : cursor - 1;
  playMenuSound(app.toggleSound);
}

void cursorDown(const GameApp& app, int& cursor, int lastRow) {
  cursor = cursor == lastRow ? 1 : cursor + 1;
  playMenuSound(app.toggleSound);
}
