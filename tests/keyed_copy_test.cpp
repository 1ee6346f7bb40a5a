/*
 * Draws the same pictures twice, once through the copy that follows an image's visible runs and
 * once through SDL's own blit, and demands the same pixels and rectangles. The first fixture uses
 * small painted pictures, cut and placed at awkward spots; the second loads sheets from files and
 * draws whole frames with their runs in place and taken away. Runs describe an image as it was
 * when they were found, so painting and keying come before that step, and some tests change the
 * image afterwards on purpose.
 */
#include "present/keyed_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "gameplay/actor_drawing.h"
#include "gameplay/background_layer.h"
#include "level/level_context.h"
#include "level/sprite_sheet.h"
#include "present/screen.h"
#include "support/started_game.h"

namespace {

// Repeatable noise for pictures and backgrounds.
struct Noise {
  // The whole sequence follows from this start value: two Noise objects with the same seed give
  // the same numbers. Unsigned arithmetic wraps, so the state cannot overflow.
  Uint32 state;
  Uint32 next() {
    state = state * 1664525u + 1013904223u;
    // Drops the lowest eight bits, which repeat soonest in such a generator; 24 bits remain.
    return state >> 8;
  }
  // From 0 to n - 1; n must be above 0, or the remainder divides by zero.
  int below(int n) { return static_cast<int>(next() % static_cast<Uint32>(n)); }
};

// Gives the new surface the depth and masks of the format, so that it can stand in for the screen
// or a sheet made for it. The caller frees it.
SDL_Surface* surfaceLike(const SDL_PixelFormat& format, int width, int height) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format.BitsPerPixel, format.Rmask, format.Gmask,
                              format.Bmask, format.Amask);
}

template <typename Pixel>
Pixel& pixel(SDL_Surface* surface, int x, int y) {
  // pitch counts bytes and may exceed the width's share because SDL pads rows, so the row is found
  // in bytes before the cast. Pixel must be as wide as the surface's own pixels, and the place is
  // not checked against the edges.
  return reinterpret_cast<Pixel*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// Writes straight into memory, so a clip rectangle does not hold it back. Two surfaces of the same
// size and format filled from the same seed are equal pixel for pixel.
void fillWithNoise(SDL_Surface* surface, Uint32 seed) {
  Noise noise{seed};
  const int rowBytes = surface->w * surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int at = 0; at < rowBytes; ++at) row[at] = static_cast<Uint8>(noise.next());
  }
}

// Copies raw rows without a blit, so key, alpha and clipping play no part. Both surfaces need the
// same pixel size, and the target must be at least as large as the source.
void copyPixels(SDL_Surface* from, SDL_Surface* to) {
  for (int y = 0; y < from->h; ++y) {
    std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch,
                static_cast<const Uint8*>(from->pixels) + y * from->pitch,
                static_cast<size_t>(from->w * from->format->BytesPerPixel));
  }
}

// Expects surfaces of equal size and format. The padding at the end of rows is left out, as its
// contents mean nothing.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
  const int bytes = a->format->BytesPerPixel;
  int count = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    // Most comparisons find nothing, so equal rows are passed over whole and only a differing row
    // is counted pixel by pixel.
    if (std::memcmp(rowA, rowB, static_cast<size_t>(a->w * bytes)) == 0) continue;
    for (int x = 0; x < a->w; ++x) count += std::memcmp(rowA + x * bytes, rowB + x * bytes, bytes) != 0 ? 1 : 0;
  }
  return count;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string describe(const SDL_Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
         std::to_string(r.h) + ")";
}

