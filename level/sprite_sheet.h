#pragma once
#include <SDL/SDL.h>

#include <cstdint>

#include "enemies/sprite_table.h"

struct LevelContext;
struct VisibleRuns;

// One image cut into a grid of equal cells, ten to a row, one cell per frame.
struct SpriteSheet {
  SDL_Surface* surface;
  int32_t frameWidth, frameHeight;
  int32_t frameCount;
  float padLeft, padRight, padTop, padBottom;
  SDL_Rect sourceRect;
  SDL_Rect destRect;
  int32_t cellWidth, cellHeight;
  // The visible runs of the image's rows, owned; null when the image has none.
  VisibleRuns* runs;
};

void loadSpriteSheet(LevelContext& context, int32_t slot, const char* path, int32_t loadMode, int32_t keyRed,
                     int32_t keyGreen, int32_t keyBlue, int32_t frameWidth, int32_t frameHeight);
void setSheetPadding(SpriteSheet& sheet, float pad);
void drawFrame(SpriteSheet* sheet, float x, float y, int32_t frame, SDL_Surface* target);
void releaseSpriteSheet(SpriteSheet* sheet);
