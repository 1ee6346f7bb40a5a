/*
 * Runs the profile list and the profile creation screen on a fake clock and checks what the player
 * sees, hears and finds on disk. A test first schedules keys, buttons and frame snapshots at set
 * times, then calls the screen, which consumes them and returns. Afterwards it checks the result,
 * the printed fades, the sound counts, the snapshots and the slot files. The profile in memory,
 * held in game.app, is shared by the list and the creation screen, so several tests check it as
 * well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/profile_create_screen.h"
#include "screens/profile_select_screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/menu_screen_test.h"

namespace {

// 5 letters and 25 spaces make the 30 characters of a name field.
const std::string emptyName = "EMPTY" + std::string(25, ' ');
// A new profile's 100 progress digits: eleven 3s, then 89 zeros.
const std::string defaultProgressBytes = std::string(11, '3') + std::string(89, '0');

// The name may have at most 30 characters. A longer one would make the unsigned subtraction wrap
// round to a huge count.
std::string padded(const std::string& name) { return name + std::string(30 - name.size(), ' '); }

std::string slotFile(int slot) { return "profiles/profile0" + std::to_string(slot) + ".txt"; }

class ProfileScreens : public MenuScreenTest {
 protected:
  // The list frame as the player should see it.
  Frame listFrame(int cursor, const std::vector<std::string>& names) {
    // The cursor counts rows from 1: slot 1 sits at y 80, and 6 is "Create New" at y 180. The
    // names must hold five entries, already padded.
    std::vector<PlacedText> texts{{"Please choose a profile", 0, 0},
                                  {"Use up/down to select a slot.", 0, 20},
                                  {"B to advance, X to quit.", 0, 40},
                                  {">", 0, 60 + 20 * cursor}};
    static const char* labels[] = {"Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5"};
    for (int i = 0; i < 5; ++i) {
      texts.push_back({labels[i], 20, 80 + 20 * i});
      texts.push_back({names[static_cast<size_t>(i)].c_str(), 150, 80 + 20 * i});
    }
    texts.push_back({"Create New", 20, 180});
    return textsAlone(game.app, texts);
  }
  // Nothing but the cursor is drawn, so this frame is fit only for comparing the cursor column.
  Frame cursorAt(int y) { return textsAlone(game.app, {{">", 0, y}}); }
  // A used slot is the mark "1", the 30-character name and 100 progress digits, here all the same.
  void writeProfile(int slot, const std::string& name, char value) {
    writeFile(slotFile(slot), "1" + padded(name) + std::string(100, value));
  }
};

constexpr SDL_Rect wholeFrame{0, 0, 320, 240};
// 20 pixels wide, it stops where the labels begin at x 20, and it spans the cursor's rows from y
// 80 to 180.
constexpr SDL_Rect cursorColumn{0, 60, 20, 160};

}  // namespace

// Space is pressed on each of the five slots with a Down between them. Four toggles and no affirm
// from these presses show that an empty slot cannot be chosen, and the cursor ends on slot 5 at y
// 160.
TEST_F(ProfileScreens, WithEverySlotEmptyOnlyCreateNewAndQuitAct) {
  Frame shown;
  snapshotAt(2500, shown);
  pressAt(3000,
          {SDLK_SPACE, SDLK_DOWN, SDLK_SPACE, SDLK_DOWN, SDLK_SPACE, SDLK_DOWN, SDLK_SPACE, SDLK_DOWN, SDLK_SPACE});
  Frame onSlot5;
  snapshotAt(4000, onSlot5);
  fakeClock::at(5000, [] { tapButton(15); });
  const auto [chosen, printed] = resultPrintedBy([&] { return profileSelectScreen(game.app); });
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(printed, "Fading In12") << "quitting does not fade";
  EXPECT_GE(fakeClock::now(), 5000u);
  // The screen has to return within 30 milliseconds of the button, which leaves no time for a
  // fade.
  EXPECT_LT(fakeClock::now(), 5000u + 30u);
  EXPECT_TRUE(sameArea(shown, listFrame(1, std::vector<std::string>(5, emptyName)), wholeFrame));
  EXPECT_TRUE(sameArea(onSlot5, cursorAt(160), cursorColumn));
  EXPECT_EQ(sounds.toggles(), 4);
  EXPECT_EQ(sounds.affirms(), 1) << "only the quit";
}

// Up from slot 1 lands on "Create New" at y 180, and button 4, which acts as Down, returns to slot
// 1 at y 80.
TEST_F(ProfileScreens, TheListCursorWrapsBetweenSlot1AndCreateNew) {
  Frame afterUp, afterDown;
  pressAt(3000, {SDLK_UP});
  snapshotAt(3500, afterUp);
  fakeClock::at(4000, [] { tapButton(4); });
  snapshotAt(4500, afterDown);
  pressAt(5000, {SDLK_ESCAPE});
  EXPECT_EQ(profileSelectScreen(game.app), 0);
  EXPECT_TRUE(sameArea(afterUp, cursorAt(180), cursorColumn));
  EXPECT_TRUE(sameArea(afterDown, cursorAt(80), cursorColumn));
  EXPECT_EQ(sounds.toggles(), 2);
}

TEST_F(ProfileScreens, ChoosingAUsedSlotLoadsItAndFadesOut) {
  writeProfile(3, "CAROL", '5');
  // Two taps of button 4 go from slot 1 to slot 3, and button 13 chooses it.
  fakeClock::at(3000, [] {
    tapButton(4);
    tapButton(4);
    tapButton(13);
  });
  const auto [chosen, printed] = resultPrintedBy([&] { return profileSelectScreen(game.app); });
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(printed, "Fading In12Fading Out12");
  EXPECT_EQ(game.app.profileSlot, 3);
  EXPECT_EQ(std::string(game.app.playerName), padded("CAROL"));
  // The file holds the character "5", while the progress in memory is the number 5.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(game.app.progress[i], 5) << i;
  EXPECT_EQ(sounds.affirms(), 1);
}

TEST_F(ProfileScreens, AChosenSlotHoldsWhenLaterInputMovesTheCursorInTheSamePass) {
  writeProfile(1, "FIRST", '4');
  for (const std::vector<SDLKey>& laterInput : {std::vector<SDLKey>{SDLK_DOWN, SDLK_DOWN}, {SDLK_UP}}) {
    std::vector<SDLKey> keys{SDLK_SPACE};
    keys.insert(keys.end(), laterInput.begin(), laterInput.end());
    // All keys arrive at the same moment, so the moves are still queued when Space makes the
    // choice. The time counts from now because the clock runs on from the previous round.
    pressAt(fakeClock::now() + 2000, keys);
    EXPECT_EQ(profileSelectScreen(game.app), 1);
    EXPECT_EQ(game.app.profileSlot, 1);
    EXPECT_EQ(std::string(game.app.playerName), padded("FIRST"));
  }
}

TEST_F(ProfileScreens, AMissingSlotFileIsAnEmptySlotThatCreatingAProfileWrites) {
  std::filesystem::remove(slotFile(4));
  Frame shown;
  snapshotAt(2500, shown);
  pressAt(3000, {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_SPACE});  // nothing to choose in slot 4
  pressAt(3500, {SDLK_DOWN, SDLK_DOWN, SDLK_SPACE});             // "Create New"
  // The slot frame starts on slot 1, so the first Up wraps to slot 5 and the second reaches slot
  // 4.
  pressAt(5000, {SDLK_UP, SDLK_UP, SDLK_SPACE});                 // slot 4
  pressAt(7000, {SDLK_SPACE});                                   // the name as it stands
  pressAt(10000, {SDLK_ESCAPE});
  EXPECT_EQ(profileSelectScreen(game.app), 0);
  EXPECT_TRUE(sameArea(shown, listFrame(1, std::vector<std::string>(5, emptyName)), wholeFrame));
  EXPECT_EQ(readFile(slotFile(4)), "1" + padded("A") + defaultProgressBytes);
}

// A folder in the slot file's place: the file is there but cannot be read.
TEST_F(ProfileScreens, AnUnreadableSlotFileEndsTheListNamingTheFile) {
  std::filesystem::remove(slotFile(4));
  std::filesystem::create_directory(slotFile(4));
  std::string shown, named;
  int result = 0;
  {
    // Both streams are captured inside this block and read before it ends, so the checks after it
    // print to the real output again.
    CaptureStdout out;
    CaptureStdout errors(stderr);
    result = profileSelectScreen(game.app);
    shown = out.text();
    named = errors.text();
  }
  EXPECT_EQ(result, profileListUnreadable);
  EXPECT_EQ(shown, "Cannot open file \n");
  EXPECT_NE(named.find("profiles/profile04.txt"), std::string::npos) << named;
  // No wait at all means the list gave up before it showed a frame.
  EXPECT_EQ(fakeClock::waitCount(), 0);
}

// The profile in memory keeps its own slot, so that its next save cannot land
// on another player's file.
TEST_F(ProfileScreens, ASlotThatFailsToLoadIsNotChosenAndTheListStays) {
  writeProfile(3, "CAROL", '5');
  game.app.profileSlot = 1;
  // The file disappears together with the key presses, after the list has already read the slot as
  // used. Only the loading that follows the choice can notice.
  fakeClock::at(3000, [] {
    std::filesystem::remove(slotFile(3));
    tapKeys({SDLK_DOWN, SDLK_DOWN, SDLK_SPACE});
  });
  Frame after;
  snapshotAt(4000, after);
  pressAt(4500, {SDLK_ESCAPE});
  int result = 0;
  {
    CaptureStdout out;
    result = profileSelectScreen(game.app);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(game.app.profileSlot, 1);
  EXPECT_EQ(std::string(game.app.playerName), padded("A"));
  // The list has taken in the loss: slot 3 now reads as empty, and the cursor is still on it.
  EXPECT_TRUE(sameArea(after, listFrame(3, std::vector<std::string>(5, emptyName)), wholeFrame));
  EXPECT_FALSE(std::filesystem::exists(slotFile(3)));
}

TEST_F(ProfileScreens, CreatingAProfileInSlot2ReturnsToTheListOnCreateNewFadingIn) {
  writeProfile(4, "DORA", '7');
  pressAt(3000, {SDLK_UP, SDLK_SPACE});                           // "Create New"
  pressAt(6000, {SDLK_DOWN, SDLK_SPACE});                         // slot 2
  // Down turns the "A" into "B", Right moves on to a space, and Down turns that into "!", the
  // character after it.
  pressAt(9000, {SDLK_DOWN, SDLK_RIGHT, SDLK_DOWN, SDLK_SPACE});  // "B!"
  Frame back;
  snapshotAt(12000, back);
  pressAt(13000, {SDLK_ESCAPE});
  const auto [chosen, printed] = resultPrintedBy([&] { return profileSelectScreen(game.app); });
  EXPECT_EQ(chosen, 0);
  // The list, the slot frame and the name frame each fade in and out, then the list fades in
  // again. Leaving with Escape adds no fade.
  EXPECT_EQ(printed, "Fading In12Fading Out12Fading In12Fading Out12Fading In12Fading Out12Fading In12");
  EXPECT_EQ(readFile(slotFile(2)), "1" + padded("B!") + defaultProgressBytes);
  EXPECT_TRUE(
      sameArea(back, listFrame(6, {emptyName, padded("B!"), emptyName, padded("DORA"), emptyName}), wholeFrame));
  // Up in the list, Down in the slot frame, then Down, Right and Down in the name make five. The
  // three Spaces and the Escape are the four affirms.
  EXPECT_EQ(sounds.toggles(), 5);
  EXPECT_EQ(sounds.affirms(), 4);
}

TEST_F(ProfileScreens, TheSlotFrameWrapsAndHoldsTheChosenSlot) {
  struct Case {
    std::vector<SDLKey> keys;
    int slot;
  };
  const Case cases[] = {
      {{SDLK_UP, SDLK_SPACE}, 5},
      {{SDLK_UP, SDLK_DOWN, SDLK_SPACE}, 1},
      {{SDLK_DOWN, SDLK_DOWN, SDLK_SPACE}, 3},
      {{SDLK_SPACE, SDLK_DOWN}, 1},
  };
  for (const Case& c : cases) {
    // Without fresh files the slot written by the previous case would still be marked as used.
    game.dir.createEmptyProfiles();
    pressAt(fakeClock::now() + 2000, c.keys);
    // This later Space ends the name frame, accepting the name as it stands.
    pressAt(fakeClock::now() + 5000, {SDLK_SPACE});
    EXPECT_EQ(profileCreateScreen(game.app), 1);
    for (int slot = 1; slot <= 5; ++slot) {
      EXPECT_EQ(readFile(slotFile(slot)).front(), slot == c.slot ? '1' : '0') << "slot " << slot;
    }
  }
}

TEST_F(ProfileScreens, GoingBackFromTheSlotFrameFadesOutAndWritesNothing) {
  Frame slotFrame;
  snapshotAt(2500, slotFrame);
  // The Space arrives in the same moment as Escape. The single affirm and the untouched files show
  // that it no longer chooses a slot.
  pressAt(3000, {SDLK_ESCAPE, SDLK_SPACE});
  const auto [created, printed] = resultPrintedBy([&] { return profileCreateScreen(game.app); });
  EXPECT_EQ(created, 0);
  EXPECT_EQ(printed, "Fading In12Fading Out12");
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(readFile(slotFile(slot)), "0");
  EXPECT_EQ(sounds.affirms(), 1);
  drainEvents();
  const Frame expected = textsAlone(game.app, {{"Choose a slot for your profile. ", 0, 0},
                                               {"Use up/down to select a slot.", 0, 20},
                                               {"B to advance, X to go back.", 0, 40},
                                               {"WARNING! Existing data will be overwritten", 0, 200},
                                               {"automatically!", 0, 220},
                                               {">", 0, 80},
                                               {"Slot 1", 20, 80},
                                               {"Slot 2", 20, 100},
                                               {"Slot 3", 20, 120},
                                               {"Slot 4", 20, 140},
                                               {"Slot 5", 20, 160}});
  EXPECT_TRUE(sameArea(slotFrame, expected, wholeFrame));
}

// The first letter is edited from "A" whatever the name holds, so "xyz" with Down becomes "Byz".
// After a move to the left or right the letter found at the position counts: in "a}" the second
// letter goes to "~" and stops there.
TEST_F(ProfileScreens, NameLettersRunFromSpaceToTildeAndPositionsStayInTheName) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<SDLKey> keys;
    std::string after;
  };
  // From "A" to the space is 33 steps, so 40 presses run well into the lower bound.
  const std::vector<SDLKey> fortyUps(40, SDLK_UP);
  // 29 moves reach the last of the 30 positions and the other presses have no effect. Down then
  // turns the space there into "!".
  std::vector<SDLKey> rightsThenDown(35, SDLK_RIGHT);
  rightsThenDown.push_back(SDLK_DOWN);
  const Case cases[] = {
      {"down starts from A, whatever is there", padded("xyz"), {SDLK_DOWN}, padded("Byz")},
      {"up stops at the space", padded("Q"), fortyUps, padded("")},
      {"down stops at the tilde", padded("a}"), {SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN}, padded("a~")},
      {"left at the start takes the letter again", padded("x"), {SDLK_LEFT, SDLK_DOWN}, padded("y")},
      {"right stops at the last position", padded("K"), rightsThenDown, padded("K").substr(0, 29) + "!"},
      {"escape is no way back", padded("Q"), {SDLK_ESCAPE, SDLK_UP}, padded("@")},
  };
  for (const Case& c : cases) {
    // 31 bytes are the 30 characters and the terminating zero.
    std::memcpy(game.app.playerName, c.before.c_str(), 31);
    // Chooses slot 1 in the slot frame; the keys of the case follow once the name frame is up.
    pressAt(fakeClock::now() + 2000, {SDLK_SPACE});
    std::vector<SDLKey> keys = c.keys;
    keys.push_back(SDLK_SPACE);
    pressAt(fakeClock::now() + 5000, keys);
    EXPECT_EQ(profileCreateScreen(game.app), 1) << c.name;
    EXPECT_EQ(readFile(slotFile(1)).substr(1, 30), c.after) << c.name;
    EXPECT_EQ(std::string(game.app.playerName), c.after) << c.name;
    EXPECT_EQ(game.app.profileSlot, 1) << c.name;
  }
}

TEST_F(ProfileScreens, TheConsoleButtonsEnterANameLikeTheKeys) {
  fakeClock::at(3000, [] { tapButton(13); });
  fakeClock::at(6000, [] {
    // Down makes "B", right and down put "!" in the second place, left returns to the "B", and up
    // makes it "A" again. These are buttons 4, 6, 4, 2 and 0, and 13 finishes the name.
    for (int button : {4, 6, 4, 2, 0, 13}) tapButton(button);
  });
  EXPECT_EQ(profileCreateScreen(game.app), 1);
  EXPECT_EQ(readFile(slotFile(1)).substr(1, 30), padded("A!"));
}

TEST_F(ProfileScreens, EveryLetterStepPlaysTheToggleEvenAtTheBounds) {
  pressAt(3000, {SDLK_SPACE});
  std::vector<SDLKey> keys(40, SDLK_UP);
  keys.insert(keys.end(), {SDLK_LEFT, SDLK_SPACE});
  pressAt(6000, keys);
  EXPECT_EQ(profileCreateScreen(game.app), 1);
  // 40 Ups and one Left are all counted, although the letter stops at the space after 33 and Left
  // has nowhere to go.
  EXPECT_EQ(sounds.toggles(), 41);
  EXPECT_EQ(sounds.affirms(), 2);
}

TEST_F(ProfileScreens, TheNameFrameMarksThePositionInYellow) {
  pressAt(3000, {SDLK_SPACE});
  pressAt(6000, {SDLK_RIGHT, SDLK_RIGHT});
  Frame shown;
  snapshotAt(7000, shown);
  pressAt(8000, {SDLK_SPACE});
  // Set before the screen runs, so that four different letters show which position is marked.
  std::memcpy(game.app.playerName, padded("ABCD").c_str(), 31);
  EXPECT_EQ(profileCreateScreen(game.app), 1);

  std::vector<PlacedText> texts{{"Enter Your Name", 0, 0},
                                {"Use up/down to select letter.", 0, 20},
                                {"Right to advance, Left to go back.", 0, 40},
                                {"When you're done, press B to exit.", 0, 60},
                                {"*", 20, 100, 255, 255, 0}};
  static const char* letters[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    // Without its blue part white turns yellow. Two Rights lead to index 2, the "C" at x 20, with
    // the star right below it.
    const Uint8 blue = i == 2 ? 0 : 255;
    texts.push_back({letters[i], 10 * i, 80, 255, 255, blue});
  }
  EXPECT_TRUE(sameArea(shown, textsAlone(game.app, texts), wholeFrame));
}
