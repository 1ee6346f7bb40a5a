/*
 * Builds painting helpers out of functions: a shape maps a point to a distance that is negative
 * inside, and a shader maps a point to a colour. Most helpers return a new function wrapping the
 * old ones, so nothing is computed until a paint call samples it pixel by pixel. Captured values
 * are copied, so a returned shape or shader may outlive the arguments it was made from.
 */
#include "tools/art.h"

#include <algorithm>
#include <cmath>

void fill(Canvas& canvas, const Shape& shape, const Shader& shader) {
  paint(canvas, shape, shader, 0.0f, 0.0f, static_cast<float>(canvas.width), static_cast<float>(canvas.height));
}

void fill(Canvas& canvas, const Shape& shape, Colour colour) {
  fill(canvas, shape, [colour](float, float) { return colour; });
}

void fillOutlined(Canvas& canvas, const Shape& shape, const Shader& shader, Colour rim, float rimWidth) {
  // Lowering the distance by rimWidth moves the edge outwards by that much. The rim is painted as
  // a full silhouette first, so the shape must follow it or be buried.
  fill(canvas, [&shape, rimWidth](float x, float y) { return shape(x, y) - rimWidth; }, rim);
  fill(canvas, shape, shader);
}

void fillOutlined(Canvas& canvas, const Shape& shape, Colour colour, Colour rim, float rimWidth) {
  fillOutlined(canvas, shape, [colour](float, float) { return colour; }, rim, rimWidth);
}

void glowAll(Canvas& canvas, const Shape& shape, Colour colour, float radius) {
  glow(canvas, shape, colour, radius, 0.0f, 0.0f, static_cast<float>(canvas.width),
       static_cast<float>(canvas.height));
}

Shader verticalGradient(Colour top, Colour middle, Colour bottom, float from, float to) {
  return [=](float, float y) {
    const float t = std::clamp((y - from) / (to - from), 0.0f, 1.0f);
    // With stops at 0, 0.5 and 1, t = 0.25 is an even mix of top and middle. `from` and `to` must
    // differ, as their difference is the divisor.
    return t < 0.5f ? mix(top, middle, t * 2.0f) : mix(middle, bottom, t * 2.0f - 1.0f);
  };
}

Shader horizontalGradient(Colour left, Colour right, float from, float to) {
  return [=](float x, float) { return mix(left, right, std::clamp((x - from) / (to - from), 0.0f, 1.0f)); };
}

Shader litBall(Colour base, float cx, float cy, float radius) {
  return [=](float x, float y) {
    const float nx = (x - cx) / radius;
    const float ny = (y - cy) / radius;
    // Height of the ball's surface towards the viewer, completing a unit normal. The max keeps the
    // root defined for edge pixels just outside the radius.
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    const float light = std::clamp(-0.5f * nx - 0.6f * ny + 0.62f * nz, 0.0f, 1.0f);
    // The high power narrows the highlight: light 0.9 gives only about 0.28.
    const float shine = std::pow(light, 12.0f);
    return mix(scaled(base, 0.35f + 0.85f * light), Colour{1, 1, 1, base.a}, shine * 0.8f);
  };
}

Shader litHull(Colour base, float top, float bottom) {
  return [=](float, float y) {
    const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
    // A soft bright stripe centred 28% of the way down, falling to about 0.37 of its strength 14%
    // away.
    const float band = std::exp(-std::pow((t - 0.28f) / 0.14f, 2.0f));
    return mix(scaled(base, 1.25f - 0.75f * t), Colour{1, 1, 1, base.a}, 0.45f * band);
  };
}

Point rotated(Point point, Point centre, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float dx = point.x - centre.x;
  const float dy = point.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

Shape moved(Shape shape, float dx, float dy) {
  return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Shape turned(Shape shape, Point centre, float angle) {
  return [shape = std::move(shape), centre, angle](float x, float y) {
    // Turning a shape means asking the unturned one about the point turned back, hence the minus
    // sign.
    const Point p = rotated({x, y}, centre, -angle);
    return shape(p.x, p.y);
  };
}

Shape blend(Shape a, Shape b, float softness) {
  return [a = std::move(a), b = std::move(b), softness](float x, float y) {
    const float da = a(x, y);
    const float db = b(x, y);
    // h goes to 1 where a is nearer and to 0 where b is. At equal distances h is 0.5 and the
    // result drops by softness / 4, which fills the joint. softness must not be zero.
    const float h = std::clamp(0.5f + 0.5f * (db - da) / softness, 0.0f, 1.0f);
    return db + (da - db) * h - softness * h * (1.0f - h);
  };
}
