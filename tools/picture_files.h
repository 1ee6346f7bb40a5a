#pragma once
// Writing pictures the way the game loads them: keyed 24-bit BMP for the opaque
// sheets and backgrounds, RGBA PNG for the sheets with soft edges.
#include <string>
#include <vector>

#include "enemies/sprite_table.h"
#include "tools/raster.h"

// The colour that keyed pictures show where they are transparent, as the game keys them.
inline constexpr int keyRed = sheetKeyColour.red;
inline constexpr int keyGreen = sheetKeyColour.green;
inline constexpr int keyBlue = sheetKeyColour.blue;

struct Rgb8 {
  unsigned char r, g, b;
};

// The colour as the 16-bit display will show it (5-6-5 bits, expanded back to
// 8 bits so that the conversion at load time loses nothing). `ditherX/Y` pick a
// cell of an ordered dither, which turns the banding of smooth gradients into an
// even grain; pass -1 for no dither.
Rgb8 displayColour(Colour colour, int ditherX, int ditherY);

// Pixels at least half covered keep their colour over black; the rest become the
// key colour. No kept pixel ever turns into the key at 16 bits.
// Each writer returns false when the file cannot be written.
bool writeKeyedBmp(const std::string& path, const Canvas& canvas, bool dither);
bool writeOpaqueBmp(const std::string& path, const Canvas& canvas, bool dither);
bool writeAlphaPng(const std::string& path, const Canvas& canvas);
// Eight-bit RGBA rows, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              int compression = 9);
// What a keyed picture looks like once written, for the contact sheet.
Canvas keyedView(const Canvas& canvas, bool dither);
