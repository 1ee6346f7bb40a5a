/*
 * Draws by measuring, at pixel centres inside a clipped bounding box, how far the point lies from
 * a shape's edge. The shape builders return closures that own copies of their arguments, so shapes
 * can be nested and outlive their inputs. paint turns the distance into coverage and lays colour
 * down through blendPixel, while glow turns it into fading light for addPixel. Those two hold the
 * bounds checks and the compositing sums, on colours that are not premultiplied by alpha.
 */
#include "tools/raster.h"

#include <algorithm>
#include <cmath>

namespace {

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float length(float x, float y) { return std::sqrt(x * x + y * y); }

float segmentDistance(float px, float py, Point a, Point b) {
  const float abx = b.x - a.x;
  const float aby = b.y - a.y;
  const float lengthSquared = abx * abx + aby * aby;
  // t is the nearest point's place along the segment, held between its ends. When a and b coincide
  // the division would be 0/0, so t is 0 and the distance is to that point.
  const float t = lengthSquared > 0.0f ? clamp01(((px - a.x) * abx + (py - a.y) * aby) / lengthSquared) : 0.0f;
  return length(px - (a.x + t * abx), py - (a.y + t * aby));
}

struct Box {
  int left, top, right, bottom;
};

// Rounds outwards so that partly covered border pixels are visited, then cuts to the canvas; right
// and bottom are exclusive. A span from -2.3 to 10.2 becomes columns 0 to 10. A box wholly off the
// canvas leaves the callers' loops nothing to visit.
Box clipped(const Canvas& canvas, float left, float top, float right, float bottom) {
  return {std::max(0, static_cast<int>(std::floor(left))), std::max(0, static_cast<int>(std::floor(top))),
          std::min(canvas.width, static_cast<int>(std::ceil(right))),
          std::min(canvas.height, static_cast<int>(std::ceil(bottom)))};
}

}  // namespace

Colour rgb(int red, int green, int blue, float alpha) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
          alpha};
}

Colour withAlpha(Colour colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// t is not clamped: values outside 0 to 1 run past the two end colours.
Colour mix(Colour from, Colour to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour scaled(Colour colour, float factor) {
  return {clamp01(colour.r * factor), clamp01(colour.g * factor), clamp01(colour.b * factor), colour.a};
}

Canvas makeCanvas(int width, int height, Colour fill) {
  return {width, height, std::vector<Colour>(static_cast<size_t>(width) * static_cast<size_t>(height), fill)};
}

// There is no bounds check here, unlike in blendPixel, so x and y must lie on the canvas.
Colour pixelAt(const Canvas& canvas, int x, int y) {
  return canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x)];
}

void blendPixel(Canvas& canvas, int x, int y, Colour colour, float coverage) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  Colour& under = canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x)];
  const float alpha = clamp01(colour.a * coverage);
  // Dividing by the resulting alpha keeps the colour unpremultiplied. Opaque red at half coverage
  // on an empty pixel gives alpha 0.5 and red 0.5 / 0.5 = 1, so soft edges do not darken.
  const float outAlpha = alpha + under.a * (1.0f - alpha);
  if (outAlpha <= 0.0f) return;
  const float keep = under.a * (1.0f - alpha);
  under = {(colour.r * alpha + under.r * keep) / outAlpha, (colour.g * alpha + under.g * keep) / outAlpha,
           (colour.b * alpha + under.b * keep) / outAlpha, outAlpha};
}

void addPixel(Canvas& canvas, int x, int y, Colour colour, float amount) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || amount <= 0.0f) return;
  Colour& under = canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x)];
  const float light = amount * colour.a;
  // Light on a transparent pixel makes a pixel of that light; on an opaque one it brightens.
  const float outAlpha = std::min(1.0f, under.a + light);
  if (outAlpha <= 0.0f) return;
  // On an opaque pixel the divisor is 1 and the light simply adds: grey 0.5 under white light of
  // 0.3 becomes 0.8, and the clamp stops it at 1.
  under = {clamp01((under.r * under.a + colour.r * light) / outAlpha),
           clamp01((under.g * under.a + colour.g * light) / outAlpha),
           clamp01((under.b * under.a + colour.b * light) / outAlpha), outAlpha};
}

