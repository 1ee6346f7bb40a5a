/*
 * Works out the grid of a sprite sheet and fills it by calling the artist for one frame at a time.
 */
#include "tools/sprite_sheet.h"

#include <algorithm>

int cellWidth(const SheetLayout& layout) { return layout.frameWidth + 2 * layout.pad; }
int cellHeight(const SheetLayout& layout) { return layout.frameHeight + 2 * layout.pad; }
int cellCount(const SheetLayout& layout) { return std::max(1, layout.frames); }
// Below ten frames the sheet is just as wide as needed; 23 frames make ten columns and, rounding
// up, three rows.
int sheetWidth(const SheetLayout& layout) { return cellWidth(layout) * std::min(10, cellCount(layout)); }
int sheetHeight(const SheetLayout& layout) { return cellHeight(layout) * ((cellCount(layout) + 9) / 10); }

Canvas drawSheet(const SheetLayout& layout, const FrameArtist& artist) {
  Canvas sheet = makeCanvas(sheetWidth(layout), sheetHeight(layout));
  for (int frame = 0; frame < cellCount(layout); ++frame) {
    Canvas cell = makeCanvas(cellWidth(layout), cellHeight(layout));
    // A separate canvas clips each frame at its cell, so nothing spills into a neighbour.
    artist(cell, frame);
    composite(sheet, cell, (frame % 10) * cellWidth(layout), (frame / 10) * cellHeight(layout));
  }
  return sheet;
}

Canvas whiteSilhouette(const SheetLayout& layout, const FrameArtist& artist) {
  Canvas cell = makeCanvas(cellWidth(layout), cellHeight(layout));
  artist(cell, 0);
  for (Colour& pixel : cell.pixels) pixel = {1.0f, 1.0f, 1.0f, pixel.a};
  return cell;
}