// A keyed 16-bit picture whose first rows hold the awkward cases, the rest noise
// with stretches of key of every length. Colours one step from the key sit right
// next to it.
void paintKeyedPicture(SDL_Surface* image, Uint16 key) {
  Noise noise{7};
  const auto colour = [&] {
    Uint16 value = static_cast<Uint16>(noise.next());
    // Noise that happens to hit the key has one bit flipped; otherwise the row meant to be fully
    // opaque could get a hole.
    return value == key ? static_cast<Uint16>(key ^ 0x0800) : value;
  };
  for (int y = 0; y < image->h; ++y) {
    for (int x = 0; x < image->w; ++x) {
      Uint16 value = colour();
      switch (y) {
        case 0: value = key; break;                                  // fully transparent
        case 1: break;                                               // fully opaque
        case 2: value = x == 0 ? key : value; break;                 // key at the row's start
        case 3: value = x == image->w - 1 ? key : value; break;      // key at the row's end
        case 4: value = x % 2 == 0 ? key : value; break;             // single pixels, key first
        case 5: value = x % 2 == 1 ? key : value; break;             // single pixels, colour first
        // Repeats key, key + 1, key - 1, so a comparison that ignores the lowest bits would hide
        // visible pixels.
        case 6: value = x % 3 == 0 ? key : static_cast<Uint16>(key + (x % 3 == 1 ? 1 : -1)); break;
        // About a third of the pixels at random, and stripes seven wide that shift from row to
        // row: in row 8 columns 0 to 6, 28 to 34 and 56 to 62 are key.
        default: value = noise.below(3) == 0 || (x / 7 + y) % 4 == 0 ? key : value; break;
      }
      pixel<Uint16>(image, x, y) = value;
    }
  }
}

// A picture with its own alpha: transparent, opaque and faint rows, then noise
// with broad transparent margins.
void paintAlphaPicture(SDL_Surface* image) {
  Noise noise{11};
  const SDL_PixelFormat& format = *image->format;
  for (int y = 0; y < image->h; ++y) {
    for (int x = 0; x < image->w; ++x) {
      int alpha = noise.below(256);
      if (y == 0) alpha = 0;
      if (y == 1) alpha = 255;
      if (y == 2) alpha = x % 8;
      // From row 4 on, a picture 64 wide and 24 high is clear in its first 6 and last 8 columns
      // and in its last 3 rows. Row 3 keeps noise over its full width.
      if (y > 3 && (x < 6 || x > image->w - 9 || y > image->h - 4)) alpha = 0;
      const Uint32 colour = noise.next() & (format.Rmask | format.Gmask | format.Bmask);
      // Alpha is moved to where this format keeps it, so the picture must have 32-bit pixels but
      // not a fixed order of components.
      pixel<Uint32>(image, x, y) = colour | ((static_cast<Uint32>(alpha) << format.Ashift) & format.Amask);
    }
  }
}

// Source rectangles inside, across and beyond every edge of a 64 x 24 picture,
// and places on and off every edge of the 320 x 240 target.
const std::vector<SDL_Rect> sourceRects{
    {0, 0, 64, 24},   {17, 0, 13, 24},       {-5, -3, 20, 10}, {30, 5, 40, 30},     {60, 20, 65535, 65535},
    {10, 2, 0, 10},   {10, 2, 10, 0},        {63, 23, 1, 1},   {-100, -100, 50, 50}, {64, 0, 10, 10},
    {0, 24, 10, 10},  {-32768, -32768, 65535, 65535},
};
// For a picture 64 wide, -64 is just off the left edge and -63 shows one column; 257 loses one
// column on the right, 319 shows one and 320 none. The outermost values are the limits of SDL's
// 16-bit coordinates.
const std::vector<int> placesX{-32768, -70, -64, -63, -1, 0, 1, 150, 257, 300, 319, 320, 32767};
const std::vector<int> placesY{-32768, -41, -40, -1, 0, 10, 200, 215, 239, 240, 32767};

