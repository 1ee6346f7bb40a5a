/*
 * Draws background layers and actors on in-memory surfaces and reads the pixels back to see what
 * landed where. The layer tests use an image whose pixel values encode their own column, so a
 * drawn pixel tells which part of the image it came from. The actor tests use sheets of solid
 * colours and look at single pixels or count the changed ones. Targets are first filled with
 * `untouched`, and SDL video is started and shut down around each drawing test.
 */
#include "gameplay/background_layer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/enemy.h"
#include "gameplay/actor_drawing.h"
#include "gameplay/avatar.h"
#include "level/sprite_sheet.h"
#include "present/keyed_copy.h"
#include "support/pixels.h"

namespace {

// Must differ from all the values the tests draw. The largest layer value is 640 + 0x1000, far
// below it.
constexpr Uint32 untouched = 0xffff;

SDL_Surface* makeSurface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xf800, 0x07e0, 0x001f, 0);
}

void setPixel(SDL_Surface* surface, int x, int y, Uint16 value) {
  // The pitch is in bytes and may include padding, so it is halved to step in 16-bit pixels
  // instead of using the width.
  static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x] = value;
}

// Column c of the layer image holds c + 1; its bottom row is marked by 0x1000.
constexpr Uint32 layerPixel(int column, int row) { return static_cast<Uint32>(column + 1 + (row == 214 ? 0x1000 : 0)); }

// Describes a sheet of unpadded cells, with both rectangles set to one cell at the origin. Fields
// not set here stay zero, so callers add frameCount, padding or runs themselves. The tests hand
// the result to releaseSpriteSheet and do not free the surface separately.
SpriteSheet* sheetOf(SDL_Surface* surface, int frameWidth, int frameHeight) {
  auto* sheet = new SpriteSheet{};
  sheet->surface = surface;
  sheet->frameWidth = sheet->cellWidth = frameWidth;
  sheet->frameHeight = sheet->cellHeight = frameHeight;
  sheet->sourceRect = sheet->destRect =
      SDL_Rect{0, 0, static_cast<Uint16>(frameWidth), static_cast<Uint16>(frameHeight)};
  return sheet;
}

class LayerDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_VIDEO);
    // 215 rows are the playfield's height, from y 25 to 239.
    SDL_Surface* image = makeSurface(640, 215);
    for (int row = 0; row < 215; ++row)
      for (int column = 0; column < 640; ++column)
        setPixel(image, column, row, static_cast<Uint16>(layerPixel(column, row)));
    layerSheet = sheetOf(image, 640, 215);
    target = makeSurface(320, 240);
    SDL_FillRect(target, nullptr, untouched);
  }
  void TearDown() override {
    // The sheet and the target go before SDL_Quit, which shuts down the video system they were
    // made under.
    releaseSpriteSheet(layerSheet);
    SDL_FreeSurface(target);
    SDL_Quit();
  }

  // The image column drawn at each screen column (-1 where nothing was drawn),
  // checked on the playfield's top and bottom rows.
  std::vector<int> drawnColumns() {
    std::vector<int> columns;
    for (int x = 0; x < 320; ++x) {
      const Uint32 top = pixelAt(target, x, 25);
      const Uint32 bottom = pixelAt(target, x, 239);
      EXPECT_EQ(pixelAt(target, x, 24), untouched) << "the head-up strip is left alone at x " << x;
      if (top == untouched) {
        EXPECT_EQ(bottom, untouched) << x;
        columns.push_back(-1);
        continue;
      }
      // Undoes layerPixel for an unmarked row: a value of 1 means column 0.
      const int column = static_cast<int>(top) - 1;
      // The bottom pixel must come from the same column and carry the row mark, for example 0x1001
      // for column 0. An image shifted up or down would fail here.
      EXPECT_EQ(bottom, layerPixel(column, 214)) << x;
      columns.push_back(column);
    }
    return columns;
  }

  SpriteSheet* layerSheet = nullptr;
  SDL_Surface* target = nullptr;
};

// `count` image columns side by side, starting at `first`.
std::vector<int> columnsFrom(int first, int count) {
  std::vector<int> columns;
  for (int at = 0; at < count; ++at) columns.push_back(first + at);
  return columns;
}

// Joins two column lists, so that an expected window can be written as the part before the wrap
// plus the part after it.
std::vector<int> operator+(std::vector<int> left, const std::vector<int>& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

}  // namespace

