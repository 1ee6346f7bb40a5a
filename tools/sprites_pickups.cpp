// The five pick-ups and the two head-up icons that match them: small, bright and
// animated so that a prize catches the eye as it drifts by.
#include <algorithm>
#include <cmath>

#include "tools/art.h"
#include "tools/pictures.h"

namespace {

const Colour rim = rgb(16, 14, 28);

// `size` is a scale, not a width: at 10, s is 1 and the heart is roughly 13 wide and 12 high. Two
// circles form the lobes and a downward triangle the point, with the blend radius smoothing the
// joins.
Shape heartShape(float cx, float cy, float size) {
  const float s = size / 10.0f;
  const Shape lobes = unite(circle(cx - 2.9f * s, cy - 2.2f * s, 3.5f * s), circle(cx + 2.9f * s, cy - 2.2f * s, 3.5f * s));
  return blend(lobes, polygon({{cx - 6.0f * s, cy - 1.0f * s}, {cx + 6.0f * s, cy - 1.0f * s}, {cx, cy + 6.2f * s}}), 1.0f * s);
}

void drawHeart(Canvas& cell, float cx, float cy, float size) {
  const Shape heart = heartShape(cx, cy, size);
  // The light's centre and the small highlight are placed in proportion to the size, so they stay
  // put on the heart while drawHealthUp makes it beat.
  fillOutlined(cell, heart, litBall(rgb(235, 30, 60), cx - size * 0.1f, cy - size * 0.2f, size * 0.75f), rim);
  fill(cell, ellipse(cx - size * 0.3f, cy - size * 0.3f, size * 0.11f, size * 0.08f), rgb(255, 220, 230));
}

// Draws the neck first so that the round body covers its inner end, then the fuse and its spark.
// `spark` runs from 0 to 1 and stretches the flare from 1.2 to 2.4 pixels; the fuse's thickness
// and the spark's bright centre do not scale with `radius`.
void drawBombBody(Canvas& cell, float cx, float cy, float radius, float spark) {
  fillOutlined(cell, capsule({cx + radius * 0.55f, cy - radius * 0.55f}, {cx + radius * 0.8f, cy - radius * 0.8f}, radius * 0.3f),
               rgb(150, 150, 170), rim);
  fillOutlined(cell, circle(cx, cy, radius), litBall(rgb(50, 60, 110), cx, cy, radius), rim);
  fill(cell, capsule({cx + radius * 0.85f, cy - radius * 0.85f}, {cx + radius * 1.2f, cy - radius * 1.25f}, 0.6f), rgb(200, 170, 120));
  const Point tip{cx + radius * 1.25f, cy - radius * 1.3f};
  const float flare = 1.2f + 1.2f * spark;
  fill(cell, [tip, flare](float x, float y) {
    const float angle = std::atan2(y - tip.y, x - tip.x);
    // A four-pointed star again, its radius running from 0.55 of the flare on the diagonals to the
    // full flare along the axes.
    return std::hypot(x - tip.x, y - tip.y) - flare * (0.55f + 0.45f * std::pow(std::abs(std::cos(2.0f * angle)), 4.0f));
  }, rgb(255, 200, 60));
  fill(cell, circle(tip.x, tip.y, 0.8f), rgb(255, 255, 220));
}

// Three-by-five digits, stamped on the coins.
void drawDigits(Canvas& cell, const char* text, int left, int top, Colour ink) {
  // Each string holds a digit's 15 cells, row by row from the top left, three to a row.
  static const char* glyphs[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                 "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                 "111101111101111", "111101111001111"};
  for (int i = 0; text[i] != '\0'; ++i) {
    // The text may hold only the characters 0 to 9, as anything else would index outside the
    // table.
    const char* glyph = glyphs[text[i] - '0'];
    for (int bit = 0; bit < 15; ++bit) {
      // Bit 7, for example, falls in column 1 of row 2. Digits advance by 4 pixels: three of ink
      // and one of gap.
      if (glyph[bit] == '1') blendPixel(cell, left + i * 4 + bit % 3, top + bit / 3, ink);
    }
  }
}

// Layers the coin from back to front, with `p` as the position in the cycle from 0 to 1. The
// digits follow the moving shine, so it never washes them out.
void drawCoin(Canvas& cell, float p, Colour metal, Colour ink, const char* value) {
  const Shape coin = circle(10.0f, 10.0f, 8.6f);
  fillOutlined(cell, coin, litBall(metal, 10.0f, 10.0f, 8.6f), rim);
  fill(cell, outline(circle(10.0f, 10.0f, 7.0f), 0.45f), scaled(metal, 0.6f));
  // The shine is a slanted band where x + 0.6y is near `sweep`. Across the face that sum runs from
  // about 7 to 25, so a sweep starting at -12 leaves the coin plain for roughly the first half of
  // the cycle.
  const float sweep = -12.0f + 34.0f * p;
  fill(cell, intersect(circle(10.0f, 10.0f, 7.8f), [sweep](float x, float y) { return std::abs(x + y * 0.6f - sweep) - 1.3f; }),
       rgb(255, 255, 245, 0.85f));
  drawDigits(cell, value, 4, 8, ink);
  // A glint runs round the rim, so the coin never stands still.
  const float angle = tau * p;
  fill(cell, circle(10.0f + 7.8f * std::cos(angle), 10.0f + 7.8f * std::sin(angle), 1.1f), rgb(255, 255, 250));
}

void drawSparkle(Canvas& cell, Point at, float size, Colour colour) {
  // The arms are 0.45 thick on either side whatever their length, so without this exit a sparkle
  // that has shrunk to nothing would still leave a dot.
  if (size <= 0.2f) return;
  fill(cell, capsule({at.x - size, at.y}, {at.x + size, at.y}, 0.45f), colour);
  fill(cell, capsule({at.x, at.y - size}, {at.x, at.y + size}, 0.45f), colour);
}

void drawHealthUp(Canvas& cell, int frame) {
  // Frame 17 gives p = 1, where whole turns of sine and cosine return to the pose of frame 0.
  const float p = static_cast<float>(frame) / 17.0f;
  fillOutlined(cell, circle(10.0f, 10.0f, 9.0f), litBall(rgb(120, 230, 140), 10.0f, 10.0f, 9.0f), rim);
  fill(cell, circle(10.0f, 10.0f, 7.3f), rgb(240, 255, 240));
  // Two beats per cycle, with the size swinging between 8.6 and 11.4.
  drawHeart(cell, 10.0f, 10.6f, 10.0f + 1.4f * std::sin(tau * p * 2.0f));
  const float angle = tau * p;
  drawSparkle(cell, {10.0f + 8.0f * std::cos(angle), 10.0f + 8.0f * std::sin(angle)}, 1.6f, rgb(255, 255, 255));
}

void drawPoints500(Canvas& cell, int frame) {
  const float p = static_cast<float>(frame) / 17.0f;
  drawCoin(cell, p, rgb(255, 200, 40), rgb(110, 50, 0), "500");
  // The negative half of the sine is cut to 0, so the sparkle shows in the first half of the cycle
  // only.
  drawSparkle(cell, {16.0f, 3.5f}, 2.2f * std::max(0.0f, std::sin(tau * p)), rgb(255, 255, 220));
}

void drawPoints100(Canvas& cell, int frame) {
  const float p = static_cast<float>(frame) / 17.0f;
  drawCoin(cell, p, rgb(150, 200, 250), rgb(20, 40, 110), "100");
  // The shift of 3 radians is nearly half a turn, so this sparkle shows mostly in the second half
  // of the cycle, opposite to the one on the 500 coin.
  drawSparkle(cell, {3.5f, 4.0f}, 2.0f * std::max(0.0f, std::sin(tau * p + 3.0f)), rgb(235, 250, 255));
}

void drawBombUp(Canvas& cell, int frame) {
  const float p = static_cast<float>(frame) / 17.0f;
  const float ring = 0.5f + 0.5f * std::sin(tau * p);
  fill(cell, outline(circle(10.0f, 10.0f, 8.5f), 0.8f), mix(rgb(255, 120, 30), rgb(255, 230, 90), ring));
  // The fuse flickers three times for each pulse of the ring; the sine is mapped to the 0 to 1
  // that drawBombBody expects.
  drawBombBody(cell, 9.0f, 11.0f, 5.6f, 0.5f + 0.5f * std::sin(tau * p * 3.0f));
}

void drawFireUp(Canvas& cell, int frame) {
  const float p = static_cast<float>(frame) / 17.0f;
  fillOutlined(cell, box(10.0f, 10.0f, 8.6f, 8.6f, 2.5f), verticalGradient(rgb(255, 120, 40), rgb(220, 40, 20), rgb(140, 10, 20), 1, 19), rim);
  for (int chevron = 0; chevron < 3; ++chevron) {
    const float x = 4.5f + static_cast<float>(chevron) * 4.2f;
    // Each chevron peaks a third of a cycle after the one to its left, at p = 0, 1/3 and 2/3, so
    // the light runs rightwards. Clamping keeps each one at its base colour for half the cycle.
    const float lit = std::clamp(std::cos(tau * (p - static_cast<float>(chevron) / 3.0f)), 0.0f, 1.0f);
    const Shape arrow = unite(capsule({x, 5.5f}, {x + 3.5f, 10.0f}, 1.0f), capsule({x + 3.5f, 10.0f}, {x, 14.5f}, 1.0f));
    fill(cell, arrow, mix(rgb(255, 200, 80), rgb(255, 255, 230), lit));
  }
}

void drawHeartIcon(Canvas& cell, int) { drawHeart(cell, 10.0f, 10.8f, 16.0f); }

// Icons ignore the frame, so the spark is held at a steady 0.7.
void drawBombIcon(Canvas& cell, int) { drawBombBody(cell, 8.5f, 11.5f, 6.8f, 0.7f); }

}  // namespace

FrameArtist pickUpArtist(int kind) {
  static const FrameArtist artists[] = {drawHealthUp, drawPoints500, drawPoints100, drawBombUp, drawFireUp};
  // Kinds count from 1. Values out of range fall to the nearest end, so 0 gives the health artist
  // and 9 the fire one.
  return artists[std::clamp(kind, 1, 5) - 1];
}

void makePickUpSprites(PictureShelf& shelf) {
  // Must stay in the same order as the table in pickUpArtist, since one kind number picks both the
  // sprite and its artist.
  const int32_t pickUps[] = {SpriteId::HealthUp, SpriteId::Points500, SpriteId::Points100, SpriteId::BombUp,
                             SpriteId::FireUp};
  for (int kind = 1; kind <= 5; ++kind) saveSheet(shelf, pickUps[kind - 1], pickUpArtist(kind));
  saveSheet(shelf, SpriteId::Heart, drawHeartIcon);
  saveSheet(shelf, SpriteId::Bomb, drawBombIcon);
}