// Holds one image with its runs and two targets in the screen's format: byCopy for the copy under
// test, bySdl for SDL's answer. A test makes the image first and then compares the two.
class SheetCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game member is constructed with the fixture, before SetUp, so the screen has to be there
    // by now.
    ASSERT_NE(screenSurface, nullptr);
    screenFormat = *screenSurface->format;
    byCopy = surfaceLike(screenFormat, 320, 240);
    bySdl = surfaceLike(screenFormat, 320, 240);
  }
  void TearDown() override {
    // SDL_FreeSurface and delete both accept null, so a test may end without having made an image.
    // The game is still alive here, as members go only after TearDown.
    for (SDL_Surface* surface : {byCopy, bySdl, image}) SDL_FreeSurface(surface);
    delete runs;
  }

  // Overwrites image and runs without freeing them, so a test that makes a second picture must
  // release the first one itself.
  void makeKeyedImage() {
    image = surfaceLike(screenFormat, 64, 24);
    // Mapped through the image's format, because the key is compared as a stored pixel: on a 565
    // screen 254, 102, 254 becomes 0xFB3F.
    key = static_cast<Uint16>(SDL_MapRGB(image->format, 254, 102, 254));
    paintKeyedPicture(image, key);
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, key);
    // Comes after painting and after setting the key, since the runs are to cover what differs
    // from that key.
    runs = findVisibleRuns(image);
  }

  void makeAlphaImage() {
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 24, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    // The conversion is only wanted for its format, the one SDL picks for alpha pictures on this
    // display; its pixels are painted over below.
    image = SDL_DisplayFormatAlpha(raw);
    SDL_FreeSurface(raw);
    paintAlphaPicture(image);
    runs = findVisibleRuns(image);
  }

  // Draws `from` at (x, y) both ways on targets of the same noise and reports the
  // first way in which they part.
  ::testing::AssertionResult drawsAsSdl(SDL_Rect from, int x, int y) {
    // Both targets start from the same noise, so a pixel written by one way and left alone by the
    // other shows up, which a plain background might hide.
    fillWithNoise(byCopy, 3);
    fillWithNoise(bySdl, 3);
    SDL_Rect fromCopy = from, fromSdl = from;
    // SDL ignores the size of a destination on the way in and writes the clipped size on the way
    // out. The 5 by 5 would show if the copy obeyed it or left it standing.
    SDL_Rect toCopy{static_cast<Sint16>(x), static_cast<Sint16>(y), 5, 5};
    SDL_Rect toSdl = toCopy;
    copySheetPixels(image, runs, fromCopy, byCopy, toCopy);
    SDL_BlitSurface(image, &fromSdl, bySdl, &toSdl);
    const std::string where = describe(from) + " at " + std::to_string(x) + ", " + std::to_string(y);
    if (const int wrong = differingPixels(byCopy, bySdl); wrong != 0) {
      return ::testing::AssertionFailure() << wrong << " pixels differ drawing " << where;
    }
    if (!sameRect(toCopy, toSdl)) {
      return ::testing::AssertionFailure() << "destination " << describe(toCopy) << " instead of "
                                           << describe(toSdl) << " drawing " << where;
    }
    // The copy works on its own cut of the source; the rectangle it was given must come back as it
    // was.
    if (!sameRect(fromCopy, from)) return ::testing::AssertionFailure() << "source rectangle changed, " << where;
    return ::testing::AssertionSuccess();
  }

  // Every source rectangle at every place, on the whole target and inside a clip
  // rectangle.
  void expectEverywhereAsSdl() {
    // Two clips, 12 source rectangles, 13 columns and 11 rows make 3432 drawings. Because the
    // noise covers the whole target, a pixel drawn outside the smaller clip is found as well.
    const SDL_Rect clips[] = {{0, 0, 320, 240}, {50, 40, 100, 80}};
    for (const SDL_Rect& clip : clips) {
      SDL_Rect clipRect = clip;
      SDL_SetClipRect(byCopy, &clipRect);
      SDL_SetClipRect(bySdl, &clipRect);
      for (const SDL_Rect& from : sourceRects)
        for (int x : placesX)
          for (int y : placesY) ASSERT_TRUE(drawsAsSdl(from, x, y)) << "clip " << describe(clip);
    }
  }

  // Declared before the surfaces, so that it is constructed first, ahead of everything taken from
  // the screen.
  StartedGame game;
  SDL_PixelFormat screenFormat{};
  SDL_Surface* byCopy = nullptr;
  SDL_Surface* bySdl = nullptr;
  SDL_Surface* image = nullptr;
  VisibleRuns* runs = nullptr;
  Uint16 key = 0;
};

}  // namespace

TEST_F(SheetCopies, AKeyedImageLandsAsSdlDrawsItWhereverItIsCutAndPlaced) {
  makeKeyedImage();
  ASSERT_NE(runs, nullptr);
  expectEverywhereAsSdl();
}

