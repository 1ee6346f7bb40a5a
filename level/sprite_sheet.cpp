/*
 * Loads images as grids of equal cells into the level's sheet slots and draws single cells from
 * them. Loading works out the cell size and visible runs, which drawing then uses to pick and copy
 * a cell. The source and destination rectangles live in the sheet itself, so each draw overwrites
 * those of the one before.
 */
#include "level/sprite_sheet.h"

#include "level/level_context.h"
#include "present/image.h"
#include "present/keyed_copy.h"

namespace {

// Sheets are always ten cells wide.
constexpr int32_t cellsPerRow = 10;

SDL_Surface* loadSheetSurface(const char* path, int32_t loadMode, int32_t keyRed, int32_t keyGreen, int32_t keyBlue) {
  if (loadMode == alphaLoadMode) return loadImageWithAlpha(path);
  SDL_Surface* surface = loadImage(path);
  if (surface != nullptr) {
    // Plain colour key: no run-length acceleration.
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                    SDL_MapRGB(surface->format, static_cast<Uint8>(keyRed), static_cast<Uint8>(keyGreen),
                               static_cast<Uint8>(keyBlue)));
  }
  return surface;
}

// The cell is the nominal frame with its margins, truncated to whole pixels; both
// scratch rectangles carry its size.
void sizeCells(SpriteSheet& sheet) {
  sheet.cellWidth = static_cast<int32_t>(static_cast<float>(sheet.frameWidth) + sheet.padLeft + sheet.padRight);
  sheet.cellHeight = static_cast<int32_t>(static_cast<float>(sheet.frameHeight) + sheet.padTop + sheet.padBottom);
  sheet.sourceRect.w = sheet.destRect.w = static_cast<Uint16>(sheet.cellWidth);
  sheet.sourceRect.h = sheet.destRect.h = static_cast<Uint16>(sheet.cellHeight);
}

}  // namespace

void loadSpriteSheet(LevelContext& context, int32_t slot, const char* path, int32_t loadMode, int32_t keyRed,
                     int32_t keyGreen, int32_t keyBlue, int32_t frameWidth, int32_t frameHeight) {
  // Checked before anything is allocated, so a bad slot leaves the context untouched.
  if (slot < 0 || slot >= sheetSlotCount) return;
  auto* sheet = new SpriteSheet{};
  // A failed load still replaces the slot's sheet; drawFrame then skips it because its surface is
  // null.
  sheet->surface = loadSheetSurface(path, loadMode, keyRed, keyGreen, keyBlue);
  sheet->runs = findVisibleRuns(sheet->surface);
  sheet->frameWidth = frameWidth;
  sheet->frameHeight = frameHeight;
  sizeCells(*sheet);
  // A slot loaded twice must not leak the sheet it held.
  releaseSpriteSheet(context.sheets[slot]);
  context.sheets[slot] = sheet;
}

// Margins widen the grid step in the image as well: a 32-pixel frame with pad 1.5 gives 35-pixel
// cells.
void setSheetPadding(SpriteSheet& sheet, float pad) {
  sheet.padLeft = sheet.padRight = sheet.padTop = sheet.padBottom = pad;
  sizeCells(sheet);
}

void drawFrame(SpriteSheet* sheet, float x, float y, int32_t frame, SDL_Surface* target) {
  if (sheet == nullptr || sheet->surface == nullptr) return;
  int32_t column = 0;
  int32_t row = 0;
  // Loading leaves frameCount at 0, and while it is 0 every frame number draws the first cell.
  // Otherwise frame 23 gives column 3, row 2.
  if (sheet->frameCount > 0) {
    column = frame % cellsPerRow;
    row = (frame - column) / cellsPerRow;
  }
  sheet->sourceRect.x = static_cast<Sint16>(column * sheet->cellWidth);
  sheet->sourceRect.y = static_cast<Sint16>(row * sheet->cellHeight);
  // Taking off the margin puts the frame, not its cell, at x: 10 with a margin of 1.5 gives 8.5,
  // cut to 8.
  sheet->destRect.x = static_cast<Sint16>(static_cast<int32_t>(x - sheet->padLeft));
  sheet->destRect.y = static_cast<Sint16>(static_cast<int32_t>(y - sheet->padTop));
  copySheetPixels(sheet->surface, sheet->runs, sheet->sourceRect, target, sheet->destRect);
}

void releaseSpriteSheet(SpriteSheet* sheet) {
  if (sheet == nullptr) return;
  SDL_FreeSurface(sheet->surface);
  delete sheet->runs;
  delete sheet;
}
