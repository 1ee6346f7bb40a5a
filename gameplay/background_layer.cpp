#include "gameplay/background_layer.h"

#include "enemies/enemy.h"
#include "level/keyed_copy.h"
#include "level/sprite_sheet.h"

namespace {

constexpr int playfieldTop = 25;
constexpr int layerHeight = 215;
constexpr int screenWidth = 320;

// Copies `columns` columns of the layer image from column `from` to the playfield
// at column `to`, through the sheet's own rectangles.
void copyColumns(SpriteSheet& sheet, int from, int columns, int to, SDL_Surface* target) {
  sheet.sourceRect = SDL_Rect{static_cast<Sint16>(from), 0, static_cast<Uint16>(columns), layerHeight};
  sheet.destRect = SDL_Rect{static_cast<Sint16>(to), playfieldTop, 0, 0};
  copySheetPixels(sheet.surface, sheet.runs, sheet.sourceRect, target, sheet.destRect);
}

}  // namespace

void scrollLayer(BackgroundLayer& layer, int32_t step) {
  layer.offset += layer.speed * static_cast<float>(step);
  if (layer.offset >= static_cast<float>(layer.width)) layer.offset -= static_cast<float>(layer.width);
}

// The 320-column window from `offset`, wrapping to the image's start when it runs
// past the right end.
void drawLayer(SpriteSheet* sheet, float offset, int32_t width, SDL_Surface* target) {
  if (sheet == nullptr || sheet->surface == nullptr) return;
  const int from = static_cast<int>(offset);
  if (static_cast<float>(width - screenWidth) > offset) {
    copyColumns(*sheet, from, screenWidth, 0, target);
    return;
  }
  const float rest = static_cast<float>(width) - offset;
  const int restColumns = static_cast<int>(rest);
  copyColumns(*sheet, from, restColumns, 0, target);
  copyColumns(*sheet, 0, static_cast<int>(static_cast<float>(screenWidth) - rest), restColumns, target);
}

void drawActor(const ActorBody& actor, SpriteSheet* const* sheets, SDL_Surface* target) {
  if (actor.sprite < 0 || actor.sprite >= sheetSlotCount) return;
  drawFrame(sheets[actor.sprite], actor.x, actor.y, actor.frame, target);
}
