/*
 * Draws pictures whose pixels encode their own position and compares the back buffer with the same
 * formula, so a wrong cell, offset or size shows up as mismatched pixels. The fixture starts a
 * game, whitens its back buffer and empties the sheet slots afterwards. A test writes a BMP, loads
 * it into a slot, sets padding or frameCount on the sheet if it needs them, and only then draws.
 */
#include "level/sprite_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "level/level_context.h"
#include "present/screen.h"
#include "support/pixels.h"
#include "support/started_game.h"

namespace {

struct Rgb {
  Uint8 r, g, b;
};

using Picture = std::function<Rgb(int x, int y)>;

// Every pixel tells where it lies: x within 32 columns, y within 64 rows, and
// the number of the 90 x 40 cell it belongs to. None of them is white (the
// background of every target here) or the key colour, even at 16 bits.
Rgb telltale(int x, int y) {
  // Pixel (185, 45) lies in column 2 of row 1, so its cell is 12 and its blue value 96.
  const int cell = x / 90 + (y / 40) * 10;
  // Steps of 8 in red and blue and of 4 in green survive rounding to 5, 6 and 5 bits. The largest
  // red is 248 and the largest green 252, so those casts lose nothing.
  return {static_cast<Uint8>(x % 32 * 8), static_cast<Uint8>(y % 64 * 4), static_cast<Uint8>(cell * 8)};
}

// In 5-6-5 bits this becomes 31, 25, 31. A telltale pixel would need cell 31 to match it, and the
// 900 x 120 pictures end at cell 29.
constexpr Rgb key{254, 102, 254};
constexpr Rgb white{255, 255, 255};

void writePicture(const std::string& path, int width, int height, const Picture& picture) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xff0000, 0xff00, 0xff, 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const Rgb colour = picture(x, y);
      row[x] = SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
    }
  }
  SDL_UnlockSurface(surface);
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

class SpriteSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    target = game.app.backBuffer;
    SDL_FillRect(target, nullptr, colour(white));
  }
  void TearDown() override {
    // The reference lets the assignment clear the slot itself. TearDown runs before the fixture's
    // members are destroyed, so the game still exists while the surfaces are released.
    for (SpriteSheet*& sheet : context->sheets) {
      releaseSpriteSheet(sheet);
      sheet = nullptr;
    }
  }

  // The returned pointer still belongs to the slot, and TearDown releases it. The key colour is
  // passed in every mode, which lets a test show that alpha mode ignores it.
  SpriteSheet* load(int32_t slot, const std::string& path, int32_t mode, int32_t width, int32_t height) {
    loadSpriteSheet(*context, slot, path.c_str(), mode, key.r, key.g, key.b, width, height);
    return context->sheets[slot];
  }
  // Expected colours go through the target's format, because a 16-bit pixel holds rounded
  // channels.
  Uint32 colour(Rgb rgb) const { return SDL_MapRGB(target->format, rgb.r, rgb.g, rgb.b); }

  // Pixels of the target inside the cell drawn at (dx, dy) that do not show the
  // source cell at (sourceX, sourceY), plus pixels of the frame around it that do
  // not show the background.
  int misdrawnPixels(const Picture& picture, int sourceX, int sourceY, int width, int height, int dx, int dy) {
    int wrong = 0;
    // Both loops run one pixel past the cell on each side, so a 90 x 40 cell is checked over 92 x
    // 42 pixels and a cell drawn too large is noticed.
    for (int y = dy - 1; y <= dy + height; ++y) {
      for (int x = dx - 1; x <= dx + width; ++x) {
        // Positions off the target are skipped, which lets a clipped cell be checked by its
        // visible part.
        if (x < 0 || y < 0 || x >= target->w || y >= target->h) continue;
        const bool inside = x >= dx && x < dx + width && y >= dy && y < dy + height;
        const Rgb expected = inside ? picture(sourceX + x - dx, sourceY + y - dy) : white;
        if (pixelAt(target, x, y) != colour(expected)) ++wrong;
      }
    }
    return wrong;
  }

  // Declared first, so it is destroyed last, after the context.
  StartedGame game;
  std::unique_ptr<LevelContext> context = std::make_unique<LevelContext>();
  SDL_Surface* target = nullptr;
};

}  // namespace

