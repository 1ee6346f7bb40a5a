// The backdrop files of the four levels, and the two overlays that lie over the
// forest (light shafts) and the city (drifting fog).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art.h"
#include "tools/backdrop_painting.h"
#include "tools/noise.h"
#include "tools/pictures.h"

namespace {

constexpr int overlayWidth = 320;

Canvas sunRays() {
  Canvas canvas = makeCanvas(overlayWidth, backdropHeight);
  // The source lies above the picture, so dy is at least 90 and the rays fan out downwards.
  const Point source{60.0f, -90.0f};
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const float dx = static_cast<float>(x) - source.x;
      const float dy = static_cast<float>(y) - source.y;
      const float angle = std::atan2(dx, dy);
      // Brightness depends on the direction alone, which makes straight shafts; cubing the noise
      // thins them and darkens the gaps.
      const float shafts = std::pow(noise1(angle * 40.0f, 17u), 3.0f) * 1.6f;
      const float fade = std::clamp(1.0f - static_cast<float>(y) / 215.0f, 0.0f, 1.0f);
      // Fades the rays in with distance from the source: nothing at 72 pixels, full strength from
      // 192.
      const float edge = std::clamp(std::hypot(dx, dy) / 120.0f - 0.6f, 0.0f, 1.0f);
      blendPixel(canvas, x, y, rgb(255, 240, 180, std::clamp(shafts * fade * edge * 0.45f, 0.0f, 0.5f)));
    }
  }
  return canvas;
}

// Fog that wraps every 320 pixels, since it scrolls as a layer of its own.
Canvas fogBanks() {
  Canvas canvas = makeCanvas(overlayWidth, backdropHeight);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const float fy = static_cast<float>(y);
      // 320 / 40 = 8 noise cells is the repeat that makes the fog wrap at its own width.
      const float bank = fractalNoise(static_cast<float>(x) / 40.0f, fy / 18.0f, 401u, 4, overlayWidth / 40);
      // The fog is thickest around row 170 and thins to about 0.35 of that far above it.
      const float weight = 0.35f + 0.65f * std::exp(-std::pow((fy - 170.0f) / 50.0f, 2.0f));
      const float density = std::clamp((bank - 0.4f) * 1.8f, 0.0f, 1.0f) * weight;
      blendPixel(canvas, x, y, rgb(176, 184, 214, density * 0.5f));
    }
  }
  return canvas;
}

// The three layers laid over one another, as a player sees them.
Canvas parallaxView(const std::vector<Canvas>& layers, bool keyed) {
  Canvas view = layers[0];
  for (size_t i = 1; i < layers.size(); ++i) {
    // Works on a copy, because keying hardens the alpha: each pixel becomes either fully solid or
    // fully clear, split at 0.5. The far layer is the base and is left as it is, so `layers` must
    // not be empty.
    Canvas layer = layers[i];
    if (keyed) {
      for (Colour& pixel : layer.pixels) pixel.a = pixel.a >= 0.5f ? 1.0f : 0.0f;
    }
    composite(view, layer, 0, 0);
  }
  return view;
}

}  // namespace

void makeBackgrounds(PictureShelf& shelf) {
  // The order has to match the cases of levelLayers, since the level number picks both the name
  // and the pictures.
  const char* names[] = {"forest", "ruin", "city", "mountains"};
  for (int level = 1; level <= 4; ++level) {
    const std::vector<Canvas> layers = levelLayers(level);
    const std::string stem = std::string("backgrounds/") + names[level - 1];
    // The far layer fills the whole picture and can be saved opaque; the other two have a
    // see-through sky and need the key.
    saveOpaque(shelf, stem + "1.bmp", layers[0]);
    saveKeyed(shelf, stem + "2.bmp", layers[1], true);
    saveKeyed(shelf, stem + "3.bmp", layers[2], true);
    shelf.shown.push_back({stem + " (all three layers)", parallaxView(layers, true)});
  }
  saveAlpha(shelf, "backgrounds/rays1.png", sunRays());
  saveAlpha(shelf, "backgrounds/fog1.png", fogBanks());
}
