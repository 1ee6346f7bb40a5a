#include "screens/menu_screen.h"

#include "present/ticks.h"

void waitForNextPass(Uint32& lastPass) {
  waitForFrameUnit(lastPass);
  lastPass = currentTicks();
}

void drawMenuText(const GameApp& app, const char* text, int x, int y) {
  drawText(app, app.backBuffer, text, x, y, 255, 255, 255);
}