TEST_F(SpriteSheets, AKeyedSheetLoadsIntoItsSlotWithItsFrameSizeAndKeyColour) {
  writePicture("dragon.bmp", 900, 120, telltale);
  SpriteSheet* sheet = load(SpriteId::Dragon, "dragon.bmp", keyedLoadMode, 90, 40);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->surface, nullptr);
  EXPECT_EQ(sheet->surface->format->BitsPerPixel, screenSurface->format->BitsPerPixel);
  // SDL_RLEACCEL is in the mask so that the check also fails if the loader turns it on.
  EXPECT_EQ(sheet->surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), static_cast<Uint32>(SDL_SRCCOLORKEY));
  EXPECT_EQ(sheet->surface->format->colorkey, SDL_MapRGB(sheet->surface->format, key.r, key.g, key.b));
  EXPECT_EQ(sheet->frameWidth, 90);
  EXPECT_EQ(sheet->frameHeight, 40);
  // Loading leaves the count at 0; a test that wants other frames than the first sets it.
  EXPECT_EQ(sheet->frameCount, 0);
  EXPECT_EQ(sheet->padLeft + sheet->padRight + sheet->padTop + sheet->padBottom, 0.0f);
  EXPECT_EQ(sheet->cellWidth, 90);
  EXPECT_EQ(sheet->cellHeight, 40);
  EXPECT_EQ(sheet->sourceRect.w, 90);
  EXPECT_EQ(sheet->destRect.h, 40);
}

TEST_F(SpriteSheets, TheKeyColourIsTransparentOnlyInKeyedSheets) {
  // Columns 0 to 9 hold the key colour and 10 to 19 a plain one, so x = 5 and x = 15 sample one
  // half each. The second sheet is drawn 100 pixels further right, hence 105 and 115.
  const Picture halfKeyed = [](int x, int) { return x < 10 ? key : Rgb{200, 40, 0}; };
  writePicture("keyed.bmp", 20, 20, halfKeyed);
  drawFrame(load(SpriteId::Heart, "keyed.bmp", keyedLoadMode, 20, 20), 0.0f, 0.0f, 0, target);
  drawFrame(load(SpriteId::Overlay, "keyed.bmp", alphaLoadMode, 20, 20), 100.0f, 0.0f, 0, target);
  EXPECT_EQ(pixelAt(target, 5, 5), colour(white));
  EXPECT_EQ(pixelAt(target, 15, 5), colour({200, 40, 0}));
  EXPECT_EQ(context->sheets[SpriteId::Overlay]->surface->flags & SDL_SRCCOLORKEY, 0u);
  EXPECT_EQ(pixelAt(target, 105, 5), colour(key));
  EXPECT_EQ(pixelAt(target, 115, 5), colour({200, 40, 0}));
}

TEST_F(SpriteSheets, AMissingPictureLeavesASheetThatDrawsNothing) {
  SpriteSheet* sheet = load(SpriteId::Bomb, "sprites/no_such_picture.bmp", keyedLoadMode, 20, 20);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->surface, nullptr);
  // The cell size comes from the arguments, not from the picture, so it is set even without a
  // surface.
  EXPECT_EQ(sheet->cellWidth, 20);
  drawFrame(sheet, 10.0f, 10.0f, 3, target);
  drawFrame(nullptr, 10.0f, 10.0f, 3, target);
  EXPECT_EQ(countPixelsNot(target, {0, 0, 320, 240}, colour(white)), 0);
}

TEST_F(SpriteSheets, PaddingWidensTheCellAroundTheNominalFrame) {
  writePicture("shot.bmp", 50, 50, telltale);
  SpriteSheet* sheet = load(SpriteId::PlayerShot, "shot.bmp", alphaLoadMode, 10, 10);
  setSheetPadding(*sheet, 20.0f);
  EXPECT_EQ(sheet->padLeft, 20.0f);
  EXPECT_EQ(sheet->padBottom, 20.0f);
  // The padding counts on both sides: 20 + 10 + 20 = 50.
  EXPECT_EQ(sheet->cellWidth, 50);
  EXPECT_EQ(sheet->cellHeight, 50);
  EXPECT_EQ(sheet->sourceRect.w, 50);
  EXPECT_EQ(sheet->sourceRect.h, 50);
  EXPECT_EQ(sheet->destRect.w, 50);
  EXPECT_EQ(sheet->destRect.h, 50);
  setSheetPadding(*sheet, 0.6f);
  // 0.6 + 10 + 0.6 = 11.2 is cut to 11. Rounding each pad first would give 12, and adding to the
  // earlier padding would give 51.
  EXPECT_EQ(sheet->cellWidth, 11);
}

