/*
 * Checks how a path-driven craft travels and how it aims. The path tests build a list of steps
 * with addPathStep, then call advancePath once per simulated update and watch the reported step
 * type, the craft's position and the cursor. The step's jump decides where the cursor goes once a
 * step is done. The aiming tests compare headings from aimHeading with worked angles and inspect
 * the actor that fireAimedShot adds to the same list the craft lives in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"
#include "support/actor_list.h"

namespace {

// A path-driven craft of its own, released with its path at the end of a test.
class Path : public ::testing::Test {
 protected:
  void SetUp() override { craft = placeCraft(340.0f, 25.0f); }

  // spawnEnemy gives back a position in the list, which actorAt turns into the pointer the tests
  // use. The list keeps ownership.
  Enemy* placeCraft(float x, float y) {
    const int32_t position =
        spawnEnemy(actors.list, SpriteId::Bubble, pathDriven, 1.5f, x, y, ActorKind::EnemyCraft, 45, 20);
    return actorAt(actors.list, position);
  }

  // The jump is relative to the current step: 1 goes on to the next, 0 stays, and a negative value
  // goes back. The craft's own position is not touched here, so it can differ from the start of
  // the move.
  void addMove(float fromX, float fromY, float toX, float toY, int32_t jump = 1) {
    addPathStep(*craft, PathStepType::Move, fromX, fromY, toX, toY, 1.5f, jump, 0);
  }
  // The type is a plain integer so that a test can also pass a value that names no step type.
  void addStep(int32_t type, int32_t jump = 1, int32_t duration = 0) {
    addPathStep(*craft, type, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, jump, duration);
  }
  // The n-th step of the path, from 0.
  PathStep* stepAt(int n) {
    // Here n may be at most the number of steps. That value gives the null after the last step,
    // and a larger one would follow a null pointer.
    PathStep* step = craft->path;
    for (int i = 0; i < n; ++i) step = step->next;
    return step;
  }

  OwnedActors actors;
  Enemy* craft = nullptr;
};

struct DirectionCase {
  float toX, toY;
  int32_t direction;
  float vx, vy;
};

}  // namespace

// Directions count clockwise from 1 for straight up to 8 for up-left, with 0 for no movement, and
// y grows downwards. For the target (160, 20) the line is 60 right and 80 up, 100 long, so speed 5
// splits into 5 * 0.6 = 3 and 5 * -0.8 = -4.
TEST(InitPathStep, GivesEveryOctantItsDirectionAndTheSpeedAlongTheLine) {
  // From (100, 100) at speed 5; the diagonals are 3-4-5 triangles.
  const DirectionCase cases[] = {
      {100, 40, 1, 0, -5}, {160, 20, 2, 3, -4}, {160, 100, 3, 5, 0}, {160, 180, 4, 3, 4}, {100, 140, 5, 0, 5},
      {40, 180, 6, -3, 4}, {40, 100, 7, -5, 0}, {40, 20, 8, -3, -4}, {100, 100, 0, 0, 0},
  };
  for (const DirectionCase& c : cases) {
    PathStep step{};
    initPathStep(step, PathStepType::Move, 100.0f, 100.0f, c.toX, c.toY, 5.0f, -2, 7);
    EXPECT_EQ(step.direction, c.direction) << "to " << c.toX << ", " << c.toY;
    EXPECT_NEAR(step.vx, c.vx, 0.00001f) << "to " << c.toX << ", " << c.toY;
    EXPECT_NEAR(step.vy, c.vy, 0.00001f) << "to " << c.toX << ", " << c.toY;
    EXPECT_EQ(step.jump, -2);
    EXPECT_EQ(step.duration, 7);
  }
}

TEST_F(Path, AddPathStepStartsTheCursorOnTheFirstStepAndLinksTheRestInOrder) {
  addMove(340, 25, 275, 25);
  addStep(PathStepType::Fire);
  addStep(PathStepType::Wait, 1, 30);
  EXPECT_EQ(craft->pathCursor, craft->path);
  EXPECT_EQ(stepAt(0)->type, PathStepType::Move);
  EXPECT_EQ(stepAt(1)->type, PathStepType::Fire);
  EXPECT_EQ(stepAt(1)->prev, stepAt(0));
  EXPECT_EQ(stepAt(2)->prev, stepAt(1));
  EXPECT_EQ(stepAt(2)->duration, 30);
  EXPECT_EQ(stepAt(2)->next, nullptr);
  EXPECT_EQ(craft->path->prev, nullptr);
}

// The way is 65 pixels at 1.5 per update. After 43 updates the craft has done 64.5 and stands at
// 275.5; the 44th would reach 274 and is set back to 275.
TEST_F(Path, AMoveAtOneFrameUnitPerUpdateArrivesInThe44thUpdateExactlyOnItsTarget) {
  addMove(340, 25, 275, 25);
  addStep(PathStepType::Fire);
  for (int update = 0; update < 43; ++update) EXPECT_EQ(advancePath(*craft, 1), PathStepType::Move);
  EXPECT_EQ(craft->body.x, 275.5f);
  EXPECT_EQ(craft->pathCursor, stepAt(0));

  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Move);
  EXPECT_EQ(craft->body.x, 275.0f);
  EXPECT_EQ(craft->body.y, 25.0f);
  EXPECT_EQ(craft->pathCursor, stepAt(1));
}

// Two frame units double the stride to 3 pixels. 21 updates cover 63 and leave the craft at 277;
// the next would end at 274, one past the target.
TEST_F(Path, AMoveThatOvershootsIsPutBackOntoItsTarget) {
  addMove(340, 25, 275, 25);
  addStep(PathStepType::Fire);
  for (int update = 0; update < 21; ++update) advancePath(*craft, 2);
  EXPECT_EQ(craft->body.x, 277.0f);
  EXPECT_EQ(craft->pathCursor, stepAt(0));
  advancePath(*craft, 2);
  EXPECT_EQ(craft->body.x, 275.0f);
  EXPECT_EQ(craft->pathCursor, stepAt(1));
}

// The craft starts 3 pixels beside the line, and the velocity comes from the step's own points, so
// x stays 23 all the way. Arrival is judged on y alone: 116 updates cover 174 of the 175 pixels,
// and the next one passes 45 and sets both coordinates.
TEST_F(Path, AMoveNorthArrivesOnItsYAndPutsADriftedCraftBackOnTheTargetX) {
  craft->body.x = 23.0f;
  craft->body.y = 220.0f;
  addMove(20, 220, 20, 45);
  addStep(PathStepType::Fire);
  // 175 pixels at 1.5 take 117 updates.
  for (int update = 0; update < 116; ++update) advancePath(*craft, 1);
  EXPECT_EQ(craft->body.x, 23.0f);
  EXPECT_GT(craft->body.y, 45.0f);
  advancePath(*craft, 1);
  EXPECT_EQ(craft->body.x, 20.0f);
  EXPECT_EQ(craft->body.y, 45.0f);
  EXPECT_EQ(craft->pathCursor, stepAt(1));
}

// Such a step has direction 0 and no velocity, so the cursor stays on it however many frame units
// pass.
TEST_F(Path, AMoveBetweenCoincidingPointsNeverArrives) {
  addMove(340, 25, 340, 25);
  for (int update = 0; update < 50; ++update) EXPECT_EQ(advancePath(*craft, 10), PathStepType::Move);
  EXPECT_EQ(craft->pathCursor, stepAt(0));
  EXPECT_EQ(craft->body.x, 340.0f);
}

// The Wait takes a single call despite its duration of 120, because advancePath does not count the
// duration down. The Skip at index 3 with jump -3 leads back to index 0.
TEST_F(Path, NonMoveStepsTakeOneUpdateEachAndReportTheirType) {
  addStep(PathStepType::Wait, 1, 120);
  addStep(PathStepType::Fire);
  addStep(PathStepType::Fire);
  addStep(PathStepType::Skip, -3);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Wait);
  EXPECT_EQ(craft->pathCursor, stepAt(1));
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Fire);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Fire);
  EXPECT_EQ(craft->pathCursor, stepAt(3));
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Skip);
  EXPECT_EQ(craft->pathCursor, stepAt(0));
  EXPECT_EQ(craft->body.x, 340.0f);
  EXPECT_EQ(craft->body.y, 25.0f);
}

// Both steps carry the default jump of 1, which is not applied. The unknown type 9 is handed back
// to the caller unchanged.
TEST_F(Path, HoldAndUnknownStepsKeepTheCursorForGood) {
  addStep(PathStepType::Hold);
  addStep(9);
  for (int update = 0; update < 3; ++update) EXPECT_EQ(advancePath(*craft, 1), PathStepType::Hold);
  EXPECT_EQ(craft->pathCursor, stepAt(0));
  craft->pathCursor = stepAt(1);
  EXPECT_EQ(advancePath(*craft, 1), 9);
  EXPECT_EQ(craft->pathCursor, stepAt(1));
}

TEST_F(Path, AJumpOfZeroCarriesOutTheSameStepAgain) {
  addStep(PathStepType::Fire, 0);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Fire);
  EXPECT_EQ(craft->pathCursor, stepAt(0));
}

// The path has two steps, so a jump of 5 from the second runs off the end, and a jump of -1 from
// the first runs off the front. A null cursor is then reported as Hold.
TEST_F(Path, ACursorWalkedPastEitherEndIsLeftNullAndTheCraftCarriesOutNothing) {
  addStep(PathStepType::Fire);
  addStep(PathStepType::Skip, 5);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Fire);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Skip);
  EXPECT_EQ(craft->pathCursor, nullptr);
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Hold);
  EXPECT_EQ(craft->pathCursor, nullptr);

  Enemy* other = placeCraft(100.0f, 100.0f);
  addPathStep(*other, PathStepType::Skip, 0, 0, 0, 0, 0, -1, 0);
  EXPECT_EQ(advancePath(*other, 1), PathStepType::Skip);
  EXPECT_EQ(other->pathCursor, nullptr);
}

TEST_F(Path, ACraftWithoutStepsCarriesOutNothing) {
  EXPECT_EQ(advancePath(*craft, 1), PathStepType::Hold);
  // Calling it without a cursor must be harmless, since there is no step to take a jump from.
  moveCursor(*craft);
  EXPECT_EQ(craft->pathCursor, nullptr);
  EXPECT_EQ(craft->body.x, 340.0f);
}

namespace {

struct AimCase {
  float avatarX, avatarY;
  float heading;
};

Avatar avatarAt(float x, float y) {
  Avatar avatar{};
  avatar.body.x = x;
  avatar.body.y = y;
  return avatar;
}

}  // namespace

// Headings are radians clockwise from straight up, built on 3.1415 for half a turn, so the
// expected values use the same rounded constant: 1.57075 is right and 4.71225 is left.
TEST_F(Path, AimsAtTheAvatarFromEachSide) {
  // The craft is at (340, 25); move it to the middle of the playfield.
  craft->body.x = 100.0f;
  craft->body.y = 100.0f;
  const AimCase cases[] = {
      {100, 150, 3.1415f},                        // straight below
      {100, 60, 0.0f},                            // straight above
      {100, 100, 0.0f},                           // the same point
      {40, 100, 4.71225f},                        // straight left
      {140, 100, 1.57075f},                       // straight right
      {130, 60, std::atan(0.75f)},                // up-right
      {130, 140, 3.1415f - std::atan(0.75f)},     // down-right
      {70, 140, 4.71225f - std::atan(4.0f / 3)},  // down-left
      {70, 60, 6.283f - std::atan(0.75f)},        // up-left
  };
  for (const AimCase& c : cases) {
    EXPECT_NEAR(aimHeading(*craft, avatarAt(c.avatarX, c.avatarY)), c.heading, 0.000001f)
        << "Avatar at " << c.avatarX << ", " << c.avatarY;
  }
  // The up-left case once more as a plain number: 6.283 less atan(30 / 40), about 0.6435, is
  // 5.6395.
  EXPECT_NEAR(aimHeading(*craft, avatarAt(70, 60)), 5.6395f, 0.0001f);
}

// nextafter gives the largest float below 100, so the angle to the left is only about 0.00000008.
// Taking that from 6.283 rounds back to 6.283 in a float. A heading can therefore equal the full
// turn and is not wrapped to 0.
TEST_F(Path, AnAvatarAlmostStraightAboveOnTheLeftDrawsExactlyAFullTurn) {
  craft->body.x = 100.0f;
  craft->body.y = 100.0f;
  const Avatar avatar = avatarAt(std::nextafter(100.0f, 0.0f), 0.0f);
  EXPECT_EQ(aimHeading(*craft, avatar), 6.283f);
}

// A second craft stands behind the first in the list, which tells an append at the end apart from
// an insert right after the shooter.
TEST_F(Path, AnAimedShotIsAppendedAtTheEndOfTheListWhereTheCraftIs) {
  Enemy* later = placeCraft(10.0f, 10.0f);
  // The sound requests are global, so they are cleared before the shot to count only its own and
  // again afterwards for the tests that follow.
  soundRequests = SoundRequests{};
  fireAimedShot(*craft, avatarAt(craft->body.x, 200.0f));
  ASSERT_NE(later->next, nullptr);
  const Enemy& shot = *later->next;
  EXPECT_EQ(shot.prev, later);
  EXPECT_EQ(shot.next, nullptr);
  EXPECT_EQ(shot.body.sprite, SpriteId::EnemyShot);
  EXPECT_EQ(shot.body.kind, ActorKind::EnemyShot);
  EXPECT_EQ(shot.body.heading, 3.1415f);
  EXPECT_EQ(shot.body.speed, 3.0f);
  // Exactly 0 matters here: 3 * sin(3.1415) would be about 0.0003, so the velocity cannot simply
  // be taken from the rounded heading.
  EXPECT_EQ(shot.vx, 0.0f);
  EXPECT_EQ(shot.vy, 3.0f);
  EXPECT_EQ(shot.body.x, 340.0f);
  EXPECT_EQ(shot.body.y, 25.0f);
  EXPECT_EQ(shot.body.width, 10);
  EXPECT_EQ(shot.body.height, 10);
  EXPECT_EQ(shot.body.health, 1);
  EXPECT_EQ(soundRequests.enemyGun, 1);
  soundRequests = SoundRequests{};
}
