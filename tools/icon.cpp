/*
 * Draws the icon in 64-unit design coordinates and saves it once for each entry in iconSizes.
 * drawIcon turns the pixel size into one scale factor, paints the sky tile and then lays the
 * fighter over it. Shapes and shaders are functions of a point, so nothing is resized: the helpers
 * wrap a function and convert the pixel position back to design units before asking it. writeIcons
 * gives each size its own folder and gathers the paths that failed.
 */
#include "tools/icon.h"

#include <algorithm>
#include <filesystem>

#include "tools/art.h"
#include "tools/picture_files.h"

namespace {

// The icon is designed on a 64-unit square; every shape and shader is scaled to
// the size drawn, so edges keep their one pixel of antialiasing at every size.
constexpr float designSize = 64.0f;

// The result is multiplied back up because the point was divided down: at 128 pixels the scale is
// 2, so 3 design units from an edge must read as 6 pixels. The lambda keeps its own copy of the
// shape, so a temporary may be passed.
Shape scaledShape(const Shape& shape, float scale) {
  return [shape, scale](float x, float y) { return shape(x / scale, y / scale) * scale; };
}

Shader scaledShader(const Shader& shader, float scale) {
  return [shader, scale](float x, float y) { return shader(x / scale, y / scale); };
}

Shape tile() { return box(32.0f, 32.0f, 30.0f, 30.0f, 12.0f); }

void paintSky(Canvas& canvas, float scale) {
  const Shader night = verticalGradient(rgb(8, 10, 36), rgb(28, 34, 96), rgb(90, 40, 110), 2.0f, 62.0f);
  fill(canvas, scaledShape(tile(), scale), scaledShader(night, scale));
  const Point stars[] = {{14, 14}, {47, 10}, {52, 24}, {20, 46}, {9, 30}, {40, 52}};
  for (const Point star : stars) {
    fill(canvas, scaledShape(intersect(circle(star.x, star.y, 1.1f), tile()), scale), rgb(230, 235, 255));
  }
}

// The fighter is drawn level, facing right, and tilted to climb.
constexpr Point fighterCentre{32.0f, 32.0f};
constexpr float climb = 0.6f;

// Turns the point asked about instead of the shape. Turning keeps distances, so only the scale has
// to be put back. tiltedShader must use the same centre and angle, or the shading would no longer
// line up with the hull.
Shape tiltedShape(const Shape& shape, float scale) {
  return [shape, scale](float x, float y) {
    const Point level = rotated({x / scale, y / scale}, fighterCentre, climb);
    return shape(level.x, level.y) * scale;
  };
}

Shader tiltedShader(const Shader& shader, float scale) {
  return [shader, scale](float x, float y) {
    const Point level = rotated({x / scale, y / scale}, fighterCentre, climb);
    return shader(level.x, level.y);
  };
}

void paintFighter(Canvas& canvas, float scale) {
  const Colour rim = rgb(10, 12, 30);
  // The rim grows with the icon but never drops below a pixel: it is 3.2 at size 256, and at size
  // 16, where 0.8 units would be 0.2 pixels, it is held at 1.
  const float rimWidth = std::max(1.0f, scale * 0.8f);
  const Shape flame = ellipse(9.0f, 32.0f, 7.0f, 3.4f);
  glowAll(canvas, tiltedShape(flame, scale), rgb(255, 120, 40), 4.0f * scale);
  fill(canvas, tiltedShape(flame, scale), rgb(255, 200, 80));
  const Shader wingShade = litHull(rgb(60, 84, 160), 14.0f, 50.0f);
  for (const Shape& wing : {polygon({{18, 29}, {36, 29}, {25, 13}, {17, 13}}),
                            polygon({{18, 35}, {36, 35}, {25, 51}, {17, 51}})}) {
    fillOutlined(canvas, tiltedShape(wing, scale), tiltedShader(wingShade, scale), rim, rimWidth);
  }
  // Painted after the wings so that it covers their inner edges at y 29 and 35.
  const Shape hull = polygon({{12, 28.5f}, {34, 26.5f}, {48, 29}, {57, 32}, {48, 35}, {34, 37.5f}, {12, 35.5f}});
  fillOutlined(canvas, tiltedShape(hull, scale), tiltedShader(litHull(rgb(205, 215, 232), 26.5f, 37.5f), scale), rim,
               rimWidth);
  fill(canvas, tiltedShape(polygon({{36, 29.2f}, {47, 30}, {51, 32}, {37, 32.3f}}), scale), rgb(90, 210, 250));
}

}  // namespace

Canvas drawIcon(int size) {
  const float scale = static_cast<float>(size) / designSize;
  Canvas canvas = makeCanvas(size, size);
  paintSky(canvas, scale);
  paintFighter(canvas, scale);
  return canvas;
}

std::vector<std::string> writeIcons(const std::string& directory) {
  std::vector<std::string> failed;
  for (const int size : iconSizes) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(directory) / "icons/hicolor" / (edge + "x" + edge) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / "vorteel.png").string();
    // A folder error skips the drawing, and a failed size does not stop the ones after it.
    if (error || !writeAlphaPng(path, drawIcon(size))) failed.push_back(path);
  }
  return failed;
}
