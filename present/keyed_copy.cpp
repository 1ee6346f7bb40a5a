#include "present/keyed_copy.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of the image that lands on the target once clipped.
struct ClippedCopy {
  int sourceX, sourceY;
  int width, height;
};

template <typename Pixel>
Pixel* pixelRow(const SDL_Surface* surface, int y) {
  return reinterpret_cast<Pixel*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

template <typename Pixel, typename Shows>
void appendRowRuns(VisibleRuns& found, const Pixel* row, int width, Shows shows) {
  int x = 0;
  while (x < width) {
    while (x < width && !shows(row[x])) ++x;
    const int start = x;
    while (x < width && shows(row[x])) ++x;
    if (x > start) found.runs.push_back(VisibleRun{start, x - start});
  }
}

template <typename Pixel, typename Shows>
VisibleRuns* findRuns(SDL_Surface* image, Uint32 key, Uint32 alphaMask, Shows shows) {
  auto* found = new VisibleRuns{key, alphaMask, {}, {}, {}};
  found->rowStarts.reserve(static_cast<size_t>(image->h) + 1);
  for (int y = 0; y < image->h; ++y) {
    found->rowStarts.push_back(static_cast<int32_t>(found->runs.size()));
    appendRowRuns(*found, pixelRow<Pixel>(image, y), image->w, shows);
  }
  found->rowStarts.push_back(static_cast<int32_t>(found->runs.size()));
  return found;
}

bool lockIfNeeded(SDL_Surface* surface) { return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0; }

void unlockIfNeeded(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool isKeyedImage(const SDL_Surface* image) {
  return image->format->BytesPerPixel == 2 && image->format->Amask == 0 &&
         (image->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) == SDL_SRCCOLORKEY;
}

bool isAlphaImage(const SDL_Surface* image) {
  return image->format->BytesPerPixel == 4 && image->format->Amask != 0 && (image->flags & SDL_SRCALPHA) != 0;
}

bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask &&
         a.Amask == b.Amask;
}

// A plain keyed copy between surfaces of one 16-bit format, with the key the
// runs were found with, is exactly what copying the runs does.
bool runsReplaceBlit(const SDL_Surface* image, const VisibleRuns& runs, const SDL_Surface* target) {
  return runs.alphaMask == 0 && isKeyedImage(image) && image->format->colorkey == runs.key &&
         sameFormat(*image->format, *target->format);
}

// Wherever an image's alpha is 0 SDL's blend leaves the target as it was, so the
// blend can be confined to the runs' rectangle; targets with their own alpha
// channel, and images with a key as well, are left to SDL whole.
bool runsTrimBlend(const SDL_Surface* image, const VisibleRuns& runs, const SDL_Surface* target) {
  return runs.alphaMask != 0 && isAlphaImage(image) && image->format->Amask == runs.alphaMask &&
         (image->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL)) == 0 && target->format->Amask == 0;
}

// SDL's own clipping, step for step: the source rectangle to the image (moving
// the destination with a negative source corner), then the destination to the
// target's clip rectangle. `to` is left as SDL leaves it.
ClippedCopy clipCopy(const SDL_Surface* image, const SDL_Rect& from, const SDL_Surface* target, SDL_Rect& to) {
  int x = to.x;
  int y = to.y;
  ClippedCopy copy{from.x, from.y, from.w, from.h};
  if (copy.sourceX < 0) {
    copy.width += copy.sourceX;
    x -= copy.sourceX;
    copy.sourceX = 0;
  }
  copy.width = std::min(copy.width, image->w - copy.sourceX);
  if (copy.sourceY < 0) {
    copy.height += copy.sourceY;
    y -= copy.sourceY;
    copy.sourceY = 0;
  }
  copy.height = std::min(copy.height, image->h - copy.sourceY);

  const SDL_Rect& clip = target->clip_rect;
  if (clip.x > x) {
    copy.width -= clip.x - x;
    copy.sourceX += clip.x - x;
    x = clip.x;
  }
  copy.width = std::min(copy.width, clip.x + clip.w - x);
  if (clip.y > y) {
    copy.height -= clip.y - y;
    copy.sourceY += clip.y - y;
    y = clip.y;
  }
  copy.height = std::min(copy.height, clip.y + clip.h - y);

  if (copy.width <= 0 || copy.height <= 0) copy.width = copy.height = 0;
  to = SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(copy.width),
                static_cast<Uint16>(copy.height)};
  return copy;
}

// Each run of a source row, cut to the copied columns, lands at its own column of
// the 16-bit target: `drawSpan` (run, source row, first source column, first
// target pixel, pixels) draws it.
template <typename DrawSpan>
void drawSpans(const VisibleRuns& runs, const ClippedCopy& copy, SDL_Surface* target, const SDL_Rect& to,
               DrawSpan drawSpan) {
  const int end = copy.sourceX + copy.width;
  const int shift = to.x - copy.sourceX;
  const VisibleRun* allRuns = runs.runs.data();
  const int32_t* rowStart = runs.rowStarts.data() + copy.sourceY;
  Uint16* dest = pixelRow<Uint16>(target, to.y);
  const int destPitch = target->pitch / 2;
  for (int y = copy.sourceY; y < copy.sourceY + copy.height; ++y, ++rowStart, dest += destPitch) {
    const VisibleRun* last = allRuns + rowStart[1];
    for (const VisibleRun* run = allRuns + rowStart[0]; run != last && run->start < end; ++run) {
      const int first = std::max<int>(run->start, copy.sourceX);
      const int stop = std::min<int>(run->start + run->length, end);
      if (stop > first) drawSpan(*run, y, first, dest + (first + shift), stop - first);
    }
  }
}

