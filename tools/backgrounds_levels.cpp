// The four levels' backdrops, each in three layers: a far one that is hazy and
// dark and fills the whole picture, a middle one, and a near one that is bold and
// outlined. The middle and near layers leave their sky transparent.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/art.h"
#include "tools/backdrop_painting.h"
#include "tools/noise.h"
#include "tools/pictures.h"

namespace {

constexpr float W = backdropWidth;
constexpr float H = backdropHeight;
// One rim colour for all near layers, painted before the thing it surrounds.
const Colour nearRim = rgb(14, 12, 20);

Canvas emptyLayer() { return makeCanvas(backdropWidth, backdropHeight); }

Canvas skyLayer(Colour top, Colour middle, Colour horizon, float horizonY) {
  Canvas canvas = emptyLayer();
  const Shader sky = verticalGradient(top, middle, horizon, 0.0f, horizonY);
  for (int y = 0; y < backdropHeight; ++y) {
    // The gradient ignores x, so 0 will do. Rows below horizonY keep the horizon colour because
    // the gradient clamps.
    for (int x = 0; x < backdropWidth; ++x) blendPixel(canvas, x, y, sky(0.0f, static_cast<float>(y)));
  }
  return canvas;
}

// A soft glow of light in the sky, wrapped like everything else.
void skyGlow(Canvas& canvas, Point centre, float radius, Colour light) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      // Distance to the nearest copy of the centre, so the glow crosses the seam: for a centre at
      // 520, column 10 is 130 pixels away, not 510.
      const float dx = std::remainder(static_cast<float>(x) - centre.x, W);
      const float d = std::hypot(dx, static_cast<float>(y) - centre.y) / radius;
      // The squared falloff reaches zero smoothly at the radius. The test is needed because the
      // square would grow again beyond it.
      if (d < 1.0f) addPixel(canvas, x, y, light, (1.0f - d) * (1.0f - d));
    }
  }
}

// Scattered things at wrapped positions: `count` of them, evenly spaced with jitter.
template <typename Draw>
void scatter(int count, uint32_t seed, Draw draw) {
  Random random = seeded(seed);
  const float spacing = W / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // One thing per slot, kept off the slot's ends: with a count of 4 the slots are 160 wide and
    // the first x falls between 16 and 144. `draw` takes its values from the same generator, so
    // drawing one value more or less moves everything that follows.
    const float x = (static_cast<float>(i) + between(random, 0.1f, 0.9f)) * spacing;
    draw(x, random);
  }
}

// ---- Forest

Shape conifer(float x, float base, float height, float width) {
  // box takes half sizes, so this trunk reaches from slightly below the base to 0.18 of the height
  // above it.
  Shape tree = box(x, base - height * 0.08f, width * 0.07f, height * 0.1f);
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    // The tiers start at 0.12, 0.39 and 0.66 of the height and end at 0.62, 0.83 and 1.04. Each
    // begins below the tip of the one before, so no gap opens between them.
    const float bottom = base - height * (0.12f + 0.27f * t);
    const float top = bottom - height * (0.5f - 0.06f * t);
    const float half = width * (0.5f - 0.12f * t);
    tree = unite(tree, polygon({{x - half, bottom}, {x, top}, {x + half, bottom}}));
  }
  return tree;
}

// The pointed tops of a distant row of trees, in pixels above the hill: about
// `cycles` trees across the backdrop, but each of its own height and spacing, so
// that the skyline never repeats like battlements.
float treetops(float x, int cycles, float height, uint32_t seed) {
  // The noise repeats after 32 cells of 20 pixels here and after 160 cells of 4 below. Both come
  // to 640, which keeps the row of trees whole across the seam.
  const float drift = 3.0f * noise1(x / 20.0f, seed, backdropWidth / 20);
  const float tip = 1.0f - std::abs(std::sin(tau * static_cast<float>(cycles) * x / (2.0f * W) + drift));
  const float size = 0.3f + 0.7f * noise1(x / 4.0f, seed + 1u, backdropWidth / 4);
  return height * tip * size;
}

