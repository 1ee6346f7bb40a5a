/*
 * Runs the title and instructions screens on the fake clock with pictures of one colour. The
 * screen calls block until the player moves on, so input is scheduled beforehand and arrives while
 * they wait. Afterwards the tests look at the printed trace, the time reached, the menu sounds
 * started and the pixels left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "present/screen.h"
#include "screens/picture_screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/menu_sounds.h"
#include "support/frames.h"
#include "support/pixels.h"
#include "support/started_game.h"
#include "support/watchdog.h"

namespace fs = std::filesystem;

namespace {

// The screens' pictures, made here in plain colours so the test does not depend
// on the generated art.
void writePicture(const std::string& path, Uint8 red, Uint8 green, Uint8 blue) {
  fs::remove(fs::path(path).parent_path());  // only the link to the shared assets
  writeScreenPicture(path, red, green, blue);
}

class PictureScreens : public ::testing::Test {
 protected:
  StartedGame game;
  FakeClockScope clock;
  // Declared after the game, so it is destroyed first and hands the real sounds back before the
  // game frees them.
  MenuSoundCounter sounds{game.app};

  void SetUp() override {
    drainEvents();
    // Two minutes of fake time, far beyond the last press in these tests at 6000.
    failIfStillRunningAt(fakeClock::now() + 120000);
    // The relative path lands in the test's temporary directory, which the started game has made
    // the working directory.
    writePicture("sprites/splash1.bmp", 200, 0, 0);
    writePicture("backgrounds/inst1.bmp", 0, 0, 200);
  }
  Uint32 colour(Uint8 red, Uint8 green, Uint8 blue) {
    return SDL_MapRGB(game.app.backBuffer->format, red, green, blue);
  }
};

}  // namespace

TEST_F(PictureScreens, TitleTracesItsFadesAndEndsOnceAfterSeveralPresses) {
  // The three presses arrive in one batch, mixing the space key with button 13, which counts the
  // same.
  fakeClock::at(5000, [] {
    tapKey(SDLK_SPACE);
    tapButton(13);
    tapKey(SDLK_SPACE);
  });
  const std::string printed = printedBy([&] { titleScreen(game.app); });
  EXPECT_EQ(printed, "Entering Title Screen\nFading In12Leaving Title Screen\nFading Out12");
  // Each press sounds, though the screen fades out just once.
  EXPECT_EQ(sounds.affirms(), 3);
  EXPECT_GE(fakeClock::now(), 5000u);
  EXPECT_LT(fakeClock::now(), 5000u + 800u) << "one fade out after the presses, not one per press";
}

TEST_F(PictureScreens, OnlyTheAdvanceInputMovesOn) {
  fakeClock::at(3000, [] {
    // None of these may end the screen or make a menu sound, and neither may the releases of the
    // two advance inputs below.
    for (SDLKey key : {SDLK_ESCAPE, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_b}) tapKey(key);
    for (int button = 0; button < 18; ++button)
      if (button != 13) tapButton(button);
    pushKey(SDLK_SPACE, false);
    pushButton(13, false);
  });
  fakeClock::at(6000, [] { tapButton(13); });
  titleScreen(game.app);
  // Reaching 6000 shows that the batch at 3000 did not end the screen; the single affirm belongs
  // to the last tap.
  EXPECT_GE(fakeClock::now(), 6000u);
  EXPECT_EQ(sounds.affirms(), 1);
  EXPECT_EQ(sounds.toggles(), 0);
}

TEST_F(PictureScreens, APadsEastButtonIsTheConsolesBAndMovesOn) {
  if (!VORTEEL_DESKTOP) GTEST_SKIP() << "the console reads its own buttons only";
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  // Button 13 advances on the console, but here the setting gives it another meaning, so the
  // screen must wait for button 1.
  fakeClock::at(3000, [] { tapButton(13); });  // the pad's d-pad left
  fakeClock::at(6000, [] { tapButton(1); });   // the pad's east face button
  titleScreen(game.app);
  // Cleared before the checks, so that later tests again have pushed buttons read as the
  // console's.
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  EXPECT_GE(fakeClock::now(), 6000u);
  EXPECT_EQ(sounds.affirms(), 1);
}

TEST_F(PictureScreens, TheFadesWorkOnThePictureAndLeaveTheBackBufferAlone) {
  // Starting from full opacity gives the alpha check below a known value that a fade on this
  // buffer would disturb.
  SDL_SetAlpha(game.app.backBuffer, SDL_SRCALPHA, 255);
  fakeClock::at(2000, [] { tapKey(SDLK_SPACE); });
  // The first press ends the title, this one the instructions.
  fakeClock::at(4000, [] { tapKey(SDLK_SPACE); });
  Uint32 afterTitle = 0;
  const std::string printed = printedBy([&] {
    titleScreen(game.app);
    // Read between the two screens, before the instructions picture replaces the title's.
    afterTitle = pixelAt(game.app.backBuffer, 160, 120);
    instructionsScreen(game.app);
  });
  EXPECT_EQ(afterTitle, colour(200, 0, 0));
  EXPECT_EQ(printed, "Entering Title Screen\nFading In12Leaving Title Screen\nFading Out12Fading In12Fading Out12");
  EXPECT_EQ(pixelAt(game.app.backBuffer, 160, 120), colour(0, 0, 200));
  EXPECT_EQ(game.app.backBuffer->format->alpha, 255);
  EXPECT_EQ(pixelAt(screenSurface, 160, 120), 0u) << "the last frame of the fade out is black";
}

TEST_F(PictureScreens, AMissingPictureShowsBlackAndStillWaitsForThePlayer) {
  fs::remove("sprites/splash1.bmp");
  // The buffer starts white, so the black found at the end must come from the title screen and not
  // from what was there before.
  SDL_FillRect(game.app.backBuffer, nullptr, colour(255, 255, 255));
  fakeClock::at(2000, [] { tapKey(SDLK_SPACE); });
  const std::string printed = printedBy([&] { titleScreen(game.app); });
  EXPECT_EQ(printed, "Entering Title Screen\nFading In12Leaving Title Screen\nFading Out12");
  EXPECT_GE(fakeClock::now(), 2000u);
  EXPECT_EQ(pixelAt(game.app.backBuffer, 160, 120), 0u);
}
