/*
 * Checks what a single updateActor call does to an actor for a given step, and what a whole
 * updateWorld pass does to the list, including the actors it creates on the way. Each test spawns
 * actors into the fixture's list, sets by hand the fields it cares about, updates, and then reads
 * the same actors back. Most positions are compared as exact floats, so speeds and steps are
 * chosen to give exact results. soundRequests is shared state outside the fixture, so it is reset
 * both before and after each test.
 */
#include "enemies/world_update.h"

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

class WorldUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    soundRequests = SoundRequests{};
    // The avatar's right edge lies at 10 + 45 = 55, which the volley test below counts on as the
    // place where a shot starts.
    avatar.body.x = 10.0f;
    avatar.body.y = 100.0f;
    avatar.body.width = 45;
    avatar.body.height = 20;
  }
  void TearDown() override { soundRequests = SoundRequests{}; }

  Enemy& spawn(int32_t sprite, float heading, float speed, float x, float y, int32_t kind) {
    // The reference points at the actor inside the list, not at a copy. Tests hold it across later
    // spawns, so actors must keep their addresses while the list grows.
    return *actorAt(actors.list, spawnEnemy(actors.list, sprite, heading, speed, x, y, kind, 10, 10));
  }
  Enemy& explosion(int32_t frameCount) {
    // The speed of 3 is there on purpose: if explosions were moved like other actors, x would
    // leave 50 and the test would notice.
    Enemy& made = spawn(SpriteId::LargeExplosion, 1.57075f, 3.0f, 50.0f, 50.0f, ActorKind::Explosion);
    made.body.frameCount = frameCount;
    return made;
  }
  Enemy& craft(float x, float y) { return spawn(SpriteId::Bubble, pathDriven, 1.5f, x, y, ActorKind::EnemyCraft); }

  OwnedActors actors;
  Avatar avatar{};
};

}  // namespace

TEST_F(WorldUpdate, AnExplosionEndsWhenItsClockReachesItsFrameCountAndNeverMoves) {
  Enemy& lasting = explosion(30);
  lasting.body.frame = 28;
  updateActor(lasting, 1, avatar);
  EXPECT_EQ(lasting.body.frame, 29);
  EXPECT_EQ(lasting.body.health, 1);
  EXPECT_EQ(lasting.body.x, 50.0f);

  Enemy& overrun = explosion(30);
  // 28 + 4 = 32 jumps past 30 without landing on it, so the end must be tested with "at least"
  // rather than "equal". Ending also sets the clock back to 0.
  overrun.body.frame = 28;
  updateActor(overrun, 4, avatar);
  EXPECT_EQ(overrun.body.health, 0);
  EXPECT_EQ(overrun.body.frame, 0);
  EXPECT_EQ(overrun.body.x, 50.0f);
}

TEST_F(WorldUpdate, AnimationClocksWrapAtTheirLengthOrAt2000WhenNotAnimated) {
  Enemy& still = spawn(SpriteId::BossBody, pathDriven, 1.5f, 270.0f, 25.0f, ActorKind::EnemyCraft);
  still.body.frame = 1998;
  updateActor(still, 1, avatar);
  EXPECT_EQ(still.body.frame, 1999);
  updateActor(still, 1, avatar);
  EXPECT_EQ(still.body.frame, 0);

  Enemy& snake = spawn(SpriteId::Snake, pathDriven, 1.5f, 100.0f, 100.0f, ActorKind::EnemyCraft);
  // 17 + 2 = 19 is still inside the animation, and 19 + 3 = 22 starts it again at 0. Unlike an
  // explosion, the craft survives the end of its clock.
  snake.body.frame = 17;
  updateActor(snake, 2, avatar);
  EXPECT_EQ(snake.body.frame, 19);
  updateActor(snake, 3, avatar);
  EXPECT_EQ(snake.body.frame, 0);
  EXPECT_EQ(snake.body.health, 1);
}

TEST_F(WorldUpdate, TheBombCooldownCountsDownToZero) {
  Enemy& target = craft(100.0f, 100.0f);
  target.bombCooldown = 20;
  updateActor(target, 3, avatar);
  EXPECT_EQ(target.bombCooldown, 17);
  // 5 - 10 would be -5, but this cooldown stops at 0, whereas a wait timer is allowed to go
  // negative.
  target.bombCooldown = 5;
  updateActor(target, 10, avatar);
  EXPECT_EQ(target.bombCooldown, 0);
}