TEST_F(LayerDrawing, ShowsThe320ColumnWindowAtTheOffsetWrappingToTheImageStart) {
  struct Case {
    float offset;
    std::vector<int> columns;
  };
  // Fractions are cut off, not rounded: 0.9 still starts at column 0. At 500.6 the image has 140
  // columns left, 500 to 639, and the other 180 come from its start. 320 is the last whole offset
  // that needs no wrap.
  const std::vector<Case> cases{
      {0.0f, columnsFrom(0, 320)},
      {0.9f, columnsFrom(0, 320)},
      {319.5f, columnsFrom(319, 320)},
      {320.0f, columnsFrom(320, 320)},
      {500.6f, columnsFrom(500, 140) + columnsFrom(0, 180)},
      {639.5f, std::vector<int>{639} + columnsFrom(0, 319)},
  };
  for (const Case& c : cases) {
    SDL_FillRect(target, nullptr, untouched);
    drawLayer(layerSheet, c.offset, 640, target);
    EXPECT_EQ(drawnColumns(), c.columns) << "offset " << c.offset;
  }
}

// Every screen column shows the image column it should, at every whole offset and
// at fractions between them, right up to the last float below each whole column.
TEST(LayerCoverage, EveryPlayfieldColumnShowsTheLayerAtEveryOffset) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* target = makeSurface(320, 240);
  // At 333 the image is barely wider than the window, so whole offsets from 14 on already wrap.
  for (const int width : {640, 333}) {
    // One row is enough, because the loop below reads just the playfield's top row.
    SDL_Surface* image = makeSurface(width, 1);
    for (int column = 0; column < width; ++column) setPixel(image, column, 0, static_cast<Uint16>(layerPixel(column, 0)));
    SpriteSheet* sheet = sheetOf(image, width, 215);
    std::vector<float> offsets;
    for (int whole = 0; whole < width; ++whole) {
      for (const float fraction : {0.0f, 0.125f, 0.4f, 0.5f, 0.6f, 0.875f})
        offsets.push_back(static_cast<float>(whole) + fraction);
      // The largest float below the next whole number still belongs to the current column. Just
      // under 640 it must give column 639 and not round up past the image's end.
      offsets.push_back(std::nextafter(static_cast<float>(whole + 1), 0.0f));
    }
    int wrongColumns = 0;
    for (const float offset : offsets) {
      SDL_FillRect(target, nullptr, untouched);
      drawLayer(sheet, offset, width, target);
      const int first = static_cast<int>(offset);
      for (int x = 0; x < 320; ++x) {
        // The remainder wraps the column: at width 333 and offset 300, screen column 40 shows
        // image column 340 - 333 = 7.
        const Uint32 expected = layerPixel((first + x) % width, 0);
        if (pixelAt(target, x, 25) == expected) continue;
        // Prints at most five failures per width, while the count goes on for the check after the
        // loop.
        if (++wrongColumns <= 5) ADD_FAILURE() << "width " << width << " offset " << offset << " column " << x;
      }
    }
    EXPECT_EQ(wrongColumns, 0) << "width " << width;
    releaseSpriteSheet(sheet);
  }
  SDL_FreeSurface(target);
  SDL_Quit();
}

TEST_F(LayerDrawing, AMissingImageDrawsNothing) {
  drawLayer(nullptr, 0.0f, 640, target);
  // The second case has a sheet but no surface, and its offset would need both parts of a wrapped
  // window.
  SpriteSheet noSurface{};
  drawLayer(&noSurface, 500.6f, 640, target);
  EXPECT_EQ(drawnColumns(), std::vector<int>(320, -1));
}

TEST_F(LayerDrawing, ScrollingTenUnitsAtOnceWrapsOnceAndDrawsFromTheNewOffset) {
  // Ten units at speed 1.2 take the offset from 635 to 647, which wraps to 7.
  BackgroundLayer near{80, 1.2f, 640, 635.0f};
  scrollLayer(near, 10);
  EXPECT_FLOAT_EQ(near.offset, 7.0f);
  drawLayer(layerSheet, near.offset, near.width, target);
  EXPECT_EQ(drawnColumns(), columnsFrom(7, 320));
}