void copyRuns(const SDL_Surface* image, const VisibleRuns& runs, const ClippedCopy& copy, SDL_Surface* target,
              const SDL_Rect& to) {
  drawSpans(runs, copy, target, to, [image](const VisibleRun&, int y, int x, Uint16* dest, int count) {
    std::memcpy(dest, pixelRow<const Uint16>(image, y) + x, static_cast<size_t>(count) * 2);
  });
}

// The image itself is not read: its shares hold all the blend needs.
void blendRuns(const SDL_Surface*, const VisibleRuns& runs, const ClippedCopy& copy, SDL_Surface* target,
               const SDL_Rect& to) {
  const VisibleRun* allRuns = runs.runs.data();
  const BlendShares& shares = runs.shares;
  drawSpans(runs, copy, target, to, [allRuns, &shares](const VisibleRun& run, int, int x, Uint16* dest, int count) {
    blendSpan(shares, shares.runStarts[static_cast<size_t>(&run - allRuns)] + (x - run.start), dest, count);
  });
}

// The smallest part of the clipped copy that holds every visible pixel of it, as
// a source rectangle; empty when nothing in it shows.
SDL_Rect visiblePart(const VisibleRuns& runs, const ClippedCopy& copy) {
  const int end = copy.sourceX + copy.width;
  int left = end, right = copy.sourceX, top = -1, bottom = -1;
  for (int y = copy.sourceY; y < copy.sourceY + copy.height; ++y) {
    for (int32_t at = runs.rowStarts[y]; at < runs.rowStarts[y + 1]; ++at) {
      const VisibleRun& run = runs.runs[at];
      if (run.start >= end) break;
      const int first = std::max<int>(run.start, copy.sourceX);
      const int stop = std::min<int>(run.start + run.length, end);
      if (stop <= first) continue;
      left = std::min(left, first);
      right = std::max(right, stop);
      if (top < 0) top = y;
      bottom = y + 1;
    }
  }
  if (top < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                  static_cast<Uint16>(bottom - top)};
}

// Clips as SDL does and draws the runs with `drawRuns` (image, runs, clipped copy,
// target, target rectangle) while both surfaces are locked.
template <typename DrawRuns>
void drawClipped(SDL_Surface* image, const VisibleRuns& runs, SDL_Rect& from, SDL_Surface* target, SDL_Rect& to,
                 DrawRuns drawRuns) {
  const ClippedCopy copy = clipCopy(image, from, target, to);
  if (copy.width == 0) return;
  if (!lockIfNeeded(image)) return;
  if (lockIfNeeded(target)) {
    drawRuns(image, runs, copy, target, to);
    unlockIfNeeded(target);
  }
  unlockIfNeeded(image);
}

void blendVisiblePart(SDL_Surface* image, const VisibleRuns& runs, SDL_Rect& from, SDL_Surface* target,
                      SDL_Rect& to) {
  const ClippedCopy copy = clipCopy(image, from, target, to);
  SDL_Rect part = visiblePart(runs, copy);
  if (part.w == 0) return;
  SDL_Rect at{static_cast<Sint16>(to.x + part.x - copy.sourceX), static_cast<Sint16>(to.y + part.y - copy.sourceY),
              0, 0};
  SDL_BlitSurface(image, &part, target, &at);
}

}  // namespace

VisibleRuns* findVisibleRuns(SDL_Surface* image) {
  if (image == nullptr) return nullptr;
  const bool keyed = isKeyedImage(image);
  if (!keyed && !isAlphaImage(image)) return nullptr;
  if (!lockIfNeeded(image)) return nullptr;
  const Uint32 key = image->format->colorkey;
  const Uint32 alphaMask = image->format->Amask;
  VisibleRuns* found = keyed ? findRuns<Uint16>(image, key, 0, [key](Uint16 pixel) { return pixel != key; })
                             : findRuns<Uint32>(image, 0, alphaMask,
                                                [alphaMask](Uint32 pixel) { return (pixel & alphaMask) != 0; });
  if (!keyed) found->shares = findBlendShares(image, *found);
  unlockIfNeeded(image);
  return found;
}

void copySheetPixels(SDL_Surface* image, const VisibleRuns* runs, SDL_Rect& from, SDL_Surface* target, SDL_Rect& to) {
  const bool usable = runs != nullptr && image != nullptr && target != nullptr && target != image;
  if (usable && runsReplaceBlit(image, *runs, target)) {
    drawClipped(image, *runs, from, target, to, copyRuns);
  } else if (usable && runsTrimBlend(image, *runs, target) && sharesBlendOnto(runs->shares, image, target)) {
    drawClipped(image, *runs, from, target, to, blendRuns);
  } else if (usable && runsTrimBlend(image, *runs, target)) {
    blendVisiblePart(image, *runs, from, target, to);
  } else {
    SDL_BlitSurface(image, &from, target, &to);
  }
}
