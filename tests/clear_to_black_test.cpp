/*
 * Checks the game's clearing of a surface against SDL's own fill. Each case sets a clip rectangle,
 * fills the surface with noise, copies it, clears the copy through SDL and the surface through the
 * game, and then compares the two byte by byte. The noise must be in place before the copy is
 * taken, so that a pixel wrongly touched or missed outside or inside the clip shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "present/screen.h"
#include "support/started_game.h"

namespace {

void fillWithNoise(SDL_Surface* surface) {
  Uint32 state = 5;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int at = 0; at < surface->w * surface->format->BytesPerPixel; ++at) {
      state = state * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after few steps.
      row[at] = static_cast<Uint8>(state >> 24);
    }
  }
}

// A surface of the same size, format, clip rectangle and pixels.
SDL_Surface* twinOf(SDL_Surface* surface) {
  const SDL_PixelFormat& format = *surface->format;
  SDL_Surface* twin = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, format.BitsPerPixel, format.Rmask,
                                           format.Gmask, format.Bmask, format.Amask);
  // Rows are copied one at a time because the two pitches may differ: 37 pixels of 16 bits are 74
  // bytes, and a row may be padded beyond that. Padding is neither filled, copied nor compared.
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(static_cast<Uint8*>(twin->pixels) + y * twin->pitch,
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                static_cast<size_t>(surface->w * format.BytesPerPixel));
  }
  SDL_SetClipRect(twin, &surface->clip_rect);
  return twin;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w * a->format->BytesPerPixel)) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Whatever the surface, clearing it leaves what SDL's fill with black leaves:
// its clip rectangle black, the rest as it was.
TEST(ClearToBlack, LeavesWhatFillingWithBlackLeaves) {
  StartedGame game;
  struct Case {
    const char* name;
    // The surface is made or looked up only when its case runs.
    std::function<SDL_Surface*()> make;
    SDL_Rect clip;
  };
  const auto make = [](int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return [=] { return SDL_CreateRGBSurface(SDL_SWSURFACE, 37, 23, bits, r, g, b, a); };
  };
  const Case cases[] = {
      {"back buffer", [&] { return game.app.backBuffer; }, {0, 0, 320, 240}},
      {"back buffer, clipped", [&] { return game.app.backBuffer; }, {13, 7, 101, 58}},
      {"screen", [] { return screenSurface; }, {1, 2, 318, 200}},
      {"odd-sized 16-bit", make(16, 0xf800, 0x07e0, 0x001f, 0), {0, 0, 37, 23}},
      {"24-bit, clipped", make(24, 0xff0000, 0xff00, 0xff, 0), {3, 4, 20, 9}},
      {"black is not zero", make(32, 0xff0000, 0xff00, 0xff, 0xff000000), {2, 2, 30, 15}},
  };
  for (const Case& c : cases) {
    SDL_Surface* surface = c.make();
    SDL_Rect clip = c.clip;
    SDL_SetClipRect(surface, &clip);
    fillWithNoise(surface);
    SDL_Surface* filled = twinOf(surface);
    // Without a rectangle the fill covers the twin's clip rectangle. With the alpha mask
    // 0xff000000 black maps to 0xff000000, so writing zero bytes would fail that case.
    SDL_FillRect(filled, nullptr, SDL_MapRGB(filled->format, 0, 0, 0));
    clearToBlack(surface);
    EXPECT_TRUE(samePixels(surface, filled)) << c.name;
    SDL_FreeSurface(filled);
    SDL_SetClipRect(surface, nullptr);
    // The back buffer and the screen belong to the running game; the others were made for their
    // case.
    if (surface != game.app.backBuffer && surface != screenSurface) SDL_FreeSurface(surface);
  }
}
