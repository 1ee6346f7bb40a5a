#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

#include "present/alpha_blend.h"

// A stretch of pixels in one image row that show when the image is drawn.
struct VisibleRun {
  int32_t start;
  int32_t length;
};

// Every row's visible stretches of a sheet image, found once when the image is
// loaded: in a keyed 16-bit image the pixels that are not the key colour, in an
// image with its own alpha the pixels whose alpha is not 0. Row y's runs are
// runs[rowStarts[y]] up to runs[rowStarts[y + 1]], left to right. An image with
// alpha also keeps its blend shares. The image must not change afterwards.
struct VisibleRuns {
  Uint32 key;        // the key colour of a keyed image
  Uint32 alphaMask;  // the alpha channel of an image with alpha; 0 for a keyed image
  std::vector<int32_t> rowStarts;
  std::vector<VisibleRun> runs;
  BlendShares shares;
};

// The runs of a colour-keyed 16-bit image or of a 32-bit image with alpha; null
// for any other image.
VisibleRuns* findVisibleRuns(SDL_Surface* image);

// Draws the `from` part of `image` at `to` on `target` with the same pixels, and
// the same clipped rectangle left in `to`, as SDL_BlitSurface. A keyed image's
// runs are copied straight onto a target of its own format; an image with alpha
// has its runs blended onto a 565 target as SDL would, and is blended by SDL onto
// other targets, but only over the rectangle its visible runs cover. Anything
// else goes to SDL as it is.
void copySheetPixels(SDL_Surface* image, const VisibleRuns* runs, SDL_Rect& from, SDL_Surface* target, SDL_Rect& to);