TEST_F(SheetCopies, AnImageWithAlphaIsBlendedAsSdlBlendsItWhereverItIsCutAndPlaced) {
  makeAlphaImage();
  ASSERT_NE(runs, nullptr);
  expectEverywhereAsSdl();
}

// SDL 1.2 leaves an image converted to the display format with alpha at a
// per-surface alpha of 0 and blends it by its own alpha alone, whatever that
// value: the runs must blend it then too, not hand it to SDL. The picture is
// wiped after its runs were found, so only the runs can still draw it.
TEST_F(SheetCopies, RunsBlendAnImageWithAlphaWhateverItsSurfaceAlpha) {
  for (const Uint8 surfaceAlpha : {Uint8{0}, Uint8{128}, Uint8{255}}) {
    SCOPED_TRACE(static_cast<int>(surfaceAlpha));
    // Each pass needs a new picture, since the last one was wiped. On the first pass both pointers
    // are null, which is allowed.
    SDL_FreeSurface(image);
    delete runs;
    makeAlphaImage();
    SDL_SetAlpha(image, SDL_SRCALPHA, surfaceAlpha);
    fillWithNoise(bySdl, 3);
    SDL_Rect from{0, 0, 64, 24}, to{100, 100, 0, 0};
    SDL_BlitSurface(image, &from, bySdl, &to);
    SDL_FillRect(image, nullptr, 0);
    fillWithNoise(byCopy, 3);
    // A blit may write the clipped rectangles back, so both are set anew before the second
    // drawing.
    from = SDL_Rect{0, 0, 64, 24};
    to = SDL_Rect{100, 100, 0, 0};
    copySheetPixels(image, runs, from, byCopy, to);
    EXPECT_EQ(differingPixels(byCopy, bySdl), 0);
  }
}

// Every alpha against every source value and every target value of each colour
// component, all three components at once: the image's column is the source
// value (blue running the other way), its row the alpha, and each pass fills the
// target with one colour.
TEST_F(SheetCopies, EveryAlphaMovesEveryTargetComponentTowardsEverySourceValueAsSdlDoes) {
  SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  image = SDL_DisplayFormatAlpha(raw);
  SDL_FreeSurface(raw);
  for (Uint32 alpha = 0; alpha < 256; ++alpha) {
    for (Uint32 value = 0; value < 256; ++value) {
      // Column 10 in row 128, for example, holds red 10, green 10, blue 245 and alpha 128.
      pixel<Uint32>(image, static_cast<int>(value), static_cast<int>(alpha)) =
          SDL_MapRGBA(image->format, static_cast<Uint8>(value), static_cast<Uint8>(value),
                      static_cast<Uint8>(255 - value), static_cast<Uint8>(alpha));
    }
  }
  runs = findVisibleRuns(image);
  ASSERT_NE(runs, nullptr);
  SDL_Surface* targets[] = {surfaceLike(screenFormat, 256, 256), surfaceLike(screenFormat, 256, 256)};
  for (int value = 0; value < 64; ++value) {
    // Runs through the six bits of green; red and blue have five and go through theirs twice, blue
    // backwards. Value 40 gives red 8, green 40, blue 23.
    const Uint32 colour = static_cast<Uint32>((value & 31) << 11 | value << 5 | (31 - (value & 31)));
    for (SDL_Surface* target : targets) SDL_FillRect(target, nullptr, colour);
    SDL_Rect from{0, 0, 256, 256}, to{0, 0, 0, 0};
    copySheetPixels(image, runs, from, targets[0], to);
    // Set again so that SDL starts from the same rectangles, whatever the copy did to them.
    from = SDL_Rect{0, 0, 256, 256};
    to = SDL_Rect{0, 0, 0, 0};
    SDL_BlitSurface(image, &from, targets[1], &to);
    ASSERT_EQ(differingPixels(targets[0], targets[1]), 0) << "target colour " << colour;
  }
  for (SDL_Surface* target : targets) SDL_FreeSurface(target);
}