Canvas forestFar() {
  Canvas canvas = skyLayer(rgb(38, 62, 100), rgb(96, 128, 138), rgb(170, 176, 140), 160.0f);
  skyGlow(canvas, {470.0f, 118.0f}, 120.0f, rgb(255, 230, 170, 0.55f));
  const Colour haze = rgb(150, 165, 150);
  // Painted from back to front, each hill over the last. This one starts with a haze of 0.55 and
  // the nearer one with 0.4, and that difference is what gives the depth.
  fillBelow(canvas, [](float x) { return 114.0f + waves(x, {{1, 9, 0.3f}, {3, 6, 1.9f}, {7, 3, 0.7f}}) - treetops(x, 110, 4.0f, 7u); },
            [haze](float, float y) { return hazed(rgb(70, 100, 110), haze, 0.55f - (y - 100.0f) * 0.002f); });
  fillBelow(canvas, [](float x) { return 145.0f + waves(x, {{2, 7, 2.2f}, {5, 5, 0.1f}, {11, 2, 1.0f}}) - treetops(x, 80, 7.0f, 8u); },
            [haze](float, float y) { return hazed(rgb(46, 78, 74), haze, 0.4f - (y - 130.0f) * 0.003f); });
  for (int y = 150; y < backdropHeight; ++y) {
    for (int x = 0; x < backdropWidth; ++x) {
      // Doubling y squeezes the noise vertically, so the mist lies in flat banks. Its strength
      // grows from zero at row 150 towards the bottom.
      const float mist = wrappedNoise(static_cast<float>(x), static_cast<float>(y) * 2.0f, 64, 5u, 3);
      addPixel(canvas, x, y, rgb(200, 210, 190), 0.25f * mist * (static_cast<float>(y) - 150.0f) / 65.0f);
    }
  }
  return canvas;
}

Canvas forestMiddle() {
  Canvas canvas = emptyLayer();
  scatter(30, 21u, [&canvas](float x, Random& random) {
    const float height = between(random, 60.0f, 110.0f);
    const float width = height * between(random, 0.42f, 0.55f);
    // The bases lie between 201 and 211, low enough for the ground painted afterwards to cover the
    // feet of the trees.
    const float base = 205.0f + between(random, -4.0f, 6.0f);
    paintWrapped(canvas, conifer(x, base, height, width), [x](float px, float py) {
      const Colour dark = rgb(32, 72, 52);
      // Light comes from the left: that side brightens over 20 pixels away from the trunk, and the
      // right side stays dark.
      return px < x ? mix(dark, rgb(60, 110, 70), std::clamp((x - px) / 20.0f, 0.0f, 1.0f) * 0.6f) : scaled(dark, 0.95f - (py - 100.0f) * 0.001f);
    }, x - width, base - height - 2.0f, x + width, base + 2.0f);
  });
  fillBelow(canvas, [](float x) { return 196.0f + waves(x, {{4, 3, 0.5f}, {9, 2, 2.0f}}); },
            [](float, float) { return rgb(30, 62, 44); });
  return canvas;
}

