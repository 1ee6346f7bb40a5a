/*
 * Checks how an actor record is set up and how it joins a linked list. A shared helper builds a
 * shot at position 0, 0, so the velocity table varies only the heading. The other set-up cases
 * call initEnemy directly, on a record full of old bytes and on one sprite after another. The list
 * case links its records by hand and needs no running game.
 */
#include "enemies/enemy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "enemies/sprite_table.h"

namespace {

struct HeadingCase {
  // In radians: 0 gives a negative vy, up the screen, and the angle grows clockwise, so 1.57075
  // points right.
  float heading;
  float vx, vy;
  // Zero makes EXPECT_NEAR demand the exact value.
  float tolerance;
};

Enemy enemyHeading(float heading, float speed) {
  Enemy enemy{};
  initEnemy(enemy, SpriteId::EnemyShot, heading, speed, 0.0f, 0.0f, ActorKind::EnemyShot, 10, 10);
  return enemy;
}

}  // namespace

TEST(InitEnemy, TurnsHeadingAndSpeedIntoAVelocityQuadrantByQuadrant) {
  // At speed 3 the pair is 3 * sin(heading) and -3 * cos(heading), for 0.5 about 1.438 and -2.633.
  // The last four headings lie below 0 or from 6.283 upwards, and must leave the actor still.
  const HeadingCase cases[] = {
      {0.0f, 0.0f, -3.0f, 0.0f},
      {1.57075f, 3.0f, 0.0f, 0.0f},
      {3.1415f, 0.0f, 3.0f, 0.0f},
      {4.71225f, -3.0f, 0.0f, 0.000001f},
      {0.785375f, 2.1214f, -2.1213f, 0.0001f},
      {2.356125f, 2.1214f, 2.1213f, 0.0001f},
      {3.926875f, -2.1214f, 2.1213f, 0.0001f},
      {5.497625f, -2.1214f, -2.1213f, 0.0001f},
      {0.5f, 1.4384f, -2.6327f, 0.0001f},
      {2.0f, 2.7278f, 1.2486f, 0.0001f},
      {3.5f, -1.0527f, 2.8092f, 0.0001f},
      {4.6f, -2.9811f, 0.3360f, 0.0001f},
      {4.8f, -2.9885f, -0.2629f, 0.0001f},
      {-1.0f, 0.0f, 0.0f, 0.0f},
      {-0.5f, 0.0f, 0.0f, 0.0f},
      {6.283f, 0.0f, 0.0f, 0.0f},
      {7.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const HeadingCase& c : cases) {
    const Enemy enemy = enemyHeading(c.heading, 3.0f);
    EXPECT_NEAR(enemy.vx, c.vx, c.tolerance) << "heading " << c.heading;
    EXPECT_NEAR(enemy.vy, c.vy, c.tolerance) << "heading " << c.heading;
  }
}

TEST(InitEnemy, FillsEveryFieldOfARecordThatHeldOldValues) {
  Enemy enemy;
  // The old bytes must not be zero: in a zeroed record, a field left unset would still pass the
  // checks for 0 and nullptr.
  std::memset(&enemy, 0xab, sizeof enemy);
  initEnemy(enemy, SpriteId::Dragon, pathDriven, 1.5f, 340.0f, 25.0f, ActorKind::EnemyCraft, 90, 40);
  EXPECT_EQ(enemy.body.sprite, SpriteId::Dragon);
  EXPECT_EQ(enemy.baseSprite, SpriteId::Dragon);
  EXPECT_EQ(enemy.body.heading, pathDriven);
  EXPECT_EQ(enemy.body.speed, 1.5f);
  EXPECT_EQ(enemy.body.x, 340.0f);
  EXPECT_EQ(enemy.body.y, 25.0f);
  EXPECT_EQ(enemy.body.kind, ActorKind::EnemyCraft);
  EXPECT_EQ(enemy.body.width, 90);
  EXPECT_EQ(enemy.body.height, 40);
  EXPECT_EQ(enemy.body.frame, 0);
  EXPECT_EQ(enemy.body.frameCount, 30);
  EXPECT_EQ(enemy.body.health, 1);
  EXPECT_EQ(enemy.body.alive, 1);
  EXPECT_EQ(enemy.bombCooldown, 0);
  EXPECT_EQ(enemy.waitTimer, 0);
  EXPECT_EQ(enemy.flashing, 0);
  EXPECT_EQ(enemy.path, nullptr);
  EXPECT_EQ(enemy.pathCursor, nullptr);
  EXPECT_EQ(enemy.follower, nullptr);
  EXPECT_EQ(enemy.leader, nullptr);
  EXPECT_EQ(enemy.next, nullptr);
  EXPECT_EQ(enemy.prev, nullptr);
  // A path-driven actor keeps still whatever its speed: its steps carry theirs.
  EXPECT_EQ(enemy.vx, 0.0f);
  EXPECT_EQ(enemy.vy, 0.0f);
}

TEST(InitEnemy, GivesTheAnimationLengthOfTheSprite) {
  const struct {
    int32_t sprite;
    int32_t frameCount;
  } cases[] = {
      {SpriteId::Snake, 20},      {SpriteId::Dragon, 30},     {SpriteId::BossArms, 32},       {SpriteId::Bloodfish, 9},
      {SpriteId::Giro, 4},        {SpriteId::Bubble, 6},      {SpriteId::HealthUp, 17},       {SpriteId::Points500, 17},
      {SpriteId::Points100, 17},  {SpriteId::BombUp, 17},     {SpriteId::FireUp, 17},         {SpriteId::BossBody, -1},
      {SpriteId::SnakeFlash, -1}, {SpriteId::PlayerShot, -1}, {SpriteId::SmallExplosion, -1}, {SpriteId::SmartBomb, -1},
  };
  for (const auto& c : cases) {
    Enemy enemy{};
    // Kind, heading and speed are the same for each row, so a differing length can come only from
    // the sprite.
    initEnemy(enemy, c.sprite, 4.71225f, 3.0f, 0.0f, 0.0f, ActorKind::PickUp, 20, 20);
    EXPECT_EQ(enemy.body.frameCount, c.frameCount) << "sprite " << c.sprite;
  }
}

TEST(AppendActor, LinksTheNewActorAfterTheLastWhicheverMemberIsGiven) {
  Enemy first{}, middle{}, last{}, appended{}, appendedToLast{};
  first.next = &middle;
  middle.prev = &first;
  middle.next = &last;
  last.prev = &middle;

  // Given the middle member, the append has to go on to the end; linking straight after middle
  // would cut last off.
  appendActor(middle, &appended);
  EXPECT_EQ(last.next, &appended);
  EXPECT_EQ(appended.prev, &last);
  EXPECT_EQ(appended.next, nullptr);

  appendActor(appended, &appendedToLast);
  EXPECT_EQ(appended.next, &appendedToLast);
  EXPECT_EQ(appendedToLast.prev, &appended);
  EXPECT_EQ(middle.next, &last);
}
