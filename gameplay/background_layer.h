#pragma once
#include <SDL/SDL.h>

#include <cstdint>

struct SpriteSheet;

// The part of the back buffer below the head-up strip, where the layers and the
// actors are drawn.
constexpr SDL_Rect playfield{0, 25, 320, 215};

// One scrolling background: its image, speed, width and the column shown at the
// playfield's left edge.
struct BackgroundLayer {
  int32_t sprite;
  float speed;
  int32_t width;
  float offset;
};

void scrollLayer(BackgroundLayer& layer, int32_t step);
void drawLayer(SpriteSheet* sheet, float offset, int32_t width, SDL_Surface* target);
