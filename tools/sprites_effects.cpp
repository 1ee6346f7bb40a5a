// Shots, explosions and the smart-bomb wave: light rather than solid things, so
// most of them are soft-edged pictures with real alpha.
#include <algorithm>
#include <cmath>

#include "tools/art.h"
#include "tools/noise.h"
#include "tools/pictures.h"

namespace {

// Eases from 0 at edge0 to 1 at edge1, flat at both ends; a quarter of the way gives 0.156. The
// edges must differ, since their gap is the divisor.
float smoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// ---- Shots: the player's cool cyan bolt, the enemies' hot red star.

void drawPlayerShot(Canvas& cell, int) {
  // The paint order matters: the wide blue glow goes down first, then the tight cyan one, then the
  // solid discs, so the near-white core ends up on top.
  const float c = 25.0f;
  glowAll(cell, circle(c, c, 3.0f), rgb(40, 160, 255, 0.9f), 14.0f);
  glowAll(cell, circle(c, c, 3.5f), rgb(120, 255, 255, 0.9f), 6.0f);
  fill(cell, circle(c, c, 4.6f), rgb(110, 240, 255));
  fill(cell, circle(c, c, 3.0f), rgb(230, 255, 255));
}

void drawEnemyShot(Canvas& cell, int) {
  const float c = 25.0f;
  // The radius swells from 3 on the diagonals to 7.5 along the axes, because |cos(2 * angle)|
  // peaks four times a turn; the sixth power pinches those peaks into thin points. The result is
  // negative inside the star.
  const Shape star = [c](float x, float y) {
    const float angle = std::atan2(y - c, x - c);
    return std::hypot(x - c, y - c) - (3.0f + 4.5f * std::pow(std::abs(std::cos(2.0f * angle)), 6.0f));
  };
  glowAll(cell, circle(c, c, 3.0f), rgb(255, 40, 60, 0.85f), 11.0f);
  glowAll(cell, star, rgb(255, 120, 40, 0.9f), 4.0f);
  fill(cell, star, rgb(255, 90, 40));
  // This disc reaches 4.2, beyond the star's 3-pixel notches, and so gives the points a round
  // body.
  fill(cell, circle(c, c, 4.2f), rgb(255, 70, 40));
  fill(cell, circle(c, c, 2.6f), rgb(255, 240, 150));
}

// ---- Explosions: a white flash blooms into a ragged fireball, cools through
// orange and red, and drifts away as smoke.

Colour heatColour(float heat) {
  static const Colour stops[] = {rgb(70, 60, 64), rgb(190, 40, 20), rgb(255, 130, 30), rgb(255, 225, 110),
                                 rgb(255, 255, 240)};
  // Five stops make four spans. Heat 0.6 gives position 2.4, which is 40% of the way from stop 2
  // to stop 3. Capping the index at 3 lets heat 1 land exactly on the last stop instead of reading
  // past the array.
  const float position = std::clamp(heat, 0.0f, 1.0f) * 4.0f;
  const int index = std::min(3, static_cast<int>(position));
  return mix(stops[index], stops[index + 1], position - static_cast<float>(index));
}

struct Blast {
  float size;      // largest fireball radius
  // Must be at least 2, because drawExplosion divides by frames - 1 to make the last frame fall at
  // t = 1.
  int frames;
  uint32_t seed;
  int puffs;       // extra fireballs around the centre
};

// Paints one moment of the blast from scratch, back to front: fireballs with the shock ring, then
// sparks, then the opening flash. Nothing carries over between frames, so everything follows from
// `blast` and `frame`, which must lie in 0 to frames - 1.
void drawExplosion(Canvas& cell, const Blast& blast, int frame) {
  const float t = static_cast<float>(frame) / static_cast<float>(blast.frames - 1);
  const float centre = static_cast<float>(cell.width) * 0.5f;
  // Fast at first and then easing off: halfway through, the fireball has already made 82% of its
  // growth.
  const float growth = 1.0f - std::pow(1.0f - t, 2.5f);
  // Full strength until t = 0.45, then down to nothing on the last frame, so the fireball leaves
  // no remnant.
  const float fade = 1.0f - smoothStep(0.45f, 1.0f, t);
  const float cooling = 1.25f - 1.05f * t;
  // Reseeding on every frame puts the same puffs and sparks in the same places each time. The
  // number and order of draws must therefore not depend on the frame, or the pieces would jump
  // about.
  Random random = seeded(blast.seed);
  struct Puff {
    Point at;
    float radius;
  };
  // Entry 0 is the main fireball, and the pixel loop relies on that to give it different timing
  // from the rest.
  std::vector<Puff> puffs{{{centre, centre}, blast.size}};
  for (int i = 0; i < blast.puffs; ++i) {
    const float angle = between(random, 0.0f, tau);
    const float reach = blast.size * between(random, 0.35f, 0.6f);
    puffs.push_back({{centre + std::cos(angle) * reach, centre + std::sin(angle) * reach}, blast.size * between(random, 0.45f, 0.65f)});
  }
  // The ring spreads from 0.4 to 1.5 times the blast size, but its strength reaches zero at t =
  // 0.4, well before it gets that far.
  const float shock = blast.size * (0.4f + 1.1f * growth);
  const float shockStrength = std::max(0.0f, 1.0f - t * 2.5f);
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      float heat = 0.0f;
      float cover = 0.0f;
      for (size_t i = 0; i < puffs.size(); ++i) {
        const Puff& puff = puffs[i];
        // The outer puffs wait until growth passes about 0.115 and are full size by 0.885, so they
        // burst out of the main ball a little after it appears.
        const float lag = i == 0 ? growth : std::clamp(growth * 1.3f - 0.15f, 0.0f, 1.0f);
        const float radius = puff.radius * (0.15f + 0.85f * lag) + 0.5f;
        const float d = std::hypot(px - puff.at.x, py - puff.at.y);
        const float angle = std::atan2(py - puff.at.y, px - puff.at.x);
        // Noise sampled by angle makes the outline uneven, and its time coordinate makes it
        // writhe. Adding 8 keeps the first coordinate positive, as angle * 2 goes down to about
        // -6.28.
        const float ragged = 0.75f + 0.5f * valueNoise(angle * 2.0f + 8.0f, t * 3.0f + static_cast<float>(i), blast.seed + 7u);
        const float edge = radius * ragged;
        const float inside = 1.0f - d / edge;
        if (inside <= 0.0f) continue;
        const float turbulence = fractalNoise(px * 0.18f + t * 2.0f, py * 0.18f - t * 3.0f, blast.seed + static_cast<uint32_t>(i), 3);
        // Taking the maximum, not the sum, keeps overlapping puffs no hotter than the hottest of
        // them. Cooling falls from 1.25 to 0.2, which moves the whole ball down the colour stops.
        heat = std::max(heat, (0.35f + 0.75f * inside + 0.45f * (turbulence - 0.5f)) * cooling);
        // The outer 18% of the radius is a soft edge; halfway through it, at inside = 0.09, cover
        // is 0.5.
        cover = std::max(cover, smoothStep(0.0f, 0.18f, inside));
      }
      if (cover > 0.0f) {
        const Colour colour = heatColour(heat);
        // Cool parts are thinner, like smoke; from heat 0.65 upwards only the fade limits the
        // opacity.
        blendPixel(cell, x, y, withAlpha(colour, fade * std::min(1.0f, 0.35f + heat)), cover);
      }
      if (shockStrength > 0.0f) {
        const float ring = std::abs(std::hypot(px - centre, py - centre) - shock);
        if (ring < 3.0f) addPixel(cell, x, y, rgb(255, 220, 160), shockStrength * (1.0f - ring / 3.0f) * 0.7f);
      }
    }
  }
  for (int spark = 0; spark < 14; ++spark) {
    const float angle = between(random, 0.0f, tau);
    const float speed = between(random, 0.6f, 1.2f);
    const float reach = blast.size * (0.3f + 1.2f * speed * growth);
    const Point at{centre + std::cos(angle) * reach, centre + std::sin(angle) * reach};
    // Each spark dies at its own moment, between t = 0.56 and t = 0.83. The skip below comes after
    // all three draws, so a dead spark does not shift the ones that follow.
    const float life = std::max(0.0f, 1.0f - t * between(random, 1.2f, 1.8f));
    if (life <= 0.0f) continue;
    const Point tail{centre + std::cos(angle) * reach * 0.85f, centre + std::sin(angle) * reach * 0.85f};
    glowAll(cell, capsule(tail, at, 0.6f), withAlpha(rgb(255, 200, 90), life), 2.0f);
  }
  // Gone by t = 1/6, which for a 20-frame blast means it shows on frames 0 to 3 only.
  const float flash = std::max(0.0f, 1.0f - t * 6.0f);
  if (flash > 0.0f) glowAll(cell, circle(centre, centre, blast.size * 0.3f), rgb(255, 255, 230), blast.size * 0.5f * flash + 1.0f);
}

