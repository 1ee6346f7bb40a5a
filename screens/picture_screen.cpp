/*
 * Shows one full-screen picture at a time: load, fade in, present, wait for an Advance press, fade
 * out, free. The title and the instructions share showPictureScreen and differ only in the record
 * they pass. A request to close skips the screen, or ends the wait without a fade-out, but a
 * picture once loaded is still freed.
 */
#include "screens/picture_screen.h"

#include <cstdio>

#include "platform/events.h"
#include "platform/ticks.h"
#include "present/image.h"
#include "present/screen.h"
#include "screens/menu_input.h"
#include "screens/menu_screen.h"

namespace {

struct PictureScreen {
  const char* picture;
  const char* enteringTrace;
  const char* leavingTrace;
};

constexpr PictureScreen title{"sprites/splash1.bmp", "Entering Title Screen", "Leaving Title Screen"};
constexpr PictureScreen instructions{"backgrounds/inst1.bmp", nullptr, nullptr};

void trace(const char* line) {
  // The instructions record holds null for both lines, and std::puts must not be given a null
  // pointer.
  if (line != nullptr) std::puts(line);
}

// A missing picture leaves the frame black; the player can still move on.
void showPicture(GameApp& app, SDL_Surface* picture) {
  SDL_Rect whole{0, 0, 320, 240};
  SDL_Rect origin{0, 0, 0, 0};
  if (picture != nullptr) {
    SDL_BlitSurface(picture, &whole, app.backBuffer, &origin);
  } else {
    clearToBlack(app.backBuffer);
  }
  presentFrame(app.backBuffer);
}

// Takes every pending event; true once B has been pressed among them.
bool takeEvents(const GameApp& app) {
  bool advanced = false;
  SDL_Event event;
  while (pollEvent(event)) {
    if (readMenuInput(event) != MenuInput::Advance) continue;
    playMenuSound(app.affirmSound);
    // Draining goes on after the press, so that leftover events do not reach the next screen.
    advanced = true;
  }
  return advanced;
}

// Returns false when the game is to close instead.
bool waitForAdvance(const GameApp& app) {
  Uint32 lastPass = currentTicks();
  for (;;) {
    const bool advanced = takeEvents(app);
    // Closing wins over a press taken in the same pass.
    if (quitRequested()) return false;
    if (advanced) return true;
    waitForNextPass(lastPass);
  }
}

void showPictureScreen(GameApp& app, const PictureScreen& screen) {
  if (quitRequested()) return;
  SDL_Surface* picture = loadImage(screen.picture);
  trace(screen.enteringTrace);
  fadeScreen(picture, FadeIn, menuFadeDuration);
  showPicture(app, picture);
  if (waitForAdvance(app)) {
    trace(screen.leavingTrace);
    fadeScreen(picture, FadeOut, menuFadeDuration);
  }
  // SDL_FreeSurface ignores null, so a picture that failed to load needs no test here.
  SDL_FreeSurface(picture);
}

}  // namespace

void titleScreen(GameApp& app) { showPictureScreen(app, title); }

void instructionsScreen(GameApp& app) { showPictureScreen(app, instructions); }
