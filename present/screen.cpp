#include "present/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/events.h"
#include "platform/ticks.h"

SDL_Surface* screenSurface = nullptr;
SDL_Rect presentSourceRect{0, 0, 320, 240};
SDL_Rect presentDestRect{0, 0, 320, 240};
SDL_Surface* drawTarget = nullptr;

// Where black is the all-zero pixel, as in the game's 16-bit surfaces, the clip
// rectangle SDL_FillRect would fill is zeroed a row at a time, at a fraction of
// its cost; surfaces that need locking are left to SDL.
void clearToBlack(SDL_Surface* surface) {
  if (surface == nullptr) return;
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (black != 0 || SDL_MUSTLOCK(surface) || surface->pixels == nullptr) {
    SDL_FillRect(surface, nullptr, black);
    return;
  }
  const SDL_Rect& clip = surface->clip_rect;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  Uint8* row = static_cast<Uint8*>(surface->pixels) + clip.y * surface->pitch + clip.x * bytesPerPixel;
  for (int y = 0; y < clip.h; ++y, row += surface->pitch) {
    std::memset(row, 0, static_cast<size_t>(clip.w) * static_cast<size_t>(bytesPerPixel));
  }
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

// A request to close the game ends a fade where it stands.
void fadeScreen(SDL_Surface* surface, FadeDirection direction, int duration) {
  if (quitRequested()) return;
  std::fputs(direction == FadeOut ? "Fading Out" : "Fading In", stdout);
  std::fputc('1', stdout);
  Uint32 last = currentTicks();
  std::fputc('2', stdout);
  std::fflush(stdout);
  int elapsed = 0;
  while (elapsed < duration && !quitPending()) {
    const Uint32 now = currentTicks();
    const Uint32 diff = now - last;
    if (diff < frameUnitMs) {
      waitForFrameUnit(last);
      continue;
    }
    elapsed += static_cast<int>(std::min<Uint32>(diff / frameUnitMs, 10));
    drawFadeFrame(surface, fadeAlpha(direction, elapsed, duration));
    last = now;
  }
}
