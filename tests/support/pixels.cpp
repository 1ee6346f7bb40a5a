/*
 * Reads raw pixel values in the surface's own format and counts those that differ from a given
 * one.
 */
#include "support/pixels.h"

#include <cstring>

Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  const int bytes = surface->format->BytesPerPixel;
  // Pitch is in bytes, so rows advance by pitch and columns by the size of a pixel.
  const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
  Uint32 value = 0;
  if (bytes == 2) {
    Uint16 narrow = 0;
    std::memcpy(&narrow, at, 2);
    value = narrow;
  } else if (bytes == 4) {
    std::memcpy(&value, at, 4);
  } else {
    // For other depths the bytes fill the start of the zeroed value, which on a little-endian
    // machine gives the pixel's number.
    std::memcpy(&value, at, static_cast<size_t>(bytes));
  }
  SDL_UnlockSurface(surface);
  return value;
}

// The background must be a mapped value of this surface's format, not an RGB triple.
int countPixelsNot(SDL_Surface* surface, SDL_Rect area, Uint32 background) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (pixelAt(surface, x, y) != background) ++count;
  return count;
}

void fillBlack(SDL_Surface* surface) { SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)); }