TEST_F(SheetCopies, RunsHoldEveryVisiblePixelAndNothingElse) {
  makeKeyedImage();
  // One entry more than there are rows: the runs of row y lie from entry y up to entry y + 1, so
  // the last row needs no special case.
  ASSERT_EQ(runs->rowStarts.size(), 25u);
  for (int y = 0; y < 24; ++y) {
    std::vector<bool> shown(64, false);
    // One past the last pixel of the run before. Starting at -1 lets the first run begin at column
    // 0, while later ones must leave a gap of at least one pixel: after a run over 0 to 4 the next
    // may start at 6, not at 5.
    int previousEnd = -1;
    for (int32_t at = runs->rowStarts[y]; at < runs->rowStarts[y + 1]; ++at) {
      const VisibleRun run = runs->runs[at];
      ASSERT_GT(run.length, 0);
      ASSERT_GT(run.start, previousEnd) << "runs are separate and in order, row " << y;
      previousEnd = run.start + run.length;
      for (int x = run.start; x < previousEnd; ++x) shown[x] = true;
    }
    // Checked both ways: a visible pixel missing from the runs fails just as a key pixel inside
    // one does.
    for (int x = 0; x < 64; ++x) EXPECT_EQ(shown[x], pixel<Uint16>(image, x, y) != key) << x << ", " << y;
  }
  EXPECT_EQ(runs->rowStarts[1] - runs->rowStarts[0], 0) << "the transparent row";
  EXPECT_EQ(runs->rowStarts[2] - runs->rowStarts[1], 1) << "the opaque row";
}