TEST(LayerScrolling, EachLayerComesRoundAfterItsOwnNumberOfFrameUnits) {
  struct Case {
    float speed;
    int firstWrap;
  };
  // The far layer's 0.8 is not exact in binary: it comes round at 800 give or take one.
  for (const Case c : {Case{1.0f, 640}, Case{1.2f, 534}, Case{0.8f, 800}}) {
    BackgroundLayer layer{41, c.speed, 640, 0.0f};
    int units = 0;
    float before = 0.0f;
    do {
      before = layer.offset;
      scrollLayer(layer, 1);
      ++units;
      ASSERT_LT(layer.offset, 640.0f);
      ASSERT_GE(layer.offset, 0.0f);
    } while (layer.offset > before);
    // The loop ends when the offset no longer grows, which is the step that wrapped.
    EXPECT_NEAR(units, c.firstWrap, c.speed == 0.8f ? 1 : 0) << "speed " << c.speed;
  }
  BackgroundLayer middle{42, 1.0f, 640, 0.0f};
  // Whole numbers of this size are exact in a float, so the offset must return to precisely 0.
  for (int unit = 0; unit < 640; ++unit) scrollLayer(middle, 1);
  EXPECT_EQ(middle.offset, 0.0f);
}

namespace {

// Sheets whose cells are filled with one value each, and a target to draw on.
class ActorDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_VIDEO);
    sheets[3] = solidSheet({0x0101, 0x0202});
    // Slot 3 has two cells, and sheetOf leaves the frame count at 0.
    sheets[3]->frameCount = 2;
    sheets[5] = solidSheet({0x0505});
    target = makeSurface(320, 240);
    SDL_FillRect(target, nullptr, untouched);
  }
  void TearDown() override {
    // Goes through all slots, null ones included, so sheets that a test adds itself are released
    // here too.
    for (SpriteSheet* sheet : sheets) releaseSpriteSheet(sheet);
    SDL_FreeSurface(target);
    SDL_Quit();
  }

  // One 10 x 10 cell per value, side by side.
  static SpriteSheet* solidSheet(const std::vector<Uint16>& cells) {
    SDL_Surface* surface = makeSurface(10 * static_cast<int>(cells.size()), 10);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      SDL_Rect area{static_cast<Sint16>(10 * cell), 0, 10, 10};
      SDL_FillRect(surface, &area, cells[cell]);
    }
    return sheetOf(surface, 10, 10);
  }

  // A 10 x 10 square keyed out of a frame of the key colour, copied by its runs.
  static SpriteSheet* keyedSheet() {
    constexpr Uint16 key = 0xf81f;
    SDL_Surface* surface = makeSurface(12, 12);
    SDL_FillRect(surface, nullptr, key);
    SDL_Rect square{1, 1, 10, 10};
    SDL_FillRect(surface, &square, 0x0707);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
    SpriteSheet* sheet = sheetOf(surface, 10, 10);
    // One pixel of padding on each side makes the cell 12 wide around a 10-pixel frame, so the
    // rectangles that sheetOf sized for the frame must grow as well.
    sheet->padLeft = sheet->padRight = sheet->padTop = sheet->padBottom = 1.0f;
    sheet->cellWidth = sheet->cellHeight = 12;
    sheet->sourceRect.w = sheet->sourceRect.h = sheet->destRect.w = sheet->destRect.h = 12;
    // Comes after the square is painted and the colour key is set, since the runs describe the
    // finished surface.
    sheet->runs = findVisibleRuns(surface);
    return sheet;
  }

  // An opaque 10 x 10 square with its own alpha, blended through its runs.
  static SpriteSheet* alphaSheet() {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000);
    // The alpha is 0xff throughout, so all 100 pixels show up in the counts, even though the sheet
    // is blended.
    SDL_FillRect(surface, nullptr, 0xff00ff00);
    SpriteSheet* sheet = sheetOf(surface, 10, 10);
    sheet->runs = findVisibleRuns(surface);
    return sheet;
  }

  static void place(ActorBody& body, int32_t sprite, float x, float y, int32_t frame) {
    body.sprite = sprite;
    body.x = x;
    body.y = y;
    body.frame = frame;
  }

  SpriteSheet* sheets[sheetSlotCount]{};
  SDL_Surface* target = nullptr;
};

}  // namespace

