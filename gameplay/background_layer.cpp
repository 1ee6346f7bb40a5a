#include "gameplay/background_layer.h"

#include "level/sprite_sheet.h"
#include "present/keyed_copy.h"

namespace {

// Copies `columns` columns of the layer image from column `from` to the playfield
// at column `to`, through the sheet's own rectangles.
void copyColumns(SpriteSheet& sheet, int from, int columns, int to, SDL_Surface* target) {
  sheet.sourceRect = SDL_Rect{static_cast<Sint16>(from), 0, static_cast<Uint16>(columns), playfield.h};
  sheet.destRect = SDL_Rect{static_cast<Sint16>(to), playfield.y, 0, 0};
  copySheetPixels(sheet.surface, sheet.runs, sheet.sourceRect, target, sheet.destRect);
}

}  // namespace

void scrollLayer(BackgroundLayer& layer, int32_t step) {
  layer.offset += layer.speed * static_cast<float>(step);
  if (layer.offset >= static_cast<float>(layer.width)) layer.offset -= static_cast<float>(layer.width);
}

// The 320-column window from the offset's whole column, wrapping to the image's
// start when it runs past the right end: the columns up to the end and those from
// the start always add up to the playfield's width.
void drawLayer(SpriteSheet* sheet, float offset, int32_t width, SDL_Surface* target) {
  if (sheet == nullptr || sheet->surface == nullptr) return;
  const int from = static_cast<int>(offset);
  if (static_cast<float>(width - playfield.w) > offset) {
    copyColumns(*sheet, from, playfield.w, 0, target);
    return;
  }
  const int columnsToEnd = width - from;
  copyColumns(*sheet, from, columnsToEnd, 0, target);
  copyColumns(*sheet, 0, playfield.w - columnsToEnd, columnsToEnd, target);
}
