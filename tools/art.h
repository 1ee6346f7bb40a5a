#pragma once
// Small painting idioms shared by the sprite and background artists.
#include "tools/raster.h"

constexpr float tau = 6.28318530718f;

// Paints over the whole canvas.
void fill(Canvas& canvas, const Shape& shape, const Shader& shader);
void fill(Canvas& canvas, const Shape& shape, Colour colour);
// Paints the shape with a dark rim `rimWidth` pixels wide around it, so that it
// reads against any background.
void fillOutlined(Canvas& canvas, const Shape& shape, const Shader& shader, Colour rim, float rimWidth = 1.0f);
void fillOutlined(Canvas& canvas, const Shape& shape, Colour colour, Colour rim, float rimWidth = 1.0f);
void glowAll(Canvas& canvas, const Shape& shape, Colour colour, float radius);

// Colour stops spread evenly over [from, to] along y.
Shader verticalGradient(Colour top, Colour middle, Colour bottom, float from, float to);
Shader horizontalGradient(Colour left, Colour right, float from, float to);
// A ball lit from the upper left.
Shader litBall(Colour base, float cx, float cy, float radius);
// A hull lit from above: bright upper band, dark belly.
Shader litHull(Colour base, float top, float bottom);

Point rotated(Point point, Point centre, float angle);
Shape moved(Shape shape, float dx, float dy);
Shape turned(Shape shape, Point centre, float angle);
// A smooth minimum that melts two shapes into one.
Shape blend(Shape a, Shape b, float softness);
