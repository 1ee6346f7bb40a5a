#pragma once
// Drawing on a floating-point RGBA canvas: shapes are signed-distance functions
// painted with one pixel of antialiasing, so every picture is resolution-exact
// and free of the stair-steps a hand-rolled scan converter would leave.
#include <functional>
#include <vector>

struct Colour {
  float r, g, b, a;
};

struct Canvas {
  int width;
  int height;
  std::vector<Colour> pixels;
};

struct Point {
  float x, y;
};

// A shape: the signed distance in pixels from (x, y) to its edge, negative inside.
using Shape = std::function<float(float x, float y)>;
// The colour a shape takes at (x, y).
using Shader = std::function<Colour(float x, float y)>;

Colour rgb(int red, int green, int blue, float alpha = 1.0f);
Colour withAlpha(Colour colour, float alpha);
Colour mix(Colour from, Colour to, float t);
Colour scaled(Colour colour, float factor);

Canvas makeCanvas(int width, int height, Colour fill = {0, 0, 0, 0});
Colour pixelAt(const Canvas& canvas, int x, int y);
// Lays `colour` over the pixel with the given coverage ("over" compositing).
void blendPixel(Canvas& canvas, int x, int y, Colour colour, float coverage = 1.0f);
// Adds light: brightens towards white without touching alpha beyond `colour.a`.
void addPixel(Canvas& canvas, int x, int y, Colour colour, float amount);

// Paints the shape within its bounding box [left, right) x [top, bottom).
void paint(Canvas& canvas, const Shape& shape, const Shader& shader, float left, float top, float right,
           float bottom);
void paint(Canvas& canvas, const Shape& shape, Colour colour, float left, float top, float right, float bottom);
// A glow: light falling off with distance from the shape, added over the canvas.
void glow(Canvas& canvas, const Shape& shape, Colour colour, float radius, float left, float top, float right,
          float bottom);

// Signed-distance shapes.
Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape capsule(Point a, Point b, float radius);
Shape box(float cx, float cy, float halfWidth, float halfHeight, float rounding = 0.0f);
Shape polygon(std::vector<Point> points);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape outline(Shape shape, float thickness);

// Lays `source` over `target` with its top-left corner at (x, y).
void composite(Canvas& target, const Canvas& source, int x, int y);
// Nearest-neighbour enlargement, for close-up views.
Canvas enlarge(const Canvas& source, int factor);