// ---- The smart-bomb wave: a crackling curtain of energy as tall as the playfield.

void drawSmartBomb(Canvas& cell, int) {
  for (int y = 0; y < cell.height; ++y) {
    const float fy = static_cast<float>(y);
    // The curtain tapers to a point at both ends, and ripples along its height.
    const float taper = std::min(1.0f, std::min(fy, static_cast<float>(cell.height) - fy) / 10.0f);
    // Slow sine sway plus per-row noise. The noise depends only on the row and fixed seeds, so the
    // same curtain comes out each time.
    const float centre = 5.0f + 0.6f * std::sin(fy * 0.09f) + 0.4f * (noise1(fy * 0.5f, 31u) - 0.5f);
    const float halfWidth = taper * (2.6f + 1.6f * std::pow(std::abs(std::sin(fy * 0.13f)), 0.7f) + 0.4f * noise1(fy * 0.8f, 7u));
    const float bolt = centre + 2.0f * (noise1(fy * 0.9f, 99u) - 0.5f);
    for (int x = 0; x < cell.width; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      // The floor of 0.01 avoids dividing by zero on row 0, where the taper is 0.
      const float d = std::abs(px - centre) / std::max(halfWidth, 0.01f);
      if (d > 1.0f) continue;
      Colour colour = mix(rgb(30, 70, 255), rgb(120, 240, 255), std::pow(1.0f - d, 0.7f));
      // The white bolt wanders separately from the curtain's centre, but the test above has
      // already clipped it to the curtain.
      if (std::abs(px - bolt) < 0.9f) colour = rgb(250, 255, 255);
      blendPixel(cell, x, y, colour);
    }
  }
}

FrameArtist explosionArtist(Blast blast) {
  // The blast is captured by value, because the artist outlives this function's parameter.
  return [blast](Canvas& cell, int frame) { drawExplosion(cell, blast, frame); };
}

}  // namespace

FrameArtist playerShotArtist() { return drawPlayerShot; }
FrameArtist enemyShotArtist() { return drawEnemyShot; }
// Radius 23, 20 frames, seed 11 and three extra puffs. makeEffectSprites takes its artist from
// here too, so the settings stay in one place.
FrameArtist smallExplosionArtist() { return explosionArtist({23.0f, 20, 11u, 3}); }

void makeEffectSprites(PictureShelf& shelf) {
  saveSheet(shelf, SpriteId::PlayerShot, drawPlayerShot);
  saveSheet(shelf, SpriteId::EnemyShot, drawEnemyShot);
  saveSheet(shelf, SpriteId::SmallExplosion, smallExplosionArtist());
  saveSheet(shelf, SpriteId::LargeExplosion, explosionArtist({36.0f, 30, 23u, 5}));
  saveSheet(shelf, SpriteId::SmartBomb, drawSmartBomb);
}
