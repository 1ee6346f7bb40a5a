#include "present/screen.h"

#include <algorithm>
#include <cstdio>

#include "present/ticks.h"

SDL_Surface* screenSurface = nullptr;
SDL_Rect presentSourceRect{0, 0, 320, 240};
SDL_Rect presentDestRect{0, 0, 320, 240};
SDL_Surface* drawTarget = nullptr;

void clearToBlack(SDL_Surface* surface) {
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

// A surface at full per-surface alpha looks the same copied as blended, and a copy
// costs a fraction of the per-pixel blend the media library would run for it; the
// surface keeps its alpha state.
void presentFrame(SDL_Surface* surface) {
  const bool fullyShown = surface != nullptr && (surface->flags & SDL_SRCALPHA) != 0 &&
                          surface->format->Amask == 0 && surface->format->alpha == SDL_ALPHA_OPAQUE;
  if (fullyShown) SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
  SDL_BlitSurface(surface, &presentSourceRect, screenSurface, &presentDestRect);
  if (fullyShown) SDL_SetAlpha(surface, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
  SDL_Flip(screenSurface);
}

namespace {

// Alpha for a fade that has run `elapsed` of `duration` frame units.
Uint8 fadeAlpha(FadeDirection direction, int elapsed, int duration) {
  const float shown = static_cast<float>(std::min(elapsed, duration)) / static_cast<float>(duration);
  const int level = static_cast<int>(shown * 255.0f);
  return static_cast<Uint8>(direction == FadeIn ? level : 255 - level);
}

void drawFadeFrame(SDL_Surface* surface, Uint8 alpha) {
  if (surface != nullptr) SDL_SetAlpha(surface, SDL_SRCALPHA, alpha);
  clearToBlack(screenSurface);
  presentFrame(surface);
}

}  // namespace

void fadeScreen(SDL_Surface* surface, FadeDirection direction, int duration) {
  std::fputs(direction == FadeOut ? "Fading Out" : "Fading In", stdout);
  std::fputc('1', stdout);
  Uint32 last = currentTicks();
  std::fputc('2', stdout);
  std::fflush(stdout);
  int elapsed = 0;
  while (elapsed < duration) {
    const Uint32 now = currentTicks();
    const Uint32 diff = now - last;
    if (diff < frameUnitMs) {
      waitTicks(frameUnitMs - diff);
      continue;
    }
    elapsed += static_cast<int>(std::min<Uint32>(diff / frameUnitMs, 10));
    drawFadeFrame(surface, fadeAlpha(direction, elapsed, duration));
    last = now;
  }
}