Canvas forestNear() {
  Canvas canvas = emptyLayer();
  const Colour bark = rgb(92, 60, 38);
  for (const float x : {70.0f, 300.0f, 515.0f}) {
    // Straight sides on whole pixels, flaring only at the roots.
    const float width = x == 300.0f ? 12.0f : 9.0f;
    // The roots widen from the trunk's width to 1.8 times as much at the bottom edge. With the
    // widest trunk that is 21.6 pixels each side, inside the 30 allowed when painting.
    const Shape roots = polygon({{x - width, H - 34.0f}, {x + width, H - 34.0f}, {x + width * 1.8f, H}, {x - width * 1.8f, H}});
    // The half height is H, so the trunk runs well past the top and bottom of the picture and its
    // outline shows no ends. The blend rounds the corner where the roots begin.
    const Shape trunk = blend(box(x, H * 0.5f, width, H), roots, 4.0f);
    paintWrapped(canvas, outline(trunk, 1.2f), nearRim, x - 30, -2, x + 30, H + 2);
    paintWrapped(canvas, trunk, [x, width, bark](float px, float py) {
      // Stretching the noise along y turns it into upright bark grain. Four times x is still a
      // whole number of repeats, so it wraps.
      const float grain = wrappedNoise(px * 4.0f, py * 0.25f, 16, 41u, 3);
      const float light = std::clamp(0.5f + (x - px) / (width * 2.5f), 0.0f, 1.0f);
      return scaled(bark, 0.55f + 0.6f * light + 0.35f * (grain - 0.5f));
    }, x - 30, -2, x + 30, H + 2);
    // Seeding with the tree's own position gives each tree its own foliage, which stays the same
    // if another tree is changed.
    Random random = seeded(static_cast<uint64_t>(x));
    for (int clump = 0; clump < 7; ++clump) {
      // The clumps hang around the top edge of the picture, so the crown seems to go on above it.
      const Point at{x + between(random, -42.0f, 42.0f), between(random, -6.0f, 22.0f)};
      const float r = between(random, 11.0f, 18.0f);
      const Shape leaves = ellipse(at.x, at.y, r * 1.3f, r * 0.8f);
      paintWrapped(canvas, leaves, [at, r](float px, float py) {
        const float light = std::clamp(0.6f - (py - at.y) / (r * 1.6f) - (px - at.x) / (r * 4.0f), 0.0f, 1.0f);
        return mix(rgb(24, 70, 30), rgb(70, 150, 60), light);
      }, at.x - r * 1.5f, at.y - r, at.x + r * 1.5f, at.y + r);
    }
  }
  const auto ground = [](float x) {
    // 213 peaks over 640 pixels are about 3 pixels apart and up to 4 high, which reads as blades
    // of grass.
    return 199.0f + waves(x, {{3, 3, 0.2f}, {8, 2, 1.4f}}) - peaks(x, {{213, 4.0f, 0.0f}});
  };
  scatter(16, 77u, [&canvas](float x, Random& random) {
    const float r = between(random, 8.0f, 15.0f);
    // Centred close to row 200, so that the ground painted next hides the bush's lower part.
    const Point at{x, 200.0f - r * 0.3f};
    const Shape bush = unite(ellipse(at.x, at.y, r * 1.2f, r * 0.75f), ellipse(at.x + r * 0.9f, at.y + 3.0f, r * 0.7f, r * 0.5f));
    paintWrapped(canvas, outline(bush, 1.0f), nearRim, at.x - r * 2.0f, at.y - r, at.x + r * 2.5f, at.y + r);
    paintWrapped(canvas, bush, [at, r](float px, float py) {
      const float light = std::clamp(0.8f - (py - at.y + r) / (r * 2.0f) - (px - at.x) / (r * 5.0f), 0.0f, 1.0f);
      return mix(rgb(30, 90, 30), rgb(110, 200, 70), light);
    }, at.x - r * 2.0f, at.y - r, at.x + r * 2.5f, at.y + r);
  });
  // The same skyline raised by one pixel in the rim colour. The ground goes over it and leaves
  // just a thin dark line along the grass.
  fillBelow(canvas, [ground](float x) { return ground(x) - 1.0f; }, [](float, float) { return nearRim; });
  fillBelow(canvas, ground, [](float px, float py) {
    const float grain = wrappedNoise(px, py, 8, 55u, 2);
    return py < 203.0f ? rgb(70, 130, 40) : scaled(rgb(60, 42, 30), 0.7f + 0.5f * grain);
  });
  return canvas;
}

// ---- Sky over ruins

Canvas ruinsFar() {
  // A cool, dark dusk above and the sunset only low down, so that the red and
  // purple craft stand clear of the sky they fly across.
  Canvas canvas = skyLayer(rgb(12, 20, 56), rgb(46, 78, 126), rgb(232, 160, 108), 185.0f);
  skyGlow(canvas, {180.0f, 178.0f}, 95.0f, rgb(255, 200, 120, 0.55f));
  for (int y = 0; y < 170; ++y) {
    for (int x = 0; x < backdropWidth; ++x) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      // Two belts hold the clouds: one around row 60 that sways by 25 pixels once across the
      // width, and a narrower, level one at row 125. A single whole sine keeps the first one
      // wrapping.
      const float band = std::exp(-std::pow((fy - 60.0f - 25.0f * std::sin(tau * fx / W)) / 22.0f, 2.0f)) +
                         std::exp(-std::pow((fy - 125.0f) / 12.0f, 2.0f));
      const float cloud = wrappedNoise(fx, fy * 3.0f, 80, 9u, 4);
      // Noise below 0.45 leaves clear sky, and from about 0.78 upwards the cloud is full.
      const float amount = std::clamp((cloud - 0.45f) * 3.0f, 0.0f, 1.0f) * band;
      blendPixel(canvas, x, y, mix(rgb(70, 86, 132), rgb(206, 136, 130), fy / 170.0f), amount * 0.7f);
    }
  }
  fillBelow(canvas, [](float x) { return 178.0f + waves(x, {{2, 6, 0.7f}, {5, 4, 2.0f}}) + peaks(x, {{24, 4.0f, 0.1f}}); },
            [](float, float y) { return mix(rgb(120, 80, 120), rgb(80, 50, 90), (y - 170.0f) / 45.0f); });
  return canvas;
}