void paint(Canvas& canvas, const Shape& shape, const Shader& shader, float left, float top, float right,
           float bottom) {
  const Box area = clipped(canvas, left, top, right, bottom);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Coverage is full half a pixel inside the edge, 0.5 on it and zero half a pixel outside.
      // This ramp works only if the shape's distances are close to true pixels near the edge.
      const float coverage = clamp01(0.5f - shape(px, py));
      if (coverage > 0.0f) blendPixel(canvas, x, y, shader(px, py), coverage);
    }
  }
}

void paint(Canvas& canvas, const Shape& shape, Colour colour, float left, float top, float right, float bottom) {
  paint(canvas, shape, [colour](float, float) { return colour; }, left, top, right, bottom);
}

void glow(Canvas& canvas, const Shape& shape, Colour colour, float radius, float left, float top, float right,
          float bottom) {
  const Box area = clipped(canvas, left, top, right, bottom);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const float distance = std::max(0.0f, shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // Points inside the shape count as distance 0 and get the full light. With radius 4, a point
      // 2 pixels away has falloff 0.5 and gets 0.25. The box passed in must reach out by the
      // radius, or the glow is cut off square.
      const float falloff = 1.0f - distance / radius;
      if (falloff > 0.0f) addPixel(canvas, x, y, colour, falloff * falloff);
    }
  }
}

Shape circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return length(x - cx, y - cy) - radius; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  // Distance scaled by the gradient: close to exact near the edge, which is all the antialiasing needs.
  return [=](float x, float y) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float k = length(nx, ny);
    const float gradient = length(nx / rx, ny / ry);
    // At the exact centre the gradient is zero and cannot divide, so the smaller radius stands in
    // as the depth. Elsewhere, radii 10 and 5 with a point 12 to the right give k 1.2 and gradient
    // 0.12, hence 0.2 * 1.2 / 0.12 = 2 pixels.
    return gradient > 0.0f ? (k - 1.0f) * k / gradient : -std::min(rx, ry);
  };
}

Shape capsule(Point a, Point b, float radius) {
  return [=](float x, float y) { return segmentDistance(x, y, a, b) - radius; };
}

Shape box(float cx, float cy, float halfWidth, float halfHeight, float rounding) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - halfWidth + rounding;
    const float qy = std::abs(y - cy) - halfHeight + rounding;
    // The first term measures outside the shrunken box, the second inside it, and subtracting the
    // rounding swells it back with round corners.
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - rounding;
  };
}

Shape polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float distance = 1e9f;
    bool inside = false;
    const size_t count = points.size();
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
      const Point a = points[j];
      const Point b = points[i];
      distance = std::min(distance, segmentDistance(x, y, a, b));
      // Each edge crossed by a ray to the right flips inside, so the winding direction does not
      // matter. The first test rejects level edges, which keeps the divisor from being zero.
      if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -distance : distance;
  };
}

Shape unite(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape outline(Shape shape, float thickness) {
  // The band reaches the thickness to both sides of the edge, so the line is twice as wide as the
  // number given.
  return [shape = std::move(shape), thickness](float x, float y) { return std::abs(shape(x, y)) - thickness; };
}

void composite(Canvas& target, const Canvas& source, int x, int y) {
  for (int row = 0; row < source.height; ++row) {
    for (int column = 0; column < source.width; ++column) {
      // blendPixel drops what falls outside the target, so the source may overhang it or start at
      // negative coordinates.
      blendPixel(target, x + column, y + row, pixelAt(source, column, row));
    }
  }
}

Canvas enlarge(const Canvas& source, int factor) {
  Canvas result = makeCanvas(source.width * factor, source.height * factor);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      result.pixels[static_cast<size_t>(y) * static_cast<size_t>(result.width) + static_cast<size_t>(x)] =
          pixelAt(source, x / factor, y / factor);
    }
  }
  return result;
}
