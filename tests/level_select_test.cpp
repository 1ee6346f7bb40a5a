/*
 * Drives levelSelectScreen on a fake clock. The screen call returns only once a level is chosen or
 * the player goes back, so each test schedules its keys, button taps and snapshots first and then
 * makes the call. The results are checked through the returned level, the pixels drawn, the sounds
 * counted and the text printed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/level_select_screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/menu_screen_test.h"

namespace {

constexpr SDL_Rect wholeFrame{0, 0, 320, 240};
// Ends at x = 20, where the level names begin, so only the cursor falls inside it.
constexpr SDL_Rect cursorColumn{0, 40, 20, 45};
// Spans y 85 to 164, enough for the four note lines that start at 90, 110, 130 and 150.
constexpr SDL_Rect donationNote{0, 85, 320, 80};
const std::string serialCableLine = "If you can read this then your Serial Cable is working!\n";


class LevelSelect : public MenuScreenTest {};

}  // namespace

TEST_F(LevelSelect, ShowsEachLevelsBestGrade) {
  // Slots 21 to 24 hold the best grades of levels 1 to 4. The 9 is out of range on purpose and
  // must show as U, just like 0.
  game.app.progress[21] = 0;
  game.app.progress[22] = 3;
  game.app.progress[23] = 9;
  game.app.progress[24] = 1;
  Frame shown;
  snapshotAt(3000, shown);
  pressAt(4000, {SDLK_ESCAPE});
  EXPECT_EQ(levelSelectScreen(game.app), 0);
  // The whole frame is compared, so anything drawn beyond these texts fails as well.
  const Frame expected = textsAlone(game.app, {{"Please choose a level", 0, 0},
                                               {">", 0, 40},
                                               {"Level", 20, 20},
                                               {"Your Best Grade", 100, 20},
                                               {"Forest", 20, 40},
                                               {"Sky", 20, 50},
                                               {"City", 20, 60},
                                               {"Mountain", 20, 70},
                                               {"enjoying the game?", 20, 90},
                                               {"please consider donating", 20, 110},
                                               {"at www.example.org/vorteel", 20, 130},
                                               {"Help Support original GP2X games!", 20, 150},
                                               {"U", 100, 40},
                                               {"C", 100, 50},
                                               {"U", 100, 60},
                                               {"A", 100, 70}});
  EXPECT_TRUE(sameArea(shown, expected, wholeFrame));
}

TEST_F(LevelSelect, GradesRunFromAForOneToFForSixAndUOtherwise) {
  const char* expected[] = {"U", "A", "B", "C", "D", "E", "F", "U", "U", "U"};
  for (int32_t best = 0; best <= 9; ++best) EXPECT_STREQ(gradeLetter(best), expected[best]) << best;
  EXPECT_STREQ(gradeLetter(-1), "U");
  EXPECT_STREQ(gradeLetter(99), "U");
}

TEST_F(LevelSelect, TheCursorWrapsBetweenForestAndMountain) {
  struct Case {
    std::vector<SDLKey> keys;
    int level;
    int toggles;
  };
  // A wrap sounds like any other move: Up from level 1 lands on 4 with one toggle.
  const Case cases[] = {
      {{SDLK_SPACE}, 1, 0},
      {{SDLK_UP, SDLK_SPACE}, 4, 1},
      {{SDLK_UP, SDLK_DOWN, SDLK_SPACE}, 1, 2},
      {{SDLK_DOWN, SDLK_DOWN, SDLK_SPACE}, 3, 2},
  };
  for (const Case& c : cases) {
    MenuSoundCounter counted(game.app);
    // The clock runs on from one case to the next, so the keys are timed from now rather than from
    // a fixed moment.
    pressAt(fakeClock::now() + 2000, c.keys);
    EXPECT_EQ(levelSelectScreen(game.app), c.level);
    EXPECT_EQ(counted.toggles(), c.toggles);
    EXPECT_EQ(counted.affirms(), 1);
  }
}

TEST_F(LevelSelect, ButtonsMoveAndChooseLikeTheirKeys) {
  // Button 0 moves up twice, 1 to 4 to 3, button 4 moves back down to 4 and button 13 chooses it:
  // three toggles.
  fakeClock::at(3000, [] {
    tapButton(0);
    tapButton(0);
    tapButton(4);
    tapButton(13);
  });
  EXPECT_EQ(levelSelectScreen(game.app), 4);
  EXPECT_EQ(sounds.toggles(), 3);
}

TEST_F(LevelSelect, TheDonationNoteIsAbsentWhileFadingInAndShownAfterwards) {
  std::vector<int> noteInk;
  fakeClock::onEveryWait([&] { noteInk.push_back(inkIn(snapshot(game.app.backBuffer), donationNote)); });
  pressAt(2500, {SDLK_ESCAPE});
  EXPECT_EQ(levelSelectScreen(game.app), 0);
  // Makes sure the second loop has waits to look at after the 60 of the fade.
  ASSERT_GT(noteInk.size(), 70u);
  for (size_t wait = 0; wait < 60; ++wait) EXPECT_EQ(noteInk[wait], 0) << "fade-in step " << wait;
  for (size_t wait = 60; wait < noteInk.size(); ++wait) EXPECT_GT(noteInk[wait], 0) << "wait " << wait;
}

TEST_F(LevelSelect, GoingBackFadesOutAndReturnsZero) {
  Frame cursor;
  pressAt(3000, {SDLK_DOWN});
  snapshotAt(3500, cursor);
  fakeClock::at(4000, [] { tapButton(15); });
  const auto [chosen, printed] = resultPrintedBy([&] { return levelSelectScreen(game.app); });
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(printed, serialCableLine + "Fading In12Fading Out12");
  EXPECT_GE(fakeClock::now(), 4000u);
  // One Down moves the cursor from y = 40 to 50.
  EXPECT_TRUE(sameArea(cursor, textsAlone(game.app, {{">", 0, 50}}), cursorColumn));
  EXPECT_EQ(sounds.affirms(), 1);
}

// The choice fades out at once; input after it in the same pass still counts,
// and the level returned is the one under the cursor when the queue is empty.
TEST_F(LevelSelect, InputAfterTheChoiceInTheSamePassStillCounts) {
  // The first Space fades out on level 1, Down moves to 2 and the second Space fades out again,
  // hence two fades, two affirms and a result of 2.
  pressAt(3000, {SDLK_SPACE, SDLK_DOWN, SDLK_SPACE});
  const auto [chosen, printed] = resultPrintedBy([&] { return levelSelectScreen(game.app); });
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(printed, serialCableLine + "Fading In12Fading Out12Fading Out12");
  EXPECT_EQ(sounds.affirms(), 2);
}
