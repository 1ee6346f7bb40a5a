#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

struct VisibleRuns;

// A 32-bit ARGB image with its own alpha, made ready when it is loaded to be
// blended onto a 16-bit 565 target with the very pixels SDL's blend gives there.
// SDL keeps the top five bits of the alpha, a, and moves each colour component C
// of the target towards the source's component S (cut to the target's bits) by
// a / 32 of the way, rounding down: C + floor(a (S - C) / 32), which is
// (C (32 - a) + a S) / 32 rounded down; a full alpha copies the source, as a = 32
// would. For every pixel of the image's visible runs, in the runs' order, the
// planes hold what the target keeps, 32 - a, and the source's shares a S;
// runStarts holds where each run's pixels begin. All empty when the image is not
// of that format.
struct BlendShares {
  std::vector<int32_t> runStarts;
  std::vector<Uint16> kept, red, green, blue;
};

// The image's pixels must be readable (locked where it needs locking).
BlendShares findBlendShares(const SDL_Surface* image, const VisibleRuns& runs);

// Whether SDL would draw `image` onto `target` with the blend the shares stand for.
bool sharesBlendOnto(const BlendShares& shares, const SDL_Surface* image, const SDL_Surface* target);

// Blends `count` pixels of the runs, from pixel `at` of the planes on, onto `target`.
void blendSpan(const BlendShares& shares, int at, Uint16* target, int count);