// Ruined architecture as one shape: broken columns, arches and walls.
Shape brokenColumn(float x, float base, float height, float radius, float breakTilt) {
  const Shape shaft = box(x, base - height * 0.5f, radius, height * 0.5f);
  const Shape cut = [x, base, height, breakTilt](float px, float py) {
    // Negative, and so inside, below a slanted line through the top of the shaft. With a tilt of
    // 0.5 and a radius of 12 the break falls 6 pixels on the right; on the left the line rises
    // above the shaft, which keeps its flat top there.
    return (base - height + (px - x) * breakTilt) - py;
  };
  return unite(intersect(shaft, cut), box(x, base - 3.0f, radius * 1.5f, 3.0f));
}

Shape arch(float x, float base, float width, float height) {
  const Shape block = box(x, base - height * 0.5f, width * 0.5f, height * 0.5f);
  // The circle has the same radius as the doorway's half width and sits on its upper edge, giving
  // a round head. The stone left above it is 0.4 of the height minus 0.3 of the width: for the
  // ruins' extreme of 50 high and 60 wide, 2 pixels.
  const Shape opening = unite(box(x, base - height * 0.3f, width * 0.3f, height * 0.3f), circle(x, base - height * 0.6f, width * 0.3f));
  return subtract(block, opening);
}

Canvas ruinsMiddle() {
  Canvas canvas = emptyLayer();
  const Colour stone = rgb(100, 84, 114);
  scatter(9, 33u, [&canvas, stone](float x, Random& random) {
    const float base = 196.0f;
    Shape ruin = arch(x, base, between(random, 40.0f, 60.0f), between(random, 50.0f, 80.0f));
    // The bite is taken out before the columns are joined on, so that they stay whole. It starts
    // 52 pixels above the base, and lower arches are not touched by it.
    if (uniform(random) < 0.5f) ruin = subtract(ruin, circle(x + between(random, -20.0f, 20.0f), base - 70.0f, 18.0f));
    for (int column = 0; column < 2; ++column) {
      const float cx = x + (column == 0 ? -38.0f : 38.0f) + between(random, -5.0f, 5.0f);
      ruin = unite(ruin, brokenColumn(cx, base, between(random, 40.0f, 95.0f), 5.0f, between(random, -0.6f, 0.6f)));
    }
    paintWrapped(canvas, ruin, [stone](float px, float py) {
      return scaled(stone, 0.85f + 0.25f * wrappedNoise(px, py, 8, 12u, 2) - (py - 100.0f) * 0.0015f);
    }, x - 60.0f, 80.0f, x + 60.0f, H);
  });
  // Painted last, with its skyline between 187 and 197, to bed the ruins' feet at 196 into the
  // ground.
  fillBelow(canvas, [](float x) { return 192.0f + waves(x, {{3, 3, 1.1f}, {7, 2, 0.4f}}); },
            [stone](float, float) { return scaled(stone, 0.7f); });
  return canvas;
}

