#include "present/alpha_blend.h"

#include <cstring>

#include "present/keyed_copy.h"

namespace {

#ifdef VORTEEL_BLEND_LANES
// Eight pixels at a time: the processors the game runs on blend them side by side.
using Lanes = Uint16 __attribute__((vector_size(16)));
constexpr int laneCount = sizeof(Lanes) / sizeof(Uint16);
#endif

bool isArgb(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Amask == 0xff000000u && format.Rmask == 0x00ff0000u &&
         format.Gmask == 0x0000ff00u && format.Bmask == 0x000000ffu;
}

bool isRgb565(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 2 && format.Amask == 0 && format.Rmask == 0xf800u && format.Gmask == 0x07e0u &&
         format.Bmask == 0x001fu;
}

// The key and run-length settings of SDL's plain per-pixel blend. An image with
// its own alpha is blended by that alpha alone: SDL 1.2 ignores the per-surface
// value there (and its conversion to the display format leaves that value at 0).
bool blendsPerPixelOnly(const SDL_Surface* image) {
  return (image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) == SDL_SRCALPHA;
}

struct Shares {
  Uint16 kept, red, green, blue;
};

Shares sharesOf(Uint32 pixel) {
  const auto top = [pixel](int shift, int bits) { return static_cast<Uint16>((pixel >> shift & 0xff) >> (8 - bits)); };
  const Uint16 alpha = top(24, 5);
  const Uint16 moved = alpha == 31 ? 32 : alpha;
  return {static_cast<Uint16>(32 - moved), static_cast<Uint16>(moved * top(16, 5)),
          static_cast<Uint16>(moved * top(8, 6)), static_cast<Uint16>(moved * top(0, 5))};
}

#ifdef VORTEEL_BLEND_LANES
void addShares(BlendShares& shares, Uint32 pixel) {
  const Shares pixelShares = sharesOf(pixel);
  shares.kept.push_back(pixelShares.kept);
  shares.red.push_back(pixelShares.red);
  shares.green.push_back(pixelShares.green);
  shares.blue.push_back(pixelShares.blue);
}

// Every component's sum stays below 2048, well inside a lane.
void blendEight(const Uint16* kept, const Uint16* red, const Uint16* green, const Uint16* blue, Uint16* target) {
  Lanes colour, keptLanes, redLanes, greenLanes, blueLanes;
  std::memcpy(&colour, target, sizeof(Lanes));
  std::memcpy(&keptLanes, kept, sizeof(Lanes));
  std::memcpy(&redLanes, red, sizeof(Lanes));
  std::memcpy(&greenLanes, green, sizeof(Lanes));
  std::memcpy(&blueLanes, blue, sizeof(Lanes));
  const Lanes r = ((colour >> 11) * keptLanes + redLanes) >> 5;
  const Lanes g = (((colour >> 5) & 63) * keptLanes + greenLanes) >> 5;
  const Lanes b = ((colour & 31) * keptLanes + blueLanes) >> 5;
  const Lanes blended = (r << 11) | (g << 5) | b;
  std::memcpy(target, &blended, sizeof(Lanes));
}
#else
// A 565 colour spread over a word: green in bits 21 to 26, red in 11 to 15, blue
// in 0 to 4. Multiplied by at most 32 and added to a source's shares, each
// component's sum stays below 2048 and so inside its own bits.
constexpr Uint32 spreadMask = 0x07e0f81fu;

Uint32 spreadColour(Uint32 colour) { return (colour | colour << 16) & spreadMask; }

void addShares(BlendShares& shares, Uint32 pixel) {
  const Shares pixelShares = sharesOf(pixel);
  shares.kept.push_back(pixelShares.kept);
  shares.spread.push_back(static_cast<Uint32>(pixelShares.green) << 21 | static_cast<Uint32>(pixelShares.red) << 11 |
                          pixelShares.blue);
}
#endif

}  // namespace

BlendShares findBlendShares(const SDL_Surface* image, const VisibleRuns& runs) {
  BlendShares shares;
  // Empty planes make sharesBlendOnto refuse the image.
  if (!isArgb(*image->format)) return shares;
  for (int y = 0; y < image->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
    for (int32_t at = runs.rowStarts[y]; at < runs.rowStarts[y + 1]; ++at) {
      const VisibleRun& run = runs.runs[at];
      // Taken before the run's pixels are added: runs of 5 and 3 pixels start at 0 and 5.
      shares.runStarts.push_back(static_cast<int32_t>(shares.kept.size()));
      for (int x = run.start; x < run.start + run.length; ++x) addShares(shares, row[x]);
    }
  }
  return shares;
}

bool sharesBlendOnto(const BlendShares& shares, const SDL_Surface* image, const SDL_Surface* target) {
  return !shares.kept.empty() && isArgb(*image->format) && blendsPerPixelOnly(image) &&
         isRgb565(*target->format);
}

#ifdef VORTEEL_BLEND_LANES
void blendSpan(const BlendShares& shares, int at, Uint16* target, int count) {
  for (; count >= laneCount; count -= laneCount, at += laneCount, target += laneCount) {
    blendEight(&shares.kept[at], &shares.red[at], &shares.green[at], &shares.blue[at], target);
  }
  if (count == 0) return;
  // The last few pixels go through eight-pixel buffers, filled a pixel at a time:
  // a library call for so few costs more than the copy, and a checked one
  // (_FORTIFY_SOURCE) more still.
  Uint16 kept[laneCount]{}, red[laneCount]{}, green[laneCount]{}, blue[laneCount]{}, colour[laneCount]{};
  for (int i = 0; i < count; ++i) {
    kept[i] = shares.kept[at + i];
    red[i] = shares.red[at + i];
    green[i] = shares.green[at + i];
    blue[i] = shares.blue[at + i];
    colour[i] = target[i];
  }
  blendEight(kept, red, green, blue, colour);
  for (int i = 0; i < count; ++i) target[i] = colour[i];
}
#else
void blendSpan(const BlendShares& shares, int at, Uint16* target, int count) {
  const Uint16* kept = &shares.kept[at];
  const Uint32* spread = &shares.spread[at];
  for (int i = 0; i < count; ++i) {
    const Uint32 blended = (spreadColour(target[i]) * kept[i] + spread[i]) >> 5 & spreadMask;
    target[i] = static_cast<Uint16>(blended | blended >> 16);
  }
}
#endif