TEST_F(SpriteSheets, FramesAreCutFromATenCellWideGrid) {
  writePicture("dragon.bmp", 900, 120, telltale);
  SpriteSheet* sheet = load(SpriteId::Dragon, "dragon.bmp", keyedLoadMode, 90, 40);
  // 900 / 90 columns by 120 / 40 rows make 30 cells.
  sheet->frameCount = 30;
  // Frame 12 is column 2 of row 1, so its source is (180, 40); frame 29 is column 9 of row 2, at
  // (810, 80). Targets 100 apart leave 10 white columns between the cells for the border check.
  const struct {
    int32_t frame;
    int sourceX, sourceY;
    float x, y;
  } cases[] = {{0, 0, 0, 0.0f, 30.0f}, {12, 180, 40, 100.0f, 30.0f}, {29, 810, 80, 200.0f, 30.0f}};
  // All frames are drawn before any is checked, so a later draw that spoils an earlier cell is
  // caught.
  for (const auto& c : cases) drawFrame(sheet, c.x, c.y, c.frame, target);
  for (const auto& c : cases) {
    EXPECT_EQ(misdrawnPixels(telltale, c.sourceX, c.sourceY, 90, 40, static_cast<int>(c.x), 30), 0)
        << "frame " << c.frame;
  }
}

TEST_F(SpriteSheets, ASheetWithoutFramesAlwaysShowsItsFirstCell) {
  writePicture("dragon.bmp", 900, 120, telltale);
  SpriteSheet* sheet = load(SpriteId::DragonFlash, "dragon.bmp", keyedLoadMode, 90, 40);
  // With a count of 0, asking for frame 12 must still give the cell at (0, 0), not the one at
  // (180, 40).
  drawFrame(sheet, 50.0f, 60.0f, 12, target);
  EXPECT_EQ(misdrawnPixels(telltale, 0, 0, 90, 40, 50, 60), 0);
}

TEST_F(SpriteSheets, APaddedShotIsDrawnWithItsCellAroundThePosition) {
  writePicture("shot.bmp", 50, 50, telltale);
  SpriteSheet* sheet = load(SpriteId::PlayerShot, "shot.bmp", keyedLoadMode, 10, 10);
  setSheetPadding(*sheet, 20.0f);
  drawFrame(sheet, 100.0f, 50.0f, 0, target);
  // The position names the corner of the nominal frame, so the padded cell starts at 100 - 20 = 80
  // and 50 - 20 = 30.
  EXPECT_EQ(misdrawnPixels(telltale, 0, 0, 50, 50, 80, 30), 0);
}

TEST_F(SpriteSheets, PositionsAreTruncatedTowardZeroAndTheTargetClips) {
  writePicture("shot.bmp", 50, 50, telltale);
  SpriteSheet* sheet = load(SpriteId::EnemyShot, "shot.bmp", keyedLoadMode, 10, 10);
  setSheetPadding(*sheet, 20.0f);
  // 19.5 - 20 = -0.5 becomes 0; rounding down would put the cell at -1.
  drawFrame(sheet, 19.5f, 50.0f, 0, target);
  EXPECT_EQ(misdrawnPixels(telltale, 0, 0, 50, 50, 0, 30), 0);

  SDL_FillRect(target, nullptr, colour(white));
  drawFrame(sheet, 18.0f, 120.0f, 0, target);
  EXPECT_EQ(misdrawnPixels(telltale, 0, 0, 50, 50, -2, 100), 0);
  // The cell starts at 18 - 20 = -2, so target column 0 must show source column 2: the cell is cut
  // off, not shifted.
  EXPECT_EQ(pixelAt(target, 0, 100), colour(telltale(2, 0)));
}

TEST_F(SpriteSheets, LoadingASlotAgainReplacesItsSheet) {
  writePicture("shot.bmp", 50, 50, telltale);
  load(SpriteId::Heart, "shot.bmp", keyedLoadMode, 10, 10);
  SpriteSheet* again = load(SpriteId::Heart, "shot.bmp", keyedLoadMode, 20, 20);
  // Only the frame size differs between the loads, so 20 shows that the slot was refilled.
  EXPECT_EQ(again->frameWidth, 20);
}