TEST_F(WorldUpdate, AHitCraftShowsItsOwnPictureAgainAfterItsNextUpdate) {
  Enemy& hit = craft(100.0f, 100.0f);
  // Puts the craft into the state of having just been hit; one update has to restore the picture
  // and clear the flag together.
  hit.body.sprite = SpriteId::BubbleFlash;
  hit.flashing = 1;
  updateActor(hit, 1, avatar);
  EXPECT_EQ(hit.body.sprite, SpriteId::Bubble);
  EXPECT_EQ(hit.flashing, 0);
}

TEST_F(WorldUpdate, PlayerShotsDieOnOrPastTheEdgesOfTheirArea) {
  // Each shot travels 10 pixels in one update. Heading 0 is up and a quarter turn is right, with y
  // growing downwards. The rows ending at y = 15 and y = 16 pin the upper edge: landing exactly on
  // it already kills the shot.
  const struct {
    float x, y, heading;
    int32_t health;
  } cases[] = {
      {315, 100, 1.57075f, 0},  // to x = 325
      {300, 100, 1.57075f, 1},  // to x = 310
      {100, 20, 0.0f, 0},       // to y = 10
      {100, 25, 0.0f, 0},       // to y = 15, on the edge
      {100, 26, 0.0f, 1},       // to y = 16
      {-5, 100, 4.71225f, 0},   // to x = -15
      {100, 245, 3.1415f, 0},   // to y = 255
      {100, 235, 3.1415f, 1},   // to y = 245
  };
  for (const auto& c : cases) {
    Enemy& shot = spawn(SpriteId::PlayerShot, c.heading, 10.0f, c.x, c.y, ActorKind::PlayerShot);
    updateActor(shot, 1, avatar);
    EXPECT_EQ(shot.body.health, c.health) << "from " << c.x << ", " << c.y;
  }
}

TEST_F(WorldUpdate, StraightLineActorsMoveByTheirVelocityTimesTheStep) {
  Enemy& pickUp = spawn(SpriteId::HealthUp, 4.71225f, 3.0f, 200.0f, 100.0f, ActorKind::PickUp);
  updateActor(pickUp, 4, avatar);
  // 200 - 3 * 4 = 188, since this heading points left.
  EXPECT_EQ(pickUp.body.x, 188.0f);
  EXPECT_NEAR(pickUp.body.y, 100.0f, 0.00001f);
  EXPECT_EQ(pickUp.body.health, 1);
}

TEST_F(WorldUpdate, AnEnemyShotThatCannotMoveDiesInItsFirstUpdate) {
  // An enemy shot with heading 6.283 gets no movement and must die at once, while the one heading
  // down goes from 100 to 103 and lives.
  Enemy& stuck = spawn(SpriteId::EnemyShot, 6.283f, 3.0f, 100.0f, 100.0f, ActorKind::EnemyShot);
  Enemy& flying = spawn(SpriteId::EnemyShot, 3.1415f, 3.0f, 100.0f, 100.0f, ActorKind::EnemyShot);
  updateActor(stuck, 1, avatar);
  updateActor(flying, 1, avatar);
  EXPECT_EQ(stuck.body.health, 0);
  EXPECT_EQ(flying.body.health, 1);
  EXPECT_EQ(flying.body.y, 103.0f);
}

TEST_F(WorldUpdate, AWaitHoldsThePathUntilItsTimerIsNoLongerAboveZero) {
  Enemy& waiting = craft(340.0f, 25.0f);
  addPathStep(waiting, PathStepType::Wait, 0, 0, 0, 0, 0, 1, 120);
  addPathStep(waiting, PathStepType::Move, 340, 25, 275, 25, 1.5f, 1, 0);
  // This update only loads the timer with 120. The next 120 count it down to 0, and the one that
  // reaches 0 still holds the craft, so the first 1.5 pixels are covered in update 122.
  updateActor(waiting, 1, avatar);
  EXPECT_EQ(waiting.waitTimer, 120);
  for (int update = 0; update < 120; ++update) updateActor(waiting, 1, avatar);
  EXPECT_EQ(waiting.waitTimer, 0);
  EXPECT_EQ(waiting.body.x, 340.0f);
  updateActor(waiting, 1, avatar);
  EXPECT_EQ(waiting.body.x, 338.5f);
}

