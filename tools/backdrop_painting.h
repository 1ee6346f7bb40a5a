#pragma once
// Helpers for the scrolling backdrops: everything here repeats every 640 pixels
// in x, so that column 639 runs straight on into column 0.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "tools/raster.h"

inline constexpr int backdropWidth = 640;
inline constexpr int backdropHeight = 215;

struct Wave {
  int cycles;  // whole cycles across the backdrop, so the wave wraps
  float amplitude;
  float phase;
};

// A sum of sines that wraps around the backdrop.
float waves(float x, std::initializer_list<Wave> parts);
// Peaks: the same sum of folded sines, sharp at the top like ridges.
float peaks(float x, std::initializer_list<Wave> parts);
// Value noise that wraps around the backdrop; `cell` must divide 640.
float wrappedNoise(float x, float y, int cell, uint32_t seed, int octaves);

// Paints the shape at x, x - 640 and x + 640, so that it wraps.
void paintWrapped(Canvas& canvas, const Shape& shape, const Shader& shader, float left, float top, float right,
                  float bottom);
void paintWrapped(Canvas& canvas, const Shape& shape, Colour colour, float left, float top, float right,
                  float bottom);
// Fills everything below the skyline `height(x)` (pixels from the top), shaded by `shader`.
void fillBelow(Canvas& canvas, const std::function<float(float)>& height, const Shader& shader);
// Mixes a colour towards the haze colour: the further, the more.
Colour hazed(Colour colour, Colour haze, float amount);