// Whatever changed since the runs were found, or whatever they cannot stand in
// for, SDL draws.
TEST_F(SheetCopies, ChangesTheRunsCannotFollowAreLeftToSdl) {
  struct Case {
    // keyed picks which picture is made; change is applied after its runs were found, so that they
    // no longer fit the image or the target.
    const char* name;
    bool keyed;
    std::function<void()> change;
  };
  const auto retarget = [this](int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    // Both targets are replaced together, because the comparison needs one format on both sides.
    // They stay in the fixture's members, which TearDown frees.
    SDL_FreeSurface(byCopy);
    SDL_FreeSurface(bySdl);
    byCopy = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, bits, r, g, b, a);
    bySdl = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, bits, r, g, b, a);
  };
  const Case cases[] = {
      {"another key", true, [this] { SDL_SetColorKey(image, SDL_SRCCOLORKEY, key ^ 0x0421); }},
      {"no key", true, [this] { SDL_SetColorKey(image, 0, 0); }},
      {"surface alpha", true, [this] { SDL_SetAlpha(image, SDL_SRCALPHA, 128); }},
      {"32-bit target", true, [&] { retarget(32, 0xff0000, 0xff00, 0xff, 0); }},
      {"555 target", true, [&] { retarget(16, 0x7c00, 0x03e0, 0x001f, 0); }},
      {"alpha switched off", false, [this] { SDL_SetAlpha(image, 0, 255); }},
      {"alpha and surface alpha", false, [this] { SDL_SetAlpha(image, SDL_SRCALPHA, 128); }},
      {"alpha and a key", false, [this] { SDL_SetColorKey(image, SDL_SRCCOLORKEY, 0xff808080u); }},
      {"alpha onto a 555 target", false, [&] { retarget(16, 0x7c00, 0x03e0, 0x001f, 0); }},
      {"target with alpha", false, [&] { retarget(32, 0xff0000, 0xff00, 0xff, 0xff000000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FreeSurface(image);
    delete runs;
    if (c.keyed) {
      makeKeyedImage();
    } else {
      makeAlphaImage();
    }
    c.change();
    for (const SDL_Rect& from : {SDL_Rect{0, 0, 64, 24}, SDL_Rect{-5, -3, 20, 10}}) {
      // At row 230 only 10 of the picture's 24 rows fit above the bottom edge, and the columns
      // cross the left edge, none, and the right edge. So SDL's path is checked for clipping and
      // for the returned rectangle too.
      for (int x : {-10, 100, 300}) EXPECT_TRUE(drawsAsSdl(from, x, 230));
    }
  }
}

namespace {

struct Rgb {
  Uint8 r, g, b;
};
// The colour the sheets are loaded with as their key, and the one the pictures below use for their
// holes. The two must agree, or the holes would be drawn.
constexpr Rgb keyColour{254, 102, 254};

// Writes a picture to a BMP file, with an alpha channel when `alpha` gives one.
void writePicture(const std::string& path, int width, int height, const std::function<Rgb(int, int)>& colour,
                  const std::function<int(int, int)>& alpha = nullptr) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xff0000, 0xff00, 0xff,
                                              alpha ? 0xff000000 : 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      const Uint32 a = alpha ? static_cast<Uint32>(alpha(x, y)) << 24 : 0;
      pixel<Uint32>(surface, x, y) = a | static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
    }
  }
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

// Depends on nothing but place and seed, so the same picture comes out in whatever order its
// pixels are asked for. Each component takes one byte of the mixed value.
Rgb noiseColour(int x, int y, int seed) {
  const Uint32 mixed = static_cast<Uint32>(x) * 73856093u ^ static_cast<Uint32>(y) * 19349663u ^
                      static_cast<Uint32>(seed) * 83492791u;
  return {static_cast<Uint8>(mixed), static_cast<Uint8>(mixed >> 8), static_cast<Uint8>(mixed >> 16)};
}

// A layer with transparent holes of many shapes: diagonal bands, blobs, and the
// whole of its first and last columns.
Rgb layerColour(int x, int y, int seed) {
  // Bands 23 pixels wide, every third one clear. With seed 1, row 0 is clear from 0 to 22, may
  // show from 23 to 68 and is clear again from 69. The seed also sets the slope, so the holes of
  // the three layers do not coincide.
  const bool band = (x + y * seed) / 23 % 3 == 0;
  const bool blob = ((x / 9) * (y / 5) + seed) % 7 == 0;
  // 639 is the last column of the 640 that the layers are written with; another width needs
  // another number here.
  const bool edge = x == 0 || x == 639;
  if (band || blob || edge) return keyColour;
  return noiseColour(x, y, seed);
}

// Draws level frames, once through the sheets' runs and once with the runs taken
// away, which leaves every copy to SDL.
class LevelFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    const int seeds[] = {1, 2, 3};
    const char* files[] = {"far.bmp", "middle.bmp", "near.bmp"};
    const int32_t slots[] = {SpriteId::FarLayer, SpriteId::MiddleLayer, SpriteId::NearLayer};
    // The three arrays are read with the same index, so seed, file and slot of a layer stand at
    // the same place in each.
    for (int layer = 0; layer < 3; ++layer) {
      const int seed = seeds[layer];
      writePicture(files[layer], 640, 215, [seed](int x, int y) { return layerColour(x, y, seed); });
      load(slots[layer], files[layer], keyedLoadMode, 640, 215);
    }
    writePicture("craft.bmp", 450, 40, [](int x, int y) {
      // Every cell of 45 by 20 starts with three clear columns and ends with two clear rows; the
      // diagonals add holes one pixel wide.
      return (x % 45 < 3 || (x + y) % 11 == 0 || y % 20 > 17) ? keyColour : noiseColour(x, y, 9);
    });
    // The picture of 450 by 40 holds 10 cells across and 2 down, hence 20 frames.
    load(SpriteId::Snake, "craft.bmp", keyedLoadMode, 45, 20)->frameCount = 20;
    writePicture(
        "glow.bmp", 50, 50, [](int x, int y) { return noiseColour(x, y, 5); },
        [](int x, int y) {
          const int dx = x - 25, dy = y - 25;
          // A round spot that is opaque in the middle and fades with the squared distance: 5
          // pixels out alpha is 230, from 12 pixels on it is 0.
          return dx * dx + dy * dy < 144 ? 255 - (dx * dx + dy * dy) : 0;
        });
    // The sheet counts as 10 by 10 with 20 pixels of padding on each side, which makes up the
    // picture's 50. Its glow reaches beyond the frame and is drawn 20 pixels further left and up.
    setSheetPadding(*load(SpriteId::PlayerShot, "glow.bmp", alphaLoadMode, 10, 10), 20.0f);
    // An overlay with clear stretches, faint edges below what a 16-bit target
    // shows, soft ramps and fully opaque patches.
    writePicture(
        "overlay.bmp", 320, 215, [](int x, int y) { return noiseColour(x, y, 4); },
        [](int x, int y) {
          const int ramp = (x * 7 + y * 3) % 300;
          // Column 10 of row 0 has a ramp of 70 and an alpha of 30; in row 1 the ramp is 73 and
          // counts double, giving 66. The steeper rows reach 255 early and so supply the opaque
          // patches.
          return ramp < 40 ? 0 : std::min(255, (ramp - 40) * (1 + y % 3));
        });
    load(SpriteId::Overlay, "overlay.bmp", alphaLoadMode, 320, 215);
  }
  // Releases the sheets while the game is still alive, and clears each slot so that nothing keeps
  // a pointer to a released sheet.
  void TearDown() override {
    for (SpriteSheet*& sheet : context->sheets) {
      releaseSpriteSheet(sheet);
      sheet = nullptr;
    }
  }

  SpriteSheet* load(int32_t slot, const char* path, int32_t mode, int32_t width, int32_t height) {
    // The key colour is passed in both modes, with width and height being those of one frame, not
    // of the whole picture.
    loadSpriteSheet(*context, slot, path, mode, keyColour.r, keyColour.g, keyColour.b, width, height);
    return context->sheets[slot];
  }

  // Three layers and the overlay at their offsets, then a row of craft and shots
  // at `shift` across and beyond every edge of the target.
  void drawFrameAt(const float (&offsets)[4], float shift) {
    SDL_Surface* target = game.app.backBuffer;
    // Both drawings of a frame go to the same back buffer, so what the first one left must be gone
    // before the second.
    clearToBlack(target);
    const int32_t layers[] = {SpriteId::FarLayer, SpriteId::MiddleLayer, SpriteId::NearLayer};
    for (int layer = 0; layer < 3; ++layer) drawLayer(context->sheets[layers[layer]], offsets[layer], 640, target);
    drawLayer(context->sheets[SpriteId::Overlay], offsets[3], 320, target);
    Enemy actors[12]{};
    for (int at = 0; at < 12; ++at) {
      ActorBody& body = actors[at].body;
      body.sprite = at % 3 == 2 ? SpriteId::PlayerShot : SpriteId::Snake;
      // Steps of 37.3 put the actors between pixels, so rounding is exercised too. Without a shift
      // they run from -50 to about 360; with a shift of 260 the fourth already stands at 321.9,
      // past the right edge.
      body.x = -50.0f + static_cast<float>(at) * 37.3f + shift;
      body.y = -30.0f + static_cast<float>(at * 53 % 290) - shift / 3.0f;
      body.frame = at * 3;
      // The list is linked by hand in array order, and the last next stays null from the
      // initialisation. The actors live on this stack, so the list is good only until the function
      // returns.
      if (at > 0) actors[at - 1].next = &actors[at];
    }
    drawActorList(ActorList{&actors[0]}, context->sheets, target);
  }

  // Sets the pointers aside instead of deleting them. It must not run twice in a row: the second
  // time would note null for each sheet, and giveRunsBack, going in order, would leave them with
  // that.
  void takeRunsAway() {
    for (SpriteSheet* sheet : context->sheets) {
      if (sheet == nullptr) continue;
      keptRuns.push_back({sheet, sheet->runs});
      sheet->runs = nullptr;
    }
  }
  void giveRunsBack() {
    for (const auto& [sheet, runs] : keptRuns) sheet->runs = runs;
    keptRuns.clear();
  }

  // Declared before the context, so it is constructed first and destroyed last.
  StartedGame game;
  std::unique_ptr<LevelContext> context = std::make_unique<LevelContext>();
  std::vector<std::pair<SpriteSheet*, VisibleRuns*>> keptRuns;
};

}  // namespace

