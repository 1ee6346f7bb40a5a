/*
 * Draws text with the game's font into a blackened back buffer and judges it by where pixels other
 * than black lie, so no reference pictures are needed. Text is drawn both onto a surface named in
 * the call and through a level context; the fixture points drawTarget at the back buffer so that
 * both can be measured there.
 */
#include <gtest/gtest.h>

#include "level/level_context.h"
#include "present/screen.h"
#include "support/pixels.h"
#include "support/started_game.h"

namespace {

constexpr SDL_Rect wholeFrame{0, 0, 320, 240};

class Text : public ::testing::Test {
 protected:
  StartedGame game;
  LevelContext context{};
  SDL_Surface* back() { return game.app.backBuffer; }

  void SetUp() override {
    ASSERT_NE(game.app.font, nullptr);
    drawTarget = back();
    context.font = game.app.font;
    fillBlack(back());
  }
  int inked(SDL_Rect area = wholeFrame) { return countPixelsNot(back(), area, 0); }
  // Rightmost column with ink, or -1.
  int rightEdge() {
    // Columns are searched from the right and the first with ink wins, so text that reaches the
    // screen edge gives 319.
    for (int x = 319; x >= 0; --x)
      if (inked(SDL_Rect{static_cast<Sint16>(x), 0, 1, 240}) > 0) return x;
    return -1;
  }
};

}  // namespace

TEST_F(Text, TheEmptyTextDrawsNothing) {
  drawText(game.app, back(), "", 10, 10, 255, 255, 255);
  drawText(context, "", 10, 10, 255, 255, 255);
  EXPECT_EQ(inked(), 0);
}

TEST_F(Text, IsDrawnFromItsTopLeftCornerOnly) {
  drawText(game.app, back(), "Slot 1", 20, 80, 255, 255, 255);
  EXPECT_GT(inked(SDL_Rect{20, 80, 60, 20}), 0);
  // Ink above y = 80 or left of x = 20 would mean the position was not taken as the top left
  // corner.
  EXPECT_EQ(inked(SDL_Rect{0, 0, 320, 80}), 0);
  EXPECT_EQ(inked(SDL_Rect{0, 0, 20, 240}), 0);
}

TEST_F(Text, NumbersAreDrawnLikeTheirDecimalText) {
  struct Case {
    int value;
    const char* text;
  };
  // Zero, a negative number and the largest 32-bit int cover the lone digit, the sign and the full
  // ten digits.
  for (Case c : {Case{0, "0"}, Case{-5, "-5"}, Case{2147483647, "2147483647"}}) {
    fillBlack(back());
    drawNumber(context, c.value, 0, 0, 255, 255, 255);
    const int numberInk = inked();
    const int numberWidth = rightEdge();
    // The number's ink is measured before this, as the text is drawn in the same place.
    fillBlack(back());
    drawText(context, c.text, 0, 0, 255, 255, 255);
    EXPECT_GT(numberInk, 0) << c.text;
    EXPECT_EQ(numberInk, inked()) << c.text;
    EXPECT_EQ(numberWidth, rightEdge()) << c.text;
  }
}

TEST_F(Text, TextPastTheRightEdgeIsClipped) {
  drawText(context, "Magnificent!", 300, 100, 255, 255, 255);
  EXPECT_GT(inked(SDL_Rect{300, 100, 20, 20}), 0);
  // A write past the end of a row would land at the left of the next one and show up here.
  EXPECT_EQ(inked(SDL_Rect{0, 0, 300, 240}), 0);
}

TEST_F(Text, YellowIsDrawnInYellow) {
  drawText(game.app, back(), "*", 0, 0, 255, 255, 0);
  Uint8 red = 0, green = 0, blue = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(pixelAt(back(), x, y), back()->format, &r, &g, &b);
      // Glyph edges may be blended with the black behind them, so the reddest pixel is kept as the
      // closest to the full colour.
      if (r > red) red = r, green = g, blue = b;
    }
  EXPECT_GT(red, 100);
  // The margin leaves room for the rounding of 16-bit colour.
  EXPECT_NEAR(green, red, 12);
  EXPECT_LT(blue, red / 4);
}
