/*
 * Draws text by having SDL_ttf render it once, keeping only the coverage, and stamping that mask
 * onto the canvas for shadow, rim and fill in turn. Since the mask carries no colour, one
 * rendering serves them all. SDL_ttf must be running before a Lettering is made, and must not be
 * shut down until it is gone.
 */
#include "tools/lettering.h"

#include <cstdlib>

// A font that cannot be opened leaves a null pointer, not an error; textWidth then gives 0 and the
// drawing functions draw nothing.
Lettering::Lettering(const std::string& path, int size) : font(TTF_OpenFont(path.c_str(), size)) {}

Lettering::~Lettering() {
  if (font != nullptr) TTF_CloseFont(font);
}

namespace {

// The coverage of every pixel of the rendered text, as a white picture.
Canvas textMask(const Lettering& lettering, const std::string& text) {
  if (lettering.font == nullptr || text.empty()) return makeCanvas(0, 0);
  SDL_Surface* rendered = TTF_RenderText_Blended(lettering.font, text.c_str(), SDL_Color{255, 255, 255, 0});
  if (rendered == nullptr) return makeCanvas(0, 0);
  Canvas mask = makeCanvas(rendered->w, rendered->h);
  SDL_LockSurface(rendered);
  for (int y = 0; y < rendered->h; ++y) {
    // Blended text is a 32-bit surface. Rows are stepped by pitch in bytes, as they can be padded
    // beyond their width.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch);
    for (int x = 0; x < rendered->w; ++x) {
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(row[x], rendered->format, &r, &g, &b, &a);
      mask.pixels[static_cast<size_t>(y * rendered->w + x)] = {1.0f, 1.0f, 1.0f, static_cast<float>(a) / 255.0f};
    }
  }
  SDL_UnlockSurface(rendered);
  SDL_FreeSurface(rendered);
  return mask;
}

void stamp(Canvas& canvas, const Canvas& mask, int x, int y, const Shader& shader) {
  for (int row = 0; row < mask.height; ++row) {
    for (int column = 0; column < mask.width; ++column) {
      const float coverage = pixelAt(mask, column, row).a;
      if (coverage <= 0.0f) continue;
      // The shader is asked at the pixel's centre in canvas coordinates, so a gradient must be
      // placed where the text will stand.
      const float px = static_cast<float>(x + column) + 0.5f;
      const float py = static_cast<float>(y + row) + 0.5f;
      blendPixel(canvas, x + column, y + row, shader(px, py), coverage);
    }
  }
}

}  // namespace

int textWidth(const Lettering& lettering, const std::string& text) {
  int width = 0;
  int height = 0;
  if (lettering.font == nullptr || TTF_SizeText(lettering.font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

void letter(Canvas& canvas, const Lettering& lettering, const std::string& text, int x, int y, const TextStyle& style) {
  const Canvas mask = textMask(lettering, text);
  if (style.shadow.a > 0.0f) stamp(canvas, mask, x + 1, y + 2, [&style](float, float) { return style.shadow; });
  if (style.rim.a > 0.0f) {
    for (int dy = -style.rimWidth; dy <= style.rimWidth; ++dy) {
      for (int dx = -style.rimWidth; dx <= style.rimWidth; ++dx) {
        // Trims the corners of the square of offsets: width 1 uses all eight neighbours, while
        // width 2 leaves out the four at (±2, ±2) and stamps 20 times.
        if ((dx != 0 || dy != 0) && std::abs(dx) + std::abs(dy) <= style.rimWidth + 1) {
          stamp(canvas, mask, x + dx, y + dy, [&style](float, float) { return style.rim; });
        }
      }
    }
  }
  stamp(canvas, mask, x, y, style.fill);
}

void letterCentred(Canvas& canvas, const Lettering& lettering, const std::string& text, int centreX, int y,
                   const TextStyle& style) {
  letter(canvas, lettering, text, centreX - textWidth(lettering, text) / 2, y, style);
}
