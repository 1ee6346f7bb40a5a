#pragma once
// A sprite sheet is a grid of equal cells, ten to a row, one animation frame per
// cell; each cell holds the nominal frame with a transparent margin (the pad) on
// every side.
#include <functional>

#include "tools/raster.h"

struct SheetLayout {
  int frameWidth;
  int frameHeight;
  int pad;
  int frames;  // 0 for a sheet of one picture
};

int cellWidth(const SheetLayout& layout);
int cellHeight(const SheetLayout& layout);
int cellCount(const SheetLayout& layout);
int sheetWidth(const SheetLayout& layout);
int sheetHeight(const SheetLayout& layout);

// Draws one frame into a cell canvas; the nominal frame starts at (pad, pad).
using FrameArtist = std::function<void(Canvas& cell, int frame)>;

Canvas drawSheet(const SheetLayout& layout, const FrameArtist& artist);
// The hit-flash picture: the first frame's silhouette in white, on a sheet of one cell.
Canvas whiteSilhouette(const SheetLayout& layout, const FrameArtist& artist);
