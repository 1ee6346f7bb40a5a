/*
 * Runs fades on a started game's back buffer under a fake clock and compares the alpha of the
 * frames shown. The clock calls back at each wait, which is where a recorder samples the surface
 * and where a test can stall time to force a longer step. Other cases check the printed trace and
 * what presenting the surface puts on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/pixels.h"
#include "support/started_game.h"

namespace {

// Records the alpha of every frame a fade shows: the game waits once before each
// step, so the alpha seen at a wait (after the first) belongs to the frame before.
struct FadeRecorder {
  // The callback keeps a pointer to this recorder, so the recorder has to stay in place while a
  // fade is waiting.
  explicit FadeRecorder(SDL_Surface* faded) : surface(faded) {
    fakeClock::onEveryWait([this] { alphas.push_back(surface->format->alpha); });
  }
  // A fade that never waited shows only the alpha it left.
  std::vector<int> framesAfter(std::size_t framesBeforeFade) const {
    // The extra one drops the fade's first wait, which still sees the old alpha; the minimum keeps
    // the start within the vector.
    const std::size_t skipped = std::min(alphas.size(), framesBeforeFade + 1);
    std::vector<int> shown(alphas.begin() + static_cast<std::ptrdiff_t>(skipped), alphas.end());
    // No wait follows the last frame, so its alpha is read from the surface now: 60 waits give 59
    // samples plus this one. Call it before anything else changes the alpha.
    shown.push_back(surface->format->alpha);
    return shown;
  }
  SDL_Surface* surface;
  std::vector<int> alphas;
};

class Fade : public ::testing::Test {
 protected:
  StartedGame game;
  FakeClockScope clock;
  SDL_Surface* surface() { return game.app.backBuffer; }
};

}  // namespace

TEST_F(Fade, FadeInStepsOneFrameUnitAtATimeToFullAlpha) {
  FadeRecorder recorder(surface());
  fadeScreen(surface(), FadeIn, 60);
  const std::vector<int> alphas = recorder.framesAfter(0);
  ASSERT_EQ(alphas.size(), 60u);
  const std::vector<int> firstFive{alphas.begin(), alphas.begin() + 5};
  // Frame n shows 255 * n / 60 rounded down: 4.25 gives 4, and 127.5 at frame 30 gives 127.
  EXPECT_EQ(firstFive, (std::vector<int>{4, 8, 12, 17, 21}));
  EXPECT_EQ(alphas[29], 127);
  EXPECT_EQ(alphas[58], 250);
  EXPECT_EQ(alphas[59], 255);
  EXPECT_EQ(surface()->format->alpha, 255);
}

TEST_F(Fade, FadeOutEndsTransparentAndHidesTheSurfaceUntilFadedIn) {
  SDL_FillRect(surface(), nullptr, SDL_MapRGB(surface()->format, 255, 255, 255));
  FadeRecorder recorder(surface());
  fadeScreen(surface(), FadeOut, 60);
  // This is 255 less the 4 of a first fade-in step; rounding 250.75 down would give 250.
  EXPECT_EQ(recorder.framesAfter(0).front(), 251);
  EXPECT_EQ(surface()->format->alpha, 0);

  presentFrame(surface());
  Uint16 pixel = 0;
  SDL_LockSurface(screenSurface);
  pixel = static_cast<Uint16*>(screenSurface->pixels)[120 * screenSurface->pitch / 2 + 160];
  SDL_UnlockSurface(screenSurface);
  EXPECT_EQ(pixel, 0);
}

TEST_F(Fade, ALongStepAdvancesAtMostTenFrameUnits) {
  FadeRecorder recorder(surface());
  // 200 ms hold 16 whole units of 12 ms, but only 10 count; the other 50 come singly, making 51
  // frames.
  fakeClock::stallNextWait(200);
  fadeScreen(surface(), FadeIn, 60);
  const std::vector<int> alphas = recorder.framesAfter(0);
  EXPECT_EQ(alphas.front(), 42);  // 255 * 10 / 60
  EXPECT_EQ(alphas.size(), 51u);
}

TEST_F(Fade, AStepPastTheEndLandsExactlyOnTheLastAlpha) {
  for (FadeDirection direction : {FadeIn, FadeOut}) {
    // Unclamped, 61 of 60 units would give an alpha of 259 or -4. The count of 60 frames also
    // needs the callback below to replace the recorder's own, or each wait would be sampled twice.
    FadeRecorder recorder(surface());
    // 59 single units, then one step of two.
    fakeClock::onEveryWait([&] {
      recorder.alphas.push_back(surface()->format->alpha);
      if (recorder.alphas.size() == 60) fakeClock::stallNextWait(24);
    });
    fadeScreen(surface(), direction, 60);
    EXPECT_EQ(surface()->format->alpha, direction == FadeIn ? 255 : 0);
    EXPECT_EQ(recorder.framesAfter(0).size(), 60u);
  }
}

TEST_F(Fade, ZeroDurationDrawsNothingAndKeepsTheAlpha) {
  // 77 is neither end of a fade, so a jump to either would show.
  SDL_SetAlpha(surface(), SDL_SRCALPHA, 77);
  EXPECT_EQ(printedBy([&] { fadeScreen(surface(), FadeIn, 0); }), "Fading In12");
  EXPECT_EQ(surface()->format->alpha, 77);
  EXPECT_EQ(fakeClock::waitCount(), 0);
}

TEST_F(Fade, WritesItsTraceWithoutLineEnds) {
  const std::string printed = printedBy([&] {
    fadeScreen(surface(), FadeIn, 60);
    fadeScreen(surface(), FadeOut, 60);
  });
  EXPECT_EQ(printed, "Fading In12Fading Out12");
}

TEST_F(Fade, PresentingKeepsTheAlphaStateAndShowsAnOpaqueSurfaceExactly) {
  SDL_FillRect(surface(), nullptr, SDL_MapRGB(surface()->format, 200, 100, 50));
  const Uint32 colour = SDL_MapRGB(screenSurface->format, 200, 100, 50);
  for (int alpha : {255, 128}) {
    SDL_SetAlpha(surface(), SDL_SRCALPHA, static_cast<Uint8>(alpha));
    // Without this, the half-transparent round would blend over the same colour left by the opaque
    // one and could match it.
    clearToBlack(screenSurface);
    presentFrame(surface());
    EXPECT_EQ(pixelAt(screenSurface, 160, 120) == colour, alpha == 255) << alpha;
    EXPECT_NE(surface()->flags & SDL_SRCALPHA, 0u);
    EXPECT_EQ(surface()->format->alpha, alpha);
  }
}
