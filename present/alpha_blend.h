#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

struct VisibleRuns;

// Processors with a vector unit blend eight pixels side by side, from a plane
// per colour component; one without (the GP2X's) blends a pixel at a time, its
// three components spread apart in one word so that one multiply-add serves all.
#if defined(__SSE2__) || defined(__ARM_NEON)
#define VORTEEL_BLEND_LANES 1
#endif

// A 32-bit ARGB image with its own alpha, made ready when it is loaded to be
// blended onto a 16-bit 565 target with the very pixels SDL's blend gives there.
// SDL keeps the top five bits of the alpha, a, and moves each colour component C
// of the target towards the source's component S (cut to the target's bits) by
// a / 32 of the way, rounding down: C + floor(a (S - C) / 32), which is
// (C (32 - a) + a S) / 32 rounded down; a full alpha copies the source, as a = 32
// would. For every pixel of the image's visible runs, in the runs' order, the
// planes hold what the target keeps, 32 - a, and the source's shares a S (in
// `spread`: green in bits 21 to 31, red in 11 to 20, blue in 0 to 9); runStarts
// holds where each run's pixels begin. All empty when the image is not of that
// format.
struct BlendShares {
  std::vector<int32_t> runStarts;
  std::vector<Uint16> kept;
#ifdef VORTEEL_BLEND_LANES
  std::vector<Uint16> red, green, blue;
#else
  std::vector<Uint32> spread;
#endif
};

// The image's pixels must be readable (locked where it needs locking).
BlendShares findBlendShares(const SDL_Surface* image, const VisibleRuns& runs);

// Whether SDL would draw `image` onto `target` with the blend the shares stand for.
bool sharesBlendOnto(const BlendShares& shares, const SDL_Surface* image, const SDL_Surface* target);

// Blends `count` pixels of the runs, from pixel `at` of the planes on, onto `target`.
void blendSpan(const BlendShares& shares, int at, Uint16* target, int count);