Canvas ruinsNear() {
  Canvas canvas = emptyLayer();
  const Colour sandstone = rgb(214, 168, 110);
  scatter(4, 61u, [&canvas, sandstone](float x, Random& random) {
    const float height = between(random, 110.0f, 175.0f);
    const float radius = between(random, 10.0f, 13.0f);
    const float tilt = between(random, -0.5f, 0.5f);
    const Shape column = brokenColumn(x, 210.0f, height, radius, tilt);
    // Cut with the same slanted line as the column, so the capital is broken off along with the
    // shaft instead of floating above the gap.
    const Shape capital = intersect(box(x, 210.0f - height + 5.0f, radius * 1.5f, 4.0f), [x, height, tilt](float px, float py) {
      return (210.0f - height + (px - x) * tilt) - py;
    });
    const Shape whole = unite(column, capital);
    paintWrapped(canvas, outline(whole, 1.3f), nearRim, x - 40.0f, 0.0f, x + 40.0f, H);
    paintWrapped(canvas, whole, [x, radius, sandstone](float px, float py) {
      const float across = (px - x) / radius;
      // across runs from -1 to 1 over the shaft, so the cosine gives nearly three flutes. Light
      // falls from 1 at the left edge to 0.3 at the right.
      const float flute = 0.5f + 0.5f * std::cos(across * 9.0f);
      const float light = std::clamp(0.75f - across * 0.45f, 0.2f, 1.0f);
      const float grit = wrappedNoise(px * 2.0f, py, 8, 14u, 2);
      return scaled(sandstone, 0.45f + 0.55f * light - 0.12f * flute + 0.15f * grit);
    }, x - 40.0f, 0.0f, x + 40.0f, H);
  });
  scatter(11, 62u, [&canvas, sandstone](float x, Random& random) {
    const float w = between(random, 8.0f, 20.0f);
    const float h = between(random, 6.0f, 12.0f);
    // The blocks tip about a point on row 207, close to the ground line, by up to a quarter of a
    // radian. The ground painted afterwards hides their lower corners.
    const Shape block = turned(box(x, 207.0f - h * 0.5f, w, h, 1.5f), {x, 207.0f}, between(random, -0.25f, 0.25f));
    paintWrapped(canvas, outline(block, 1.0f), nearRim, x - 30, 170, x + 30, H);
    paintWrapped(canvas, block, verticalGradient(scaled(sandstone, 1.1f), sandstone, scaled(sandstone, 0.5f), 207.0f - h * 2.0f, 207.0f),
                 x - 30, 170, x + 30, H);
  });
  fillBelow(canvas, [](float x) { return 207.0f + waves(x, {{5, 2, 0.3f}, {13, 1, 1.0f}}); },
            [sandstone](float px, float py) { return scaled(sandstone, 0.45f + 0.2f * wrappedNoise(px, py, 4, 19u, 2)); });
  return canvas;
}

// ---- City at night

void windows(Canvas& canvas, float left, float right, float top, float bottom, Random& random, float lit, Colour glow) {
  for (float y = top + 4.0f; y < bottom - 3.0f; y += 6.0f) {
    for (float x = left + 3.0f; x < right - 3.0f; x += 5.0f) {
      // `lit` is the share of windows that glow: 0.18 leaves roughly four in five dark. A dark
      // window uses one random value and a lit one two.
      if (uniform(random) > lit) continue;
      const Colour colour = scaled(glow, between(random, 0.7f, 1.05f));
      paintWrapped(canvas, box(x + 1.0f, y + 1.5f, 1.0f, 1.5f), colour, x - 2, y - 2, x + 4, y + 5);
    }
  }
}

Canvas cityFar() {
  Canvas canvas = skyLayer(rgb(8, 10, 34), rgb(34, 28, 72), rgb(90, 50, 100), 185.0f);
  Random stars = seeded(88u);
  // Stars come first, so that the moon's disc covers those behind it and the towers cover the low
  // ones.
  for (int star = 0; star < 160; ++star) {
    const int x = static_cast<int>(between(stars, 0.0f, W));
    const int y = static_cast<int>(between(stars, 0.0f, 130.0f));
    addPixel(canvas, x, y, rgb(220, 220, 255), between(stars, 0.3f, 0.9f));
  }
  fill(canvas, circle(520.0f, 42.0f, 13.0f), litBall(rgb(230, 230, 210), 520.0f, 42.0f, 13.0f));
  skyGlow(canvas, {520.0f, 42.0f}, 45.0f, rgb(200, 200, 255, 0.25f));
  // The distant skyline sinks into the haze over the city: paler, softer and
  // dimmer-windowed than the towers in front of it, and paler still at its foot.
  const Shader distantWall = verticalGradient(rgb(60, 48, 96), rgb(74, 56, 106), rgb(96, 66, 118), 120.0f, H);
  // Windows draw from a generator of their own. How many values they use depends on the size of a
  // tower, and taking them from scatter's generator would move the towers after it.
  Random random = seeded(90u);
  scatter(26, 91u, [&canvas, &random, &distantWall](float x, Random& own) {
    const float width = between(own, 14.0f, 30.0f);
    const float top = between(own, 120.0f, 165.0f);
    paintWrapped(canvas, box(x, (top + H) * 0.5f, width * 0.5f, (H - top) * 0.5f), distantWall, x - width, top - 1, x + width, H);
    windows(canvas, x - width * 0.5f, x + width * 0.5f, top, H, random, 0.18f, rgb(112, 96, 104));
  });
  return canvas;
}