TEST_F(WorldUpdate, AWaitTimerOverrunByALongStepStillCostsTheWholeUpdate) {
  Enemy& waiting = craft(340.0f, 25.0f);
  addPathStep(waiting, PathStepType::Move, 340, 25, 275, 25, 1.5f, 1, 0);
  waiting.waitTimer = 5;
  // 5 - 10 leaves -5, and the 5 units left over are not spent on moving. The next update moves the
  // full 1.5 * 10 = 15 pixels and leaves the timer alone, as it is no longer above zero.
  updateActor(waiting, 10, avatar);
  EXPECT_EQ(waiting.waitTimer, -5);
  EXPECT_EQ(waiting.body.x, 340.0f);
  updateActor(waiting, 10, avatar);
  EXPECT_EQ(waiting.body.x, 325.0f);
  EXPECT_EQ(waiting.waitTimer, -5);
}

TEST_F(WorldUpdate, ShotsFiredDuringThePassAreMovedInTheSamePass) {
  Enemy& first = craft(100.0f, 50.0f);
  Enemy& last = craft(200.0f, 100.0f);
  for (Enemy* gunner : {&first, &last}) addPathStep(*gunner, PathStepType::Fire, 0, 0, 0, 0, 0, 1, 0);
  // Straight below the first craft, straight left of the last.
  avatar.body.x = 100.0f;
  avatar.body.y = 100.0f;
  updateWorld(actors.list, 2, avatar);

  ASSERT_EQ(countActors(actors.list), 4);
  // New shots are appended behind the last craft in firing order, which is why a pass walking
  // forwards still reaches them. Each moves 3 * 2 = 6 pixels: 50 to 56 down, and 200 to 194 left.
  // Two shots leave enemyGun at 1, so it is a request and not a count.
  const Enemy& firstShot = *last.next;
  const Enemy& lastShot = *firstShot.next;
  EXPECT_EQ(firstShot.body.kind, ActorKind::EnemyShot);
  EXPECT_EQ(firstShot.body.x, 100.0f);
  EXPECT_EQ(firstShot.body.y, 56.0f);
  EXPECT_EQ(lastShot.body.heading, 4.71225f);
  EXPECT_EQ(lastShot.body.x, 194.0f);
  EXPECT_EQ(soundRequests.enemyGun, 1);
}

TEST_F(WorldUpdate, AShotAimedAtExactlyAFullTurnDiesInItsFirstUpdate) {
  Enemy& gunner = craft(100.0f, 100.0f);
  addPathStep(gunner, PathStepType::Fire, 0, 0, 0, 0, 0, 1, 0);
  // The target is the nearest float left of 100, a hair to the left of straight up. The angle
  // therefore comes out as a full turn instead of 0, the heading with which a shot cannot move.
  avatar.body.x = std::nextafter(100.0f, 0.0f);
  avatar.body.y = 0.0f;
  updateWorld(actors.list, 1, avatar);
  ASSERT_NE(gunner.next, nullptr);
  EXPECT_EQ(gunner.next->body.heading, 6.283f);
  EXPECT_EQ(gunner.next->body.health, 0);
}

TEST_F(WorldUpdate, PendingVolleysAndSmartBombsBecomeActorsThatMoveInTheSamePass) {
  avatar.fireDirection = 3;
  avatar.shotRequests[0] = 1;
  avatar.bombRequest = 1;
  updateWorld(actors.list, 2, avatar);

  ASSERT_EQ(countActors(actors.list), 2);
  // The wave precedes the shot in the list, so bombs are turned into actors before volleys. The
  // shot starts at the avatar's right edge, 55, and covers 20 pixels in a step of 2. Both requests
  // are cleared so that the next pass does not fire them again.
  const Enemy& wave = *actors.list.first;
  const Enemy& shot = *wave.next;
  EXPECT_EQ(wave.body.kind, ActorKind::SmartBombWave);
  EXPECT_EQ(wave.body.x, 2.0f);
  EXPECT_EQ(shot.body.kind, ActorKind::PlayerShot);
  EXPECT_EQ(shot.body.x, 10.0f + 45.0f + 20.0f);
  EXPECT_EQ(avatar.shotRequests[0], 0);
  EXPECT_EQ(avatar.bombRequest, 0);
}