TEST_F(ActorDrawing, TheListIsDrawnFirstToLastOverTheAvatar) {
  Avatar avatar{};
  place(avatar.body, 5, 0.0f, 30.0f, 0);
  Enemy first{}, second{}, third{};
  place(first.body, 3, 5.0f, 35.0f, 0);
  place(second.body, 5, 8.9f, 38.9f, 0);
  place(third.body, 3, 12.0f, 42.0f, 1);
  // The actors live on the stack and are linked by hand, which fixes the drawing order.
  first.next = &second;
  second.next = &third;
  ActorList actors{&first};

  drawActor(avatar.body, sheets, target);
  drawActorList(actors, sheets, target);

  EXPECT_EQ(pixelAt(target, 0, 30), 0x0505u);  // the Avatar alone
  EXPECT_EQ(pixelAt(target, 6, 36), 0x0101u);  // the first actor over the Avatar
  // Rounding would put the second actor at (9, 39), and the first actor's colour would still show
  // at this point.
  EXPECT_EQ(pixelAt(target, 8, 38), 0x0505u);  // the second at (8, 38): positions truncate
  EXPECT_EQ(pixelAt(target, 7, 37), 0x0101u);
  EXPECT_EQ(pixelAt(target, 13, 43), 0x0202u);  // the third, frame 1, over the second
  EXPECT_EQ(pixelAt(target, 21, 51), 0x0202u);
  EXPECT_EQ(pixelAt(target, 22, 52), untouched);
}

// Craft coming in from above, and shots and explosions near the top, are cut at
// the playfield's top edge whatever kind of sheet they are drawn from: plain,
// colour-keyed or with its own alpha.
TEST_F(ActorDrawing, ActorsShowOnlyBelowTheHeadUpStrip) {
  // The new sheets go into free slots, and TearDown releases them with the rest.
  sheets[10] = keyedSheet();
  sheets[11] = alphaSheet();
  for (const int32_t sprite : {5, 10, 11}) {
    for (const float y : {-5.0f, 15.0f, 20.5f, 24.0f, 25.0f, 229.0f}) {
      SDL_FillRect(target, nullptr, untouched);
      Avatar avatar{};
      // The Avatar and the craft stand at x 40 and x 100, so they cannot overlap and both drawing
      // calls add to the count separately.
      place(avatar.body, sprite, 40.0f, y, 0);
      Enemy craft{};
      place(craft.body, sprite, 100.0f, y, 0);
      drawActor(avatar.body, sheets, target);
      drawActorList(ActorList{&craft}, sheets, target);
      const int top = static_cast<int>(y);
      // At y 20.5 the top is 20, and 30 - 25 = 5 rows remain, so the two actors show 2 * 10 * 5 =
      // 100 pixels. At y -5 the result is -20, which the check below raises to 0.
      const int rowsShown = std::min(top + 10, 240) - std::max(top, 25);
      EXPECT_EQ(countPixelsNot(target, SDL_Rect{0, 0, 320, 25}, untouched), 0) << "sheet " << sprite << " y " << y;
      EXPECT_EQ(countPixelsNot(target, SDL_Rect{0, 25, 320, 215}, untouched), 2 * 10 * std::max(rowsShown, 0))
          << "sheet " << sprite << " y " << y;
    }
  }
}

TEST_F(ActorDrawing, TheHeadUpStripIsDrawnAsUsualAfterTheActors) {
  Enemy craft{};
  place(craft.body, 5, 100.0f, 20.0f, 0);
  drawActorList(ActorList{&craft}, sheets, target);
  // drawActorList must leave the clip rectangle covering the whole target, or the frame drawn next
  // at (2, 2) would be cut off.
  SDL_Rect clip{};
  SDL_GetClipRect(target, &clip);
  EXPECT_EQ(clip.x, 0);
  EXPECT_EQ(clip.y, 0);
  EXPECT_EQ(clip.w, 320);
  EXPECT_EQ(clip.h, 240);
  drawFrame(sheets[5], 2.0f, 2.0f, 0, target);
  // All 100 pixels belong to that frame; the craft at y 20 adds none, although its upper rows
  // reach into the strip.
  EXPECT_EQ(countPixelsNot(target, SDL_Rect{0, 0, 320, 25}, untouched), 100);
}

TEST_F(ActorDrawing, AnActorWithoutASheetDrawsNothing) {
  Enemy empty{}, below{}, beyond{};
  // Covers an empty slot and the indexes just below and just past the sheet array. Linking the
  // three also makes the drawing carry on after an actor it skips.
  place(empty.body, 7, 0.0f, 30.0f, 0);
  place(below.body, -1, 0.0f, 30.0f, 0);
  place(beyond.body, sheetSlotCount, 0.0f, 30.0f, 0);
  empty.next = &below;
  below.next = &beyond;
  drawActorList(ActorList{&empty}, sheets, target);
  drawActorList(ActorList{nullptr}, sheets, target);
  EXPECT_EQ(countPixelsNot(target, SDL_Rect{0, 0, 320, 240}, untouched), 0);
}