Canvas cityMiddle() {
  Canvas canvas = emptyLayer();
  Random random = seeded(120u);
  scatter(12, 121u, [&canvas, &random](float x, Random& own) {
    const float width = between(own, 30.0f, 48.0f);
    const float top = between(own, 60.0f, 140.0f);
    // Adding 1 to both the centre and the half height leaves the top where it was and pushes the
    // foot 2 pixels below the picture.
    const Shape tower = box(x, (top + H) * 0.5f + 1.0f, width * 0.5f, (H - top) * 0.5f + 1.0f);
    paintWrapped(canvas, tower, [x](float px, float) { return px < x - 6.0f ? rgb(44, 56, 96) : rgb(30, 38, 70); },
                 x - width, top - 1, x + width, H);
    if (uniform(own) < 0.6f) {
      // The mast reaches 18 pixels above the roof, and the red lamp below is centred on its tip.
      paintWrapped(canvas, box(x + 5.0f, top - 9.0f, 0.8f, 9.0f), rgb(60, 70, 100), x, top - 20, x + 10, top);
      paintWrapped(canvas, circle(x + 5.0f, top - 18.0f, 1.5f), rgb(255, 60, 60), x, top - 22, x + 10, top - 14);
    }
    windows(canvas, x - width * 0.5f, x + width * 0.5f, top, H, random, 0.35f,
            uniform(own) < 0.5f ? rgb(240, 200, 110) : rgb(130, 210, 240));
  });
  return canvas;
}

Canvas cityNear() {
  Canvas canvas = emptyLayer();
  const Colour concrete = rgb(70, 72, 96);
  for (int pillar = 0; pillar < 4; ++pillar) {
    // Pillars at 80, 240, 400 and 560 are 160 apart, and so are the last and the first across the
    // seam.
    const float x = 80.0f + static_cast<float>(pillar) * 160.0f;
    const Shape support = polygon({{x - 7, 172}, {x + 7, 172}, {x + 10, H}, {x - 10, H}});
    paintWrapped(canvas, outline(support, 1.2f), nearRim, x - 15, 165, x + 15, H);
    paintWrapped(canvas, support, horizontalGradient(scaled(concrete, 1.2f), scaled(concrete, 0.6f), x - 10, x + 10), x - 15, 165, x + 15, H);
  }
  // With a half width of W the deck runs from -320 to 960. Its outlined ends fall outside the
  // picture, so it needs no wrapped copies. It is painted after the pillars and covers their tops,
  // which start at 172 while the deck ends at 174.
  const Shape deck = box(W * 0.5f, 168.0f, W, 6.0f);
  paint(canvas, outline(deck, 1.2f), nearRim, 0, 155, W, 180);
  paint(canvas, deck, verticalGradient(scaled(concrete, 1.3f), concrete, scaled(concrete, 0.5f), 162, 174), 0, 155, W, 180);
  paint(canvas, box(W * 0.5f, 163.5f, W, 0.8f), rgb(255, 60, 200), 0, 160, W, 166);
  paint(canvas, box(W * 0.5f, 172.5f, W, 0.7f), rgb(60, 240, 255), 0, 170, W, 175);
  scatter(10, 150u, [&canvas](float x, Random& random) {
    const float width = between(random, 24.0f, 50.0f);
    const float top = between(random, 186.0f, 200.0f);
    // Shifted and stretched by 2 so that the outline's lower edge falls outside the picture.
    const Shape roof = box(x, (top + H) * 0.5f + 2.0f, width * 0.5f, (H - top) * 0.5f + 2.0f);
    paintWrapped(canvas, outline(roof, 1.2f), nearRim, x - width, top - 20, x + width, H);
    paintWrapped(canvas, roof, verticalGradient(rgb(60, 52, 80), rgb(36, 32, 52), rgb(20, 18, 30), top, H), x - width, top - 20, x + width, H);
    if (uniform(random) < 0.5f) {
      // The tank's body spans 15 to 3 pixels above the roof, and the flat slab under it joins it
      // to the roof.
      const Shape tank = unite(box(x - 6.0f, top - 9.0f, 6.0f, 6.0f, 2.0f), box(x - 6.0f, top - 2.0f, 7.0f, 1.0f));
      paintWrapped(canvas, outline(tank, 1.0f), nearRim, x - 20, top - 20, x + 5, top + 2);
      paintWrapped(canvas, tank, rgb(120, 90, 80), x - 20, top - 20, x + 5, top + 2);
    }
    paintWrapped(canvas, box(x + width * 0.25f, top + 6.0f, 3.0f, 1.0f), rgb(255, 220, 120), x, top, x + width, top + 10);
  });
  return canvas;
}