TEST_F(LevelFrames, EveryLoadedSheetHasItsRuns) {
  for (int32_t slot : {SpriteId::FarLayer, SpriteId::MiddleLayer, SpriteId::NearLayer, SpriteId::Snake,
                       SpriteId::PlayerShot, SpriteId::Overlay}) {
    ASSERT_NE(context->sheets[slot], nullptr) << slot;
    // Needed for the frame comparison to mean anything: without runs both of its drawings would
    // come from SDL.
    EXPECT_NE(context->sheets[slot]->runs, nullptr) << slot;
  }
}

TEST_F(LevelFrames, AFrameDrawnThroughTheRunsIsTheFrameSdlDraws) {
  SDL_Surface* target = game.app.backBuffer;
  SDL_Surface* bySdl = surfaceLike(*target->format, 320, 240);
  // The values lie around the places where a layer wraps: 639.5 is just short of the layers' 640,
  // and 319.9 just short of the overlay's 320.
  const float offsets[][4] = {
      {0.0f, 0.0f, 0.0f, 0.0f},         {320.0f, 500.6f, 639.5f, 160.5f}, {639.5f, 320.0f, 500.6f, 319.9f},
      {319.9f, 1.2f, 620.0f, 0.4f},     {12.8f, 639.0f, 321.0f, 300.0f},
  };
  const float shifts[] = {0.0f, -41.7f, 33.2f, 260.0f};
  for (const auto& offset : offsets) {
    for (float shift : shifts) {
      takeRunsAway();
      drawFrameAt(offset, shift);
      // Kept aside because the second drawing uses the same back buffer.
      copyPixels(target, bySdl);
      std::vector<SDL_Rect> rectsBySdl;
      for (SpriteSheet* sheet : context->sheets) {
        // Each sheet keeps the rectangle of its last drawing, which the next drawing overwrites,
        // so they are noted now.
        if (sheet != nullptr) rectsBySdl.push_back(sheet->destRect);
      }
      giveRunsBack();

      drawFrameAt(offset, shift);
      EXPECT_EQ(differingPixels(target, bySdl), 0) << "offsets " << offset[0] << ", " << offset[1] << ", "
                                                   << offset[2] << ", " << offset[3] << ", shift " << shift;
      // Counts only the slots that are filled, in the order in which the rectangles were noted
      // above.
      size_t at = 0;
      for (SpriteSheet* sheet : context->sheets) {
        if (sheet != nullptr) {
          EXPECT_TRUE(sameRect(sheet->destRect, rectsBySdl[at++]));
        }
      }
    }
  }
  SDL_FreeSurface(bySdl);
}

