#include "support/started_game.h"

#include "platform/events.h"
#include "platform/runtime_lock.h"
#include "present/screen.h"

// A close request is noted for the rest of the process, as the game wants it; a
// case that pushed one must not end every game the cases after it start.
StartedGame::StartedGame() {
  forgetQuitRequest();
  dir.linkAssets();
  startUp(app);
}

StartedGame::~StartedGame() {
  SDL_FreeSurface(app.backBuffer);
  Mix_FreeChunk(app.toggleSound);
  Mix_FreeChunk(app.affirmSound);
  Mix_CloseAudio();
  if (app.font != nullptr) TTF_CloseFont(app.font);
  TTF_Quit();
  SDL_Quit();
  releaseRuntimeFolder();
  screenSurface = nullptr;
  drawTarget = nullptr;
}