// ---- Mountains

// How brightly a rock face below a ridge takes the light, 0 to 1. Broad faces
// follow the slope of the ridge's large shapes, the line between them leaning
// and wandering as it runs down like a real spur; the ridge's small notches
// only shade the crest; a bump texture breaks up the rest. No column keeps one
// shade from the crest to the foot, so the faces never read as vertical bands.
float rockLight(const std::function<float(float)>& broadRidge, const std::function<float(float)>& ridge, float px,
                float py, uint32_t seed) {
  const float depth = std::max(0.0f, py - ridge(px));
  // The point on the ridge that shades this pixel drifts 0.6 pixels to the left for each pixel of
  // depth, with noise making the line wander.
  const float spur = px - depth * 0.6f + 22.0f * (wrappedNoise(px, py * 1.4f, 40, seed, 3) - 0.5f);
  // y grows downwards, so faces that drop towards the right are the bright ones. tanh limits the
  // effect: a drop of 4 over the 10 pixels gives 0.83 and adds about 0.32 to the light.
  const float face = std::tanh((broadRidge(spur + 5.0f) - broadRidge(spur - 5.0f)) * 0.3f);
  // Fades with depth, to about 5% at 15 pixels below the crest.
  const float crest = std::tanh((ridge(px + 1.0f) - ridge(px - 1.0f)) * 0.6f) * std::exp(-depth / 5.0f);
  // The difference between two noise samples on a diagonal acts as the slope of a bumpy surface.
  // Both must use the same seed and cell.
  const float bump = wrappedNoise(px + 1.0f, py - 1.0f, 10, seed + 1u, 3) - wrappedNoise(px - 1.0f, py + 1.0f, 10, seed + 1u, 3);
  return std::clamp(0.5f + 0.38f * face + 0.18f * crest + 2.2f * bump, 0.0f, 1.0f);
}

// Snow above a ragged snow line and along the crest, melting into the rock over
// a pixel or two.
Colour snowCapped(Colour rock, Colour snow, float py, float crest, float snowLine, float grain) {
  // Taking the larger distance means snow has to lie above both limits. With a snow line of 106
  // and a crest limit of 90, even grain gives snow at row 80 and rock at row 95. Grain moves the
  // border up or down, and the mix takes one pixel either side of it.
  const float below = std::max(py - snowLine, py - crest) + 6.0f * (grain - 0.5f);
  return mix(snow, rock, std::clamp(below * 0.5f + 0.5f, 0.0f, 1.0f));
}

Canvas mountainsFar() {
  Canvas canvas = skyLayer(rgb(50, 84, 140), rgb(120, 158, 200), rgb(186, 206, 220), 150.0f);
  for (int y = 0; y < 110; ++y) {
    for (int x = 0; x < backdropWidth; ++x) {
      // Four times y flattens the noise into long, thin streaks of cloud.
      const float cloud = wrappedNoise(static_cast<float>(x), static_cast<float>(y) * 4.0f, 128, 301u, 4);
      blendPixel(canvas, x, y, rgb(230, 236, 245), std::clamp((cloud - 0.55f) * 2.0f, 0.0f, 1.0f) * 0.6f);
    }
  }
  // Peaks are subtracted because y counts from the top. The broad shape is kept apart from the
  // notched ridge, as rockLight takes its large faces from the one and its crest from the other.
  const auto broad = [](float x) { return 150.0f - peaks(x, {{3, 55.0f, 0.4f}, {7, 18.0f, 1.3f}}); };
  const auto ridge = [broad](float x) { return broad(x) - peaks(x, {{17, 6.0f, 0.2f}}); };
  fillBelow(canvas, ridge, [broad, ridge](float px, float py) {
    const float light = rockLight(broad, ridge, px, py, 302u);
    const float grain = wrappedNoise(px, py * 2.0f, 16, 304u, 2);
    const float snowLine = 106.0f + 16.0f * (wrappedNoise(px, py, 32, 306u, 3) - 0.5f);
    const Colour rock = mix(rgb(92, 106, 146), rgb(128, 144, 178), light);
    const Colour snow = mix(rgb(172, 186, 214), rgb(228, 234, 246), light);
    // The limit of ridge + 20 lets the snow follow the crest as a band at most about 20 pixels
    // deep.
    return snowCapped(rock, snow, py, ridge(px) + 20.0f, snowLine, grain);
  });
  return canvas;
}

