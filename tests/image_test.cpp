/*
 * Loads pictures through loadImage and loadImageWithAlpha, checking that an absent file gives null
 * and that a BMP saved on the spot comes back in the screen's pixel depth, without or with an
 * alpha mask.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include "present/image.h"
#include "present/screen.h"
#include "support/started_game.h"

TEST(Image, AMissingFileLoadsAsNull) {
  StartedGame game;
  EXPECT_EQ(loadImage("sprites/no_such_picture.bmp"), nullptr);
  EXPECT_EQ(loadImageWithAlpha("sprites/no_such_picture.png"), nullptr);
}

TEST(Image, LoadsIntoTheDisplayFormatWithOrWithoutAlpha) {
  StartedGame game;
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  // Both loads read this one half-transparent picture, so the difference in alpha mask comes from
  // the loader and not from the file.
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 10, 200, 30, 128));
  ASSERT_EQ(SDL_SaveBMP(picture, "probe.bmp"), 0);
  SDL_FreeSurface(picture);

  SDL_Surface* opaque = loadImage("probe.bmp");
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->w, 8);
  EXPECT_EQ(opaque->format->BitsPerPixel, screenSurface->format->BitsPerPixel);
  EXPECT_EQ(opaque->format->Amask, 0u);
  SDL_Surface* withAlpha = loadImageWithAlpha("probe.bmp");
  ASSERT_NE(withAlpha, nullptr);
  EXPECT_NE(withAlpha->format->Amask, 0u);
  SDL_FreeSurface(opaque);
  SDL_FreeSurface(withAlpha);
}
