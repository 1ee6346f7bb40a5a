#pragma once
#include <SDL/SDL.h>

#include <cstdint>

struct SpriteSheet;
struct ActorBody;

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
void drawActor(const ActorBody& actor, SpriteSheet* const* sheets, SDL_Surface* target);
