/*
 * Supplies the skylines, noise and paint calls that let a backdrop join its own left edge.
 * Functions of x repeat after backdropWidth, and shapes that cross an edge are painted again one
 * width away. fillBelow then turns any such skyline into a solid, shaded area.
 */
#include "tools/backdrop_painting.h"

#include <algorithm>
#include <cmath>

#include "tools/art.h"
#include "tools/noise.h"

float waves(float x, std::initializer_list<Wave> parts) {
  float sum = 0.0f;
  for (const Wave& wave : parts) {
    sum += wave.amplitude * std::sin(tau * static_cast<float>(wave.cycles) * x / backdropWidth + wave.phase);
  }
  return sum;
}

float peaks(float x, std::initializer_list<Wave> parts) {
  float sum = 0.0f;
  for (const Wave& wave : parts) {
    // Taking the absolute value halves the period of the sine, so half the frequency still wraps:
    // cycles = 3 gives three peaks across the width.
    const float s = std::sin(tau * static_cast<float>(wave.cycles) * x / (2.0f * backdropWidth) + wave.phase);
    sum += wave.amplitude * (1.0f - std::abs(s));
  }
  return sum;
}

float wrappedNoise(float x, float y, int cell, uint32_t seed, int octaves) {
  const auto size = static_cast<float>(cell);
  // The last argument is the repeat in noise cells: a cell of 64 repeats after 10, which is 640
  // pixels.
  return fractalNoise(x / size, y / size, seed, octaves, backdropWidth / cell);
}

void paintWrapped(Canvas& canvas, const Shape& shape, const Shader& shader, float left, float top, float right,
                  float bottom) {
  for (const float shift : {-static_cast<float>(backdropWidth), 0.0f, static_cast<float>(backdropWidth)}) {
    if (right + shift < 0.0f || left + shift > static_cast<float>(canvas.width)) continue;
    // The shader is shifted back along with the shape, so each copy carries the same shading and
    // the two halves match at the seam.
    paint(canvas, moved(shape, shift, 0.0f), [&shader, shift](float x, float y) { return shader(x - shift, y); },
          left + shift, top, right + shift, bottom);
  }
}

void paintWrapped(Canvas& canvas, const Shape& shape, Colour colour, float left, float top, float right,
                  float bottom) {
  paintWrapped(canvas, shape, [colour](float, float) { return colour; }, left, top, right, bottom);
}

void fillBelow(Canvas& canvas, const std::function<float(float)>& height, const Shader& shader) {
  for (int x = 0; x < canvas.width; ++x) {
    const float px = static_cast<float>(x) + 0.5f;
    const float edge = height(px);
    for (int y = std::max(0, static_cast<int>(std::floor(edge)) - 1); y < canvas.height; ++y) {
      // Smooths the skyline by the share of the pixel below it: an edge at 100.3 gives row 99
      // nothing, row 100 coverage 0.7 and row 101 all.
      const float coverage = std::clamp(static_cast<float>(y) + 1.0f - edge, 0.0f, 1.0f);
      if (coverage > 0.0f) blendPixel(canvas, x, y, shader(px, static_cast<float>(y) + 0.5f), coverage);
    }
  }
}

// The haze takes over the colour's own alpha, so hazing does not change how transparent a pixel
// is.
Colour hazed(Colour colour, Colour haze, float amount) { return mix(colour, withAlpha(haze, colour.a), amount); }