Canvas mountainsMiddle() {
  Canvas canvas = emptyLayer();
  // The same construction as the far range but lower, with stronger contrast in the rock; columns
  // above the ridge stay transparent.
  const auto broad = [](float x) { return 190.0f - peaks(x, {{5, 62.0f, 1.0f}, {11, 22.0f, 0.5f}}); };
  const auto ridge = [broad](float x) { return broad(x) - peaks(x, {{29, 6.0f, 2.0f}}); };
  fillBelow(canvas, ridge, [broad, ridge](float px, float py) {
    const float light = rockLight(broad, ridge, px, py, 310u);
    const float grain = wrappedNoise(px, py * 2.0f, 16, 312u, 3);
    const Colour rock = mix(rgb(60, 56, 68), rgb(126, 116, 120), 0.85f * light + 0.15f * grain);
    const Colour snow = mix(rgb(168, 178, 204), rgb(245, 248, 255), light);
    const float snowLine = 130.0f + 20.0f * (wrappedNoise(px, py, 32, 314u, 3) - 0.5f);
    return snowCapped(rock, snow, py, ridge(px) + 24.0f, snowLine, grain);
  });
  return canvas;
}

Canvas mountainsNear() {
  Canvas canvas = emptyLayer();
  // The base of 217 lies below the last row, so it is the peaks alone that lift this range into
  // view.
  const auto broad = [](float x) { return 217.0f - peaks(x, {{4, 40.0f, 0.6f}, {9, 18.0f, 1.7f}}); };
  const auto crag = [broad](float x) { return broad(x) - peaks(x, {{23, 6.0f, 0.3f}}); };
  // The rim uses the crag's own skyline raised by 1.3 pixels, so it follows every notch.
  fillBelow(canvas, [crag](float x) { return crag(x) - 1.3f; }, [](float, float) { return nearRim; });
  fillBelow(canvas, crag, [broad, crag](float px, float py) {
    const float light = rockLight(broad, crag, px, py, 322u);
    const float grain = wrappedNoise(px * 1.5f, py * 1.5f, 8, 320u, 3);
    return mix(rgb(46, 38, 34), rgb(140, 112, 90), light * 0.75f + 0.25f * grain);
  });
  scatter(22, 330u, [&canvas, crag](float x, Random& random) {
    const float height = between(random, 28.0f, 52.0f);
    // Trees root at least 14 pixels below the skyline and no higher than row 200: a crag at 180
    // gives 200 and one at 195 gives 209, before up to 10 more are added.
    const float base = std::max(crag(x) + 14.0f, 200.0f) + between(random, 0.0f, 10.0f);
    const Shape tree = conifer(x, base, height, height * 0.45f);
    paintWrapped(canvas, outline(tree, 1.0f), nearRim, x - height, base - height - 3, x + height, base + 3);
    paintWrapped(canvas, tree, [x](float px, float) {
      return px < x ? rgb(40, 110, 60) : rgb(20, 66, 40);
    }, x - height, base - height - 3, x + height, base + 3);
  });
  return canvas;
}

}  // namespace

// Returns the layers from far to near, and callers rely on that order to decide which one is
// opaque and which lies on top. Numbers other than 1 to 3 give the mountains. Each call paints
// everything again from fixed seeds, so the result is repeatable.
std::vector<Canvas> levelLayers(int level) {
  switch (level) {
    case 1: return {forestFar(), forestMiddle(), forestNear()};
    case 2: return {ruinsFar(), ruinsMiddle(), ruinsNear()};
    case 3: return {cityFar(), cityMiddle(), cityNear()};
    default: return {mountainsFar(), mountainsMiddle(), mountainsNear()};
  }
}
