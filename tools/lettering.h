#pragma once
// Text in the pictures, set in the game's own font through SDL_ttf.
#include <SDL/SDL_ttf.h>

#include <string>

#include "tools/raster.h"

// An open font at one size; closed when it goes.
struct Lettering {
  TTF_Font* font;
  Lettering(const std::string& path, int size);
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;
};

int textWidth(const Lettering& lettering, const std::string& text);

struct TextStyle {
  Shader fill;
  Colour rim;        // drawn around the letters; alpha 0 for none
  int rimWidth;
  Colour shadow;     // dropped below and right; alpha 0 for none
};

// Draws the text with its top-left corner at (x, y).
void letter(Canvas& canvas, const Lettering& lettering, const std::string& text, int x, int y, const TextStyle& style);
// Draws the text centred on column `centreX`.
void letterCentred(Canvas& canvas, const Lettering& lettering, const std::string& text, int centreX, int y,
                   const TextStyle& style);