// The runs are what is drawn: a pixel painted into a sheet after loading, where
// its image showed nothing, stays unseen.
TEST_F(LevelFrames, DrawingFollowsTheRunsFoundAtLoading) {
  SDL_Surface* target = game.app.backBuffer;
  SpriteSheet* craft = context->sheets[SpriteId::Snake];
  SpriteSheet* shot = context->sheets[SpriteId::PlayerShot];
  const Uint32 white = SDL_MapRGB(craft->surface->format, 255, 255, 255);
  // Column 0 lies in the clear strip of the first craft cell, and 1, 1 in the clear corner of the
  // glow. White would stand out on the black target if either were drawn.
  pixel<Uint16>(craft->surface, 0, 0) = static_cast<Uint16>(white);
  pixel<Uint32>(shot->surface, 1, 1) = 0xffffffff;
  clearToBlack(target);
  drawFrame(craft, 10.0f, 10.0f, 0, target);
  drawFrame(shot, 120.0f, 120.0f, 0, target);
  EXPECT_EQ(pixel<Uint16>(target, 10, 10), 0);
  // The shot is placed at 120 and its padding is 20, so the picture's corner lands on 100 and its
  // pixel 1, 1 on 101.
  EXPECT_EQ(pixel<Uint16>(target, 101, 101), 0);
  // Column 3 is the first beyond the clear strip. This makes sure its noise did not hit the key,
  // which would leave nothing to look for on the target.
  ASSERT_NE(pixel<Uint16>(craft->surface, 3, 0), static_cast<Uint16>(craft->surface->format->colorkey));
  EXPECT_EQ(pixel<Uint16>(target, 13, 10), pixel<Uint16>(craft->surface, 3, 0)) << "the craft itself is drawn";
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel<Uint32>(shot->surface, 25, 25), shot->surface->format, &r, &g, &b, &a);
  // At full alpha nothing of the black target may shine through, so the expected pixel is simply
  // this colour in the target's format.
  ASSERT_EQ(a, 255);
  EXPECT_EQ(pixel<Uint16>(target, 125, 125), SDL_MapRGB(target->format, r, g, b)) << "the shot itself is drawn";
}
