/*
 * Tells the desktop's fullscreen keys from others, switches the window and reads the starting
 * choice from the environment.
 */
#include "platform/fullscreen.h"

#include <cstdlib>
#include <cstring>

bool isFullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_keysym& key = event.key.keysym;
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

void toggleFullscreen() {
  SDL_Surface* screen = SDL_GetVideoSurface();
  // SDL has no surface until a video mode is set; a call before then does nothing.
  if (screen != nullptr) SDL_WM_ToggleFullScreen(screen);
}

bool fullscreenAtStart() {
  const char* wanted = std::getenv("VORTEEL_FULLSCREEN");
  return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}
