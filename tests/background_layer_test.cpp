#include "gameplay/background_layer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.h"
#include "gameplay/actor_drawing.h"
#include "gameplay/avatar.h"
#include "level/sprite_sheet.h"
#include "support/pixels.h"

namespace {

constexpr Uint32 untouched = 0xffff;

SDL_Surface* makeSurface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xf800, 0x07e0, 0x001f, 0);
}

void setPixel(SDL_Surface* surface, int x, int y, Uint16 value) {
  static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x] = value;
}

// Column c of the layer image holds c + 1; its bottom row is marked by 0x1000.
constexpr Uint32 layerPixel(int column, int row) { return static_cast<Uint32>(column + 1 + (row == 214 ? 0x1000 : 0)); }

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
    SDL_Surface* image = makeSurface(640, 215);
    for (int row = 0; row < 215; ++row)
      for (int column = 0; column < 640; ++column)
        setPixel(image, column, row, static_cast<Uint16>(layerPixel(column, row)));
    layerSheet = sheetOf(image, 640, 215);
    target = makeSurface(320, 240);
    SDL_FillRect(target, nullptr, untouched);
  }
  void TearDown() override {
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
      const int column = static_cast<int>(top) - 1;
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
  const std::vector<Case> cases{
      {0.0f, columnsFrom(0, 320)},
      {0.9f, columnsFrom(0, 320)},
      {319.5f, columnsFrom(319, 320)},
      {320.0f, columnsFrom(320, 320)},
      {500.6f, columnsFrom(500, 139) + columnsFrom(0, 180) + std::vector<int>{-1}},
      {639.5f, columnsFrom(0, 319) + std::vector<int>{-1}},
  };
  for (const Case& c : cases) {
    SDL_FillRect(target, nullptr, untouched);
    drawLayer(layerSheet, c.offset, 640, target);
    EXPECT_EQ(drawnColumns(), c.columns) << "offset " << c.offset;
  }
}

TEST_F(LayerDrawing, AMissingImageDrawsNothing) {
  drawLayer(nullptr, 0.0f, 640, target);
  SpriteSheet noSurface{};
  drawLayer(&noSurface, 500.6f, 640, target);
  EXPECT_EQ(drawnColumns(), std::vector<int>(320, -1));
}

TEST_F(LayerDrawing, ScrollingTenUnitsAtOnceWrapsOnceAndDrawsFromTheNewOffset) {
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
    EXPECT_NEAR(units, c.firstWrap, c.speed == 0.8f ? 1 : 0) << "speed " << c.speed;
  }
  BackgroundLayer middle{42, 1.0f, 640, 0.0f};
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
    sheets[3]->frameCount = 2;
    sheets[5] = solidSheet({0x0505});
    target = makeSurface(320, 240);
    SDL_FillRect(target, nullptr, untouched);
  }
  void TearDown() override {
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
  place(avatar.body, 5, 0.0f, 0.0f, 0);
  Enemy first{}, second{}, third{};
  place(first.body, 3, 5.0f, 5.0f, 0);
  place(second.body, 5, 8.9f, 8.9f, 0);
  place(third.body, 3, 12.0f, 12.0f, 1);
  first.next = &second;
  second.next = &third;
  ActorList actors{&first};

  drawActor(avatar.body, sheets, target);
  drawActorList(actors, sheets, target);

  EXPECT_EQ(pixelAt(target, 0, 0), 0x0505u);  // the Avatar alone
  EXPECT_EQ(pixelAt(target, 6, 6), 0x0101u);  // the first actor over the Avatar
  EXPECT_EQ(pixelAt(target, 8, 8), 0x0505u);  // the second at (8, 8): positions truncate
  EXPECT_EQ(pixelAt(target, 7, 7), 0x0101u);
  EXPECT_EQ(pixelAt(target, 13, 13), 0x0202u);  // the third, frame 1, over the second
  EXPECT_EQ(pixelAt(target, 21, 21), 0x0202u);
  EXPECT_EQ(pixelAt(target, 22, 22), untouched);
}

TEST_F(ActorDrawing, AnActorWithoutASheetDrawsNothing) {
  Enemy empty{}, below{}, beyond{};
  place(empty.body, 7, 0.0f, 0.0f, 0);
  place(below.body, -1, 0.0f, 0.0f, 0);
  place(beyond.body, sheetSlotCount, 0.0f, 0.0f, 0);
  empty.next = &below;
  below.next = &beyond;
  drawActorList(ActorList{&empty}, sheets, target);
  drawActorList(ActorList{nullptr}, sheets, target);
  EXPECT_EQ(countPixelsNot(target, SDL_Rect{0, 0, 320, 240}, untouched), 0);
}
