/*
 * Checks how the Avatar responds to input, time and pending rewards. Most tests queue SDL events
 * or set fields directly, call updateAvatar with a number of frame units and read the result from
 * the Avatar and from shared globals such as paused, masterVolume and soundRequests. Hold flags
 * last from one update to the next, so tests that go through tables clear or overwrite them
 * between rows. Shots and bombs take two steps: a request is first stored in the Avatar, and a
 * release call then turns it into actors in the level's list.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "gameplay/avatar.h"
#include "gameplay/master_volume.h"
#include "gameplay/removal.h"
#include "gameplay/requests.h"
#include "support/input.h"
#include "support/level_fixture.h"

namespace {

class AvatarUpdate : public ::testing::Test {
 protected:
  // The order of these members matters: the level is built from the game's back buffer and font,
  // and the Avatar is a reference into the level.
  BareGame game;
  TestLevel level{game.app.backBuffer, game.app.font};
  Avatar& avatar = level.avatar();

  // Puts the Avatar in mid-playfield, where no clamping interferes.
  void placeMidField() {
    avatar.body.x = 100.0f;
    avatar.body.y = 100.0f;
  }
  // The step is the number of frame units that one update covers, so update(7) stands for seven
  // units in a single call.
  void update(int32_t step = 1) { updateAvatar(avatar, step); }
};

using HoldFlag = uint8_t Avatar::*;

// Names the expected flag by a pointer to member, so that one loop can check every control.
struct ButtonHold {
  int button;
  HoldFlag flag;
};

struct KeyHold {
  SDLKey key;
  HoldFlag flag;
};

const ButtonHold buttonHolds[] = {
    {0, &Avatar::holdUp},        {1, &Avatar::holdUpLeft},      {2, &Avatar::holdLeft},    {3, &Avatar::holdDownLeft},
    {4, &Avatar::holdDown},      {5, &Avatar::holdDownRight},   {6, &Avatar::holdRight},   {7, &Avatar::holdUpRight},
    {8, &Avatar::holdPause},     {9, &Avatar::holdSelect},      {10, &Avatar::holdFast},   {11, &Avatar::holdBomb},
    {12, &Avatar::holdFireLeft}, {13, &Avatar::holdFireRight},  {14, &Avatar::holdFireUp}, {15, &Avatar::holdFireDown},
    {16, &Avatar::holdVolumeUp}, {17, &Avatar::holdVolumeDown},
};

// The keyboard reaches 13 of the 18 flags. The four diagonals and select have a button only.
const KeyHold keyHolds[] = {
    {SDLK_UP, &Avatar::holdUp},        {SDLK_LEFT, &Avatar::holdLeft},  {SDLK_DOWN, &Avatar::holdDown},
    {SDLK_RIGHT, &Avatar::holdRight},  {SDLK_p, &Avatar::holdPause},    {SDLK_e, &Avatar::holdFast},
    {SDLK_q, &Avatar::holdBomb},       {SDLK_a, &Avatar::holdFireLeft}, {SDLK_d, &Avatar::holdFireRight},
    {SDLK_w, &Avatar::holdFireUp},     {SDLK_s, &Avatar::holdFireDown}, {SDLK_l, &Avatar::holdVolumeUp},
    {SDLK_k, &Avatar::holdVolumeDown},
};

// Has to list every hold flag: one left out would be neither noticed when set by mistake nor
// cleared between rows.
const HoldFlag allHolds[] = {
    &Avatar::holdLeft,       &Avatar::holdUpLeft, &Avatar::holdUp,       &Avatar::holdUpRight,  &Avatar::holdRight,
    &Avatar::holdDownRight,  &Avatar::holdDown,   &Avatar::holdDownLeft, &Avatar::holdFireLeft, &Avatar::holdFireRight,
    &Avatar::holdFireDown,   &Avatar::holdFireUp, &Avatar::holdBomb,     &Avatar::holdFast,     &Avatar::holdVolumeUp,
    &Avatar::holdVolumeDown, &Avatar::holdSelect, &Avatar::holdPause,
};

// The hold flags that are set, in declaration order.
std::vector<HoldFlag> heldFlags(const Avatar& avatar) {
  std::vector<HoldFlag> held;
  for (HoldFlag flag : allHolds)
    if (avatar.*flag != 0) held.push_back(flag);
  return held;
}

// Flags stay set until a release event arrives, and the pause and select rows also leave paused or
// quitRequest set, so these are cleared too. Position and timers keep their values.
void releaseEverything(Avatar& avatar) {
  for (HoldFlag flag : allHolds) avatar.*flag = 0;
  paused = 0;
  avatar.quitRequest = 0;
}

}  // namespace

TEST_F(AvatarUpdate, EveryButtonAndKeyHoldsExactlyItsOwnFlagUntilReleased) {
  for (const ButtonHold& row : buttonHolds) {
    releaseEverything(avatar);
    pushButton(row.button, true);
    update();
    // Comparing the whole list shows both that the flag is set and that no other flag is.
    EXPECT_EQ(heldFlags(avatar), std::vector<HoldFlag>{row.flag}) << "button " << row.button;
    pushButton(row.button, false);
    update();
    EXPECT_TRUE(heldFlags(avatar).empty()) << "button " << row.button;
  }
  for (const KeyHold& row : keyHolds) {
    releaseEverything(avatar);
    pushKey(row.key, true);
    update();
    EXPECT_EQ(heldFlags(avatar), std::vector<HoldFlag>{row.flag}) << "key " << row.key;
    pushKey(row.key, false);
    update();
    EXPECT_TRUE(heldFlags(avatar).empty()) << "key " << row.key;
  }
}

TEST_F(AvatarUpdate, OtherButtonsKeysAndEventsAreReadAndIgnored) {
  placeMidField();
  // Buttons 0 to 17 are in use, so these lie just beyond and further out.
  for (int button : {18, 19, 31}) pushButton(button, true);
  for (SDLKey key : {SDLK_x, SDLK_RETURN, SDLK_h, SDLK_1}) pushKey(key, true);
  SDL_Event quit{};
  // A request to close the window is taken from the queue like the rest but does not set
  // quitRequest.
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  update();
  EXPECT_TRUE(heldFlags(avatar).empty());
  EXPECT_EQ(avatar.quitRequest, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(avatar.body.x, 100.0f);
  SDL_Event left;
  EXPECT_EQ(SDL_PollEvent(&left), 0) << "the queue is read until empty";
}

TEST_F(AvatarUpdate, SelectButtonAndEscapeQuitEvenWhilePaused) {
  paused = 1;
  // Press and release arrive in the same update, so the hold flag is down again while the quit
  // request remains.
  tapButton(9);
  update();
  EXPECT_EQ(avatar.quitRequest, 1);
  EXPECT_EQ(avatar.holdSelect, 0);

  // Cleared so that Escape has to raise the request by itself.
  avatar.quitRequest = 0;
  pushKey(SDLK_ESCAPE, true);
  update();
  EXPECT_EQ(avatar.quitRequest, 1);
  pushKey(SDLK_ESCAPE, false);
  update();
  EXPECT_EQ(avatar.quitRequest, 1) << "releasing Escape takes nothing back";
}

TEST_F(AvatarUpdate, FireControlsChooseTheDirectionFromTheTable) {
  struct Row {
    bool left, right, up, down;
    int32_t direction;
  };
  // Directions count clockwise from 1 for up to 8 for up-left. Left and right together give 3 in
  // these rows, even with up and down held as well. Up wins over down, and right with both of them
  // gives 1, not 2. With nothing held the direction stays as it was.
  const Row rows[] = {
      {true, true, false, false, 3},  {true, true, true, true, 3},     {true, false, true, false, 8},
      {true, false, true, true, 8},   {true, false, false, true, 6},   {true, false, false, false, 7},
      {false, false, true, true, 1},  {false, true, true, true, 1},    {false, true, true, false, 2},
      {false, false, true, false, 1}, {false, true, false, true, 4},   {false, true, false, false, 3},
      {false, false, false, true, 5}, {false, false, false, false, 6},
  };
  placeMidField();
  for (const Row& row : rows) {
    avatar.fireDirection = 6;
    avatar.fireTimer = 0;
    avatar.shotRequests[0] = 0;
    // The flags are set directly instead of through events, so no key press can prime the fire
    // timer.
    avatar.holdFireLeft = row.left;
    avatar.holdFireRight = row.right;
    avatar.holdFireUp = row.up;
    avatar.holdFireDown = row.down;
    // Seven units reach the firing interval in one update, starting from a timer of 0.
    update(7);
    EXPECT_EQ(avatar.fireDirection, row.direction) << row.left << row.right << row.up << row.down;
    const bool fires = row.left || row.right || row.up || row.down;
    EXPECT_EQ(avatar.shotRequests[0], fires ? 1 : 0);
    // A volley puts the timer back to 0. Without fire it simply goes on counting, here to 7.
    EXPECT_EQ(avatar.fireTimer, fires ? 0 : 7);
  }
}

TEST_F(AvatarUpdate, HeldFireGivesAVolleyEverySevenFrameUnitsAndFireLeftPrimesTheTimer) {
  placeMidField();
  avatar.holdFireRight = 1;
  std::vector<int> volleys;
  for (int update = 1; update <= 21; ++update) {
    updateAvatar(avatar, 1);
    if (avatar.shotRequests[0] != 0) volleys.push_back(update);
    // updateAvatar leaves the request standing until a volley is released, so without this the
    // updates after the seventh would be recorded too.
    avatar.shotRequests[0] = 0;
  }
  EXPECT_EQ(volleys, (std::vector<int>{7, 14, 21}));

  avatar.holdFireRight = 0;
  // From 0 a held control would need seven units, so a volley after one unit can only come from
  // the key press.
  avatar.fireTimer = 0;
  pushKey(SDLK_a, true);
  update();
  EXPECT_EQ(avatar.shotRequests[0], 1) << "fire-left fires on the very next update";
  EXPECT_EQ(avatar.fireDirection, 7);
}

TEST_F(AvatarUpdate, FirePowerDecidesHowManyShotsAVolleyRequests) {
  for (int32_t power : {0, 1, 2, 3}) {
    // A zeroed Avatar is enough, since requestVolley reads the fire power and fills the three
    // request slots without needing a level.
    Avatar requester{};
    requester.firePower = power;
    requestVolley(requester);
    const int requested = requester.shotRequests[0] + requester.shotRequests[1] + requester.shotRequests[2];
    EXPECT_EQ(requested, power);
  }
}

TEST_F(AvatarUpdate, MovementAddsUpHeldControlsAndDiagonalsAreNotSlowed) {
  struct Row {
    std::vector<int> buttons;
    std::vector<SDLKey> keys;
    float dx, dy;
  };
  // Each held control adds its own 2 units. Up with up-left moves -2 across and -4 down, opposite
  // controls cancel, and a diagonal moves the full 2 on both axes.
  const std::vector<Row> rows = {
      {{1}, {}, -2, -2},    {{}, {SDLK_LEFT, SDLK_UP}, -2, -2}, {{2, 6}, {}, 0, 0}, {{5}, {}, 2, 2}, {{3, 7}, {}, 0, 0},
      {{0, 1}, {}, -2, -4}, {{}, {SDLK_RIGHT}, 2, 0},           {{4}, {}, 0, 2},
  };
  for (const Row& row : rows) {
    releaseEverything(avatar);
    placeMidField();
    for (int button : row.buttons) pushButton(button, true);
    for (SDLKey key : row.keys) pushKey(key, true);
    update();
    EXPECT_FLOAT_EQ(avatar.body.x, 100.0f + row.dx);
    EXPECT_FLOAT_EQ(avatar.body.y, 100.0f + row.dy);
  }
}

TEST_F(AvatarUpdate, FastMovementWhileHeldAndNotRaisedWhenPressedInPause) {
  placeMidField();
  pushKey(SDLK_e, true);
  pushKey(SDLK_RIGHT, true);
  // Three frame units at the fast speed of 5 carry the Avatar 15 to the right.
  update(3);
  EXPECT_EQ(avatar.body.speed, 5.0f);
  EXPECT_FLOAT_EQ(avatar.body.x, 115.0f);
  // The button and the E key share one flag, so releasing the button ends the fast movement the
  // key began.
  pushButton(10, false);
  update();
  EXPECT_EQ(avatar.body.speed, 2.0f);

  paused = 1;
  pushButton(10, true);
  update();
  EXPECT_EQ(avatar.body.speed, 2.0f);
  // The hold is registered during the pause although the speed is not raised. Speed follows the
  // press itself, so the flag alone does not raise it after the pause.
  EXPECT_EQ(avatar.holdFast, 1);
  paused = 0;
  update();
  EXPECT_EQ(avatar.body.speed, 2.0f) << "a press made during the pause does not count later";
  pushButton(10, false);
  update();
  EXPECT_EQ(avatar.body.speed, 2.0f);
}

TEST_F(AvatarUpdate, ClampsToThePlayfieldBelowTheDisplayStrip) {
  update();
  EXPECT_EQ(avatar.body.x, 10.0f);
  EXPECT_EQ(avatar.body.y, 25.0f) << "the first update moves the Avatar from y 10 to 25";

  // The fast control stays held to the end of this test, so both moves below cover 5 x 10 = 50
  // units on each axis.
  pushButton(10, true);
  pushButton(5, true);
  avatar.body.x = 250.0f;
  avatar.body.y = 200.0f;
  update(10);
  // 250 + 50 is held at 275 and 200 + 50 at 220. With the Avatar 45 wide and 20 high, that is
  // where it touches the edges of the 320 by 240 screen.
  EXPECT_EQ(avatar.body.x, 275.0f);
  EXPECT_EQ(avatar.body.y, 220.0f);

  pushButton(5, false);
  pushButton(1, true);
  avatar.body.x = 30.0f;
  avatar.body.y = 40.0f;
  update(10);
  // 30 - 50 is held at 0, and 40 - 50 at 25, the top of the playfield.
  EXPECT_EQ(avatar.body.x, 0.0f);
  EXPECT_EQ(avatar.body.y, 25.0f);
}

TEST_F(AvatarUpdate, PauseTogglesOnlyAfterItsEarlierPressWasReleased) {
  tapKey(SDLK_p);
  update();
  EXPECT_EQ(paused, 1);
  tapButton(8);
  update();
  EXPECT_EQ(paused, 0);

  // Left held on purpose: the P key shares holdPause with this button, so the later key press
  // finds the flag set and does not toggle.
  pushButton(8, true);
  update();
  EXPECT_EQ(paused, 1);
  pushKey(SDLK_p, true);
  update();
  EXPECT_EQ(paused, 1) << "the pause control is still registered as held";
}

TEST_F(AvatarUpdate, FireLeftButtonAndSpaceUnpauseButTheFireLeftKeyDoesNot) {
  paused = 1;
  tapKey(SDLK_a);
  update();
  EXPECT_EQ(paused, 1);
  tapKey(SDLK_SPACE);
  update();
  EXPECT_EQ(paused, 0);

  paused = 1;
  // Tells the two cases apart: a primed timer would fire and return to 0, while plain counting
  // leaves it at 1 after this update.
  avatar.fireTimer = 0;
  pushButton(12, true);
  update();
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(avatar.fireTimer, 1) << "a press that ends the pause does not prime the fire timer";
  EXPECT_EQ(avatar.holdFireLeft, 1);
}

TEST_F(AvatarUpdate, WhilePausedNothingMovesOrFiresButTheRestRuns) {
  placeMidField();
  paused = 1;
  avatar.blinkTimer = 10;
  avatar.bombs = 3;
  pendingPoints = 300;
  healthPickupRequest = 1;
  pushKey(SDLK_RIGHT, true);
  pushKey(SDLK_d, true);
  pushKey(SDLK_q, true);
  pushKey(SDLK_l, true);
  // At the firing interval already, so held fire would give a volley at once if the pause did not
  // prevent it.
  avatar.fireTimer = 7;
  update(4);
  EXPECT_EQ(avatar.body.x, 100.0f);
  EXPECT_EQ(avatar.shotRequests[0], 0);
  EXPECT_EQ(avatar.bombs, 3) << "the smart-bomb control spends nothing while paused";
  EXPECT_EQ(avatar.bombRequest, 0);
  // Animation and blinking go on during the pause: four units take the frame from 0 to 4 and the
  // blink timer from 10 to 6.
  EXPECT_EQ(avatar.body.frame, 4);
  EXPECT_EQ(avatar.blinkTimer, 6);
  EXPECT_EQ(avatar.body.health, 4);
  // The 300 pending points and 100 for the health pick-up.
  EXPECT_EQ(avatar.score, 400);
  EXPECT_EQ(masterVolume, 70);
}

TEST_F(AvatarUpdate, SmartBombControlSpendsABombOnlyWhenOneIsLeftAndNoneIsWaiting) {
  avatar.bombs = 2;
  tapKey(SDLK_q);
  update();
  EXPECT_EQ(avatar.bombs, 1);
  EXPECT_EQ(avatar.bombRequest, 1);
  // updateAvatar does not clear a waiting request, so the second tap finds it and spends nothing.
  // releaseSmartBomb is what clears it.
  tapButton(11);
  update();
  EXPECT_EQ(avatar.bombs, 1) << "a bomb is already waiting for release";

  avatar.bombRequest = 0;
  // With the request cleared and no bomb left, only the empty stock can stop the tap, and the
  // count must not fall below 0.
  avatar.bombs = 0;
  tapButton(11);
  update();
  EXPECT_EQ(avatar.bombs, 0);
  EXPECT_EQ(avatar.bombRequest, 0);
}

TEST_F(AvatarUpdate, VolumeStepsByTenBetweenZeroAndOneHundredTwenty) {
  struct Row {
    int32_t from;
    int button;
    int32_t to;
  };
  // The limit is compared before the step is added, so 119 still goes up to 129 while 120 stays.
  const Row rows[] = {{60, 16, 70}, {110, 16, 120}, {120, 16, 120}, {119, 16, 129},
                      {60, 17, 50}, {10, 17, 0},    {0, 17, 0}};
  for (const Row& row : rows) {
    masterVolume = row.from;
    // Sets the mixer to a volume no row expects, so the update has to write the volume even where
    // masterVolume does not change.
    Mix_Volume(-1, 1);
    Mix_VolumeMusic(1);
    tapButton(row.button);
    update();
    EXPECT_EQ(masterVolume, row.to) << row.from << " button " << row.button;
    // The mixer caps a channel at MIX_MAX_VOLUME, which is 128, so a master volume of 129 reads
    // back as 128. Passing -1 only asks for the value.
    EXPECT_EQ(Mix_Volume(0, -1), std::min<int32_t>(row.to, MIX_MAX_VOLUME)) << "set even when unchanged";
    EXPECT_EQ(Mix_VolumeMusic(-1), std::min<int32_t>(row.to, MIX_MAX_VOLUME));
  }
  // Every press in the queue counts within one update: 60 - 10 + 10 + 10 = 70.
  masterVolume = 60;
  tapKey(SDLK_k);
  tapKey(SDLK_l);
  tapKey(SDLK_l);
  update();
  EXPECT_EQ(masterVolume, 70);
}

TEST_F(AvatarUpdate, PickUpRewardsArriveAtTheNextUpdate) {
  healthPickupRequest = 1;
  bombPickupRequest = 1;
  pendingPoints = 250;
  update();
  EXPECT_EQ(avatar.body.health, 4);
  EXPECT_EQ(avatar.bombs, 4);
  // The 250 pending points plus 100 for each of the two pick-ups.
  EXPECT_EQ(avatar.score, 450);
  EXPECT_EQ(soundRequests.healthPack, 1);
  EXPECT_EQ(soundRequests.extraBomb, 1);
  // The requests are used up by the update, otherwise the next one would grant the rewards again.
  EXPECT_EQ(healthPickupRequest + bombPickupRequest + pendingPoints, 0);

  struct Row {
    int32_t power;
    uint8_t SoundRequests::*sound;
    int32_t after;
  };
  // Fire power stops at 3. A further pick-up leaves it there and plays the points sound instead,
  // and all three rows earn 100 points.
  const Row rows[] = {
      {1, &SoundRequests::doubleFire, 2}, {2, &SoundRequests::tripleFire, 3}, {3, &SoundRequests::points100, 3}};
  for (const Row& row : rows) {
    // Clears the sound left by the row before, so that each row has to request its own.
    soundRequests = SoundRequests{};
    avatar.firePower = row.power;
    avatar.score = 0;
    firePowerPickupRequest = 1;
    update();
    EXPECT_EQ(avatar.firePower, row.after);
    EXPECT_EQ(soundRequests.*row.sound, 1);
    EXPECT_EQ(avatar.score, 100);
    EXPECT_EQ(firePowerPickupRequest, 0);
  }
}

TEST_F(AvatarUpdate, BlinkingAlternatesThePicturesAndEndsOnTheNormalOne) {
  avatar.blinkTimer = 5;
  avatar.blinkPhase = 1;
  std::vector<int32_t> sprites;
  for (int update = 0; update < 4; ++update) {
    updateAvatar(avatar, 2);
    sprites.push_back(avatar.body.sprite);
  }
  // In steps of 2 the timer goes from 5 to 3 and 1, then stops at 0 instead of -1. By alternation
  // the third update would show picture 2 again, but the end of the blinking forces picture 1.
  EXPECT_EQ(sprites, (std::vector<int32_t>{2, 1, 1, 1}));
  EXPECT_EQ(avatar.blinkTimer, 0);
  EXPECT_EQ(avatar.blinkPhase, 0);
}

TEST_F(AvatarUpdate, AnimationWrapsAtItsLength) {
  std::vector<int32_t> frames;
  for (int32_t step : {2, 2, 1, 1, 3, 4}) {
    updateAvatar(avatar, step);
    frames.push_back(avatar.body.frame);
  }
  // Going past the last frame, 5, restarts at 0 and drops the excess: 3 + 4 gives 0, not 1.
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 4, 5, 0, 3, 0}));
}

TEST_F(AvatarUpdate, AVolleyStartsBesideTheAvatarAndFliesInItsDirection) {
  struct Shot {
    float x, y;
  };
  struct Row {
    int32_t direction;
    // In radians clockwise from straight up, 0.785375 for each direction after the first, so
    // direction 3 is 2 x 0.785375 = 1.57075.
    float heading;
    // The middle shot comes first, then the two beside it, each 10 units away on an axis. For
    // direction 2 the middle at (145, 90) has neighbours at (155, 100) and (135, 80).
    Shot shots[3];
  };
  // From an Avatar at (100, 100), 45 x 20.
  const Row rows[] = {
      {1, 0.0f, {{120, 90}, {110, 90}, {130, 90}}},
      {2, 0.785375f, {{145, 90}, {155, 100}, {135, 80}}},
      {3, 1.57075f, {{145, 100}, {145, 110}, {145, 90}}},
      {4, 2.356125f, {{145, 120}, {155, 110}, {135, 130}}},
      {5, 3.1415f, {{120, 120}, {110, 120}, {130, 120}}},
      {6, 3.926875f, {{90, 120}, {100, 130}, {80, 110}}},
      {7, 4.71225f, {{90, 100}, {90, 110}, {90, 90}}},
      {8, 5.497625f, {{90, 90}, {100, 80}, {80, 100}}},
  };
  placeMidField();
  ActorList& actors = level.actors();
  for (const Row& row : rows) {
    avatar.firePower = 3;
    avatar.fireDirection = row.direction;
    requestVolley(avatar);
    releaseVolley(actors, avatar);
    // Ends the test unless there are exactly three shots, because the walk below follows next
    // three times without a null check.
    ASSERT_EQ(listLength(actors), 3) << "direction " << row.direction;
    // The list holds the shots in the order of the request slots, which is the order of each row.
    const Enemy* shot = actors.first;
    for (const Shot& expected : row.shots) {
      EXPECT_EQ(shot->body.x, expected.x) << "direction " << row.direction;
      EXPECT_EQ(shot->body.y, expected.y) << "direction " << row.direction;
      EXPECT_EQ(shot->body.heading, row.heading);
      EXPECT_EQ(shot->body.kind, ActorKind::PlayerShot);
      EXPECT_EQ(shot->body.sprite, 5);
      EXPECT_EQ(shot->body.speed, 10.0f);
      EXPECT_EQ(shot->body.width, 10);
      EXPECT_EQ(shot->body.height, 10);
      shot = shot->next;
    }
    EXPECT_EQ(soundRequests.avatarGun, 1);
    EXPECT_EQ(avatar.shotRequests[0] + avatar.shotRequests[1] + avatar.shotRequests[2], 0);
    // Cleared by hand, as no sound is played here and the next direction must raise the request
    // anew.
    soundRequests.avatarGun = 0;
    while (actors.first != nullptr) removeActor(actors, actors.first);
  }

  // A direction outside 1 to 8 has no starting places, so the two requested shots are not created.
  avatar.fireDirection = 0;
  avatar.firePower = 2;
  requestVolley(avatar);
  releaseVolley(actors, avatar);
  EXPECT_EQ(listLength(actors), 0) << "no direction, no shots";
  EXPECT_EQ(soundRequests.avatarGun, 1) << "the gun sounds all the same";
}

TEST_F(AvatarUpdate, AReleasedSmartBombSweepsThePlayfieldFromTheLeft) {
  ActorList& actors = level.actors();
  // Called first without a request, to show that the release depends on bombRequest and not on the
  // number of bombs.
  releaseSmartBomb(actors, avatar);
  EXPECT_EQ(listLength(actors), 0) << "nothing requested";

  avatar.bombRequest = 1;
  releaseSmartBomb(actors, avatar);
  ASSERT_EQ(listLength(actors), 1);
  const ActorBody& wave = actors.first->body;
  EXPECT_EQ(wave.sprite, 27);
  EXPECT_EQ(wave.kind, ActorKind::SmartBombWave);
  EXPECT_EQ(wave.x, 0.0f);
  EXPECT_EQ(wave.y, 25.0f);
  EXPECT_EQ(wave.width, 10);
  // From y 25 a height of 215 reaches the bottom of the screen at 240, so the wave covers the full
  // height of the playfield.
  EXPECT_EQ(wave.height, 215);
  // Moves along x only, so the sweep stays level.
  EXPECT_EQ(actors.first->vx, 1.0f);
  EXPECT_EQ(actors.first->vy, 0.0f);
  EXPECT_EQ(avatar.bombRequest, 0);
  EXPECT_EQ(soundRequests.smartBomb, 1);
}
