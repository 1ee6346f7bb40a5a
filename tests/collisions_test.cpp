/*
 * Checks what happens when actors of the game's list and the avatar touch. Some tests call
 * overlapTest directly and read the health change it returns; others place actors and run
 * actorCollisionPass or avatarCollisionPass, then read health, flashing and blinking. Points,
 * sounds and pick-up effects come out through the shared pendingPoints, soundRequests and request
 * flags, so tests that loop over rewards clear them between rows. Used-up actors stay in the list
 * at zero health until removalPass or removeActor takes them out, and a pointer to one must not be
 * used after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/wave.h"
#include "enemies/world_update.h"
#include "gameplay/avatar.h"
#include "gameplay/collisions.h"
#include "gameplay/removal.h"
#include "gameplay/requests.h"
#include "support/level_fixture.h"

namespace {

class Collisions : public ::testing::Test {
 protected:
  BareGame game;
  // Must stay below game, whose back buffer and font it is built from, and above the two
  // references, which point into it.
  TestLevel level{game.app.backBuffer, game.app.font};
  Avatar& avatar = level.avatar();
  ActorList& actors = level.actors();

  // Health is set after the actor is added. The default of 5 leaves a craft alive after the one or
  // two hits most tests give it, so it can still be inspected.
  Enemy* craft(float x, float y, int32_t health = 5) {
    Enemy* actor = addActor(actors, ActorKind::EnemyCraft, x, y);
    actor->body.health = health;
    return actor;
  }
  Enemy* shot(int32_t kind, float x, float y) { return addActor(actors, kind, x, y, 10, 10, 5, 0.0f, 0.0f); }
  void placeAvatar(float x, float y) {
    avatar.body.x = x;
    avatar.body.y = y;
  }
};

}  // namespace

// One target and one other rectangle. The same rows feed the direct test and the whole pass, so
// the two cannot drift apart unnoticed.
struct TouchRow {
  float targetX, targetY;  // a 10 x 10 craft
  float x, y;
  int32_t width, height;
  bool touch;
  const char* what;
};

// Edges count as inside: a target at 100 with width 10 reaches 110, so a shot at 110 touches and
// one at 110.5 does not. A corner of either rectangle inside the other is enough, which is why
// "wholly around" touches. The tall thin one spans x 103 to 107 and y 80 to 130, so it crosses the
// target with no corner of either inside the other, and counts as a miss. Comparisons with NaN are
// false, so such a shot never touches.
const TouchRow touchRows[] = {
    {100.0f, 100.0f, 110.0f, 100.0f, 10, 10, true, "shared edge"},
    {100.0f, 100.0f, 110.5f, 100.0f, 10, 10, false, "half a pixel apart"},
    {100.0f, 100.0f, 110.0f, 110.0f, 10, 10, true, "shared corner"},
    {100.0f, 100.0f, 90.0f, 89.5f, 10, 10, false, "diagonal gap"},
    {100.0f, 100.0f, 95.0f, 95.0f, 10, 10, true, "overlapping corner"},
    {100.0f, 100.0f, 102.0f, 102.0f, 2, 2, true, "wholly inside"},
    {100.0f, 100.0f, 50.0f, 50.0f, 100, 100, true, "wholly around"},
    {100.0f, 100.0f, 103.0f, 80.0f, 4, 50, false, "a tall thin one crossing the middle"},
    {-20.0f, -20.0f, -12.0f, -12.0f, 5, 5, true, "inside, left of and above the screen"},
    {-20.0f, -20.0f, -9.5f, -12.0f, 5, 5, false, "just right of an edge at -10"},
    {-20.0f, -20.0f, -30.0f, -10.0f, 10, 5, true, "a corner on an edge at -10"},
    {0.0f, 40.0f, -0.0f, 45.0f, 20, 2, true, "a corner at -0 on an edge at 0"},
    {0.0f, 40.0f, std::nanf(""), 45.0f, 20, 2, false, "a shot at no number"},
    {0.0f, 40.0f, 5.0f, std::nanf(""), 2, 2, false, "a shot at no number, down"},
    {0.0f, 40.0f, -INFINITY, 45.0f, 20, 2, false, "infinitely far left"},
};

TEST_F(Collisions, RectanglesTouchWhenACornerLiesInsideTheOtherEdgesIncluded) {
  for (const TouchRow& row : touchRows) {
    Enemy* target = craft(row.targetX, row.targetY);
    target->body.width = target->body.height = 10;
    EXPECT_EQ(overlapTest(*target, row.x, row.y, row.width, row.height, ActorKind::PlayerShot), row.touch ? -1 : 0)
        << row.what;
  }
  // The same crossing with the target as the long one: it covers x 0 to 200 and y 103 to 107, the
  // other x 100 to 110 and y 0 to 200. They overlap, but no corner lies inside, so the result is
  // 0.
  Enemy* wide = craft(0.0f, 103.0f);
  wide->body.width = 200;
  wide->body.height = 4;
  EXPECT_EQ(overlapTest(*wide, 100.0f, 0.0f, 10, 200, ActorKind::PlayerShot), 0) << "crossing without corners";
}

TEST_F(Collisions, ThePassTouchesWhereTheTestDoes) {
  // The list is emptied for every row because the pass looks at the list as a whole, and a craft
  // or shot left from an earlier row could meet the new ones.
  for (const TouchRow& row : touchRows) {
    while (actors.first != nullptr) removeActor(actors, actors.first);
    Enemy* target = craft(row.targetX, row.targetY);
    target->body.width = target->body.height = 10;
    Enemy* bullet = addActor(actors, ActorKind::PlayerShot, row.x, row.y, row.width, row.height, 5, 0.0f, 0.0f);
    actorCollisionPass(actors);
    // A touch costs both sides one health: the craft goes from 5 to 4 and the shot from 1 to 0.
    EXPECT_EQ(target->body.health, row.touch ? 4 : 5) << row.what;
    EXPECT_EQ(bullet->body.health, row.touch ? 0 : 1) << row.what;
  }
}

// The result is the health change of the tested actor alone. Swapping the kinds gives the other
// side's share: a craft hit by a player's shot returns -1 and adds 100 points, while the shot
// tested against the craft returns -1 and adds none, so a hit is not scored twice.
TEST_F(Collisions, TheEffectDependsOnTheTestedKindAndTheOtherKind) {
  struct Row {
    int32_t kind, other, result, points;
  };
  const Row rows[] = {
      {ActorKind::EnemyCraft, ActorKind::PlayerShot, -1, 100},
      {ActorKind::EnemyCraft, ActorKind::SmartBombWave, -10, 100},
      {ActorKind::EnemyCraft, ActorKind::Avatar, -1, 0},
      {ActorKind::EnemyCraft, ActorKind::EnemyShot, 0, 0},
      {ActorKind::EnemyCraft, ActorKind::EnemyCraft, 0, 0},
      {ActorKind::EnemyShot, ActorKind::Avatar, -1, 0},
      {ActorKind::EnemyShot, ActorKind::SmartBombWave, -1, 100},
      {ActorKind::EnemyShot, ActorKind::PlayerShot, 0, 0},
      {ActorKind::PlayerShot, ActorKind::EnemyCraft, -1, 0},
      {ActorKind::PlayerShot, ActorKind::Avatar, -1, 0},
      {ActorKind::PlayerShot, ActorKind::EnemyShot, 0, 0},
      {ActorKind::PlayerShot, ActorKind::SmartBombWave, 0, 0},
      {ActorKind::PickUp, ActorKind::PlayerShot, 0, 0},
      {ActorKind::PickUp, ActorKind::EnemyCraft, 0, 0},
      {ActorKind::Explosion, ActorKind::Avatar, 0, 0},
      {ActorKind::Explosion, ActorKind::PlayerShot, 0, 0},
  };
  for (const Row& row : rows) {
    // Points add up across calls, so they start from zero for each row.
    pendingPoints = 0;
    Enemy* tested = addActor(actors, row.kind, 100.0f, 100.0f);
    EXPECT_EQ(overlapTest(*tested, 100.0f, 100.0f, 10, 10, row.other), row.result) << row.kind << " by " << row.other;
    EXPECT_EQ(pendingPoints, row.points) << row.kind << " by " << row.other;
  }
}

TEST_F(Collisions, APickUpGivesItsRewardByItsPicture) {
  // A null request or sound means that the row has nothing to check there. The sound is a pointer
  // to member, so the table can name a field of soundRequests.
  struct Row {
    int32_t sprite;
    uint8_t* request;
    int32_t points;
    uint8_t SoundRequests::*sound;
  };
  const Row rows[] = {{61, &healthPickupRequest, 0, nullptr},
                      {62, nullptr, 500, &SoundRequests::points500},
                      {63, nullptr, 100, &SoundRequests::points100},
                      {64, &bombPickupRequest, 0, nullptr},
                      {65, &firePowerPickupRequest, 0, nullptr}};
  for (const Row& row : rows) {
    // Without this the 500 points of sprite 62 would still be pending when sprite 63 is expected
    // to show 100.
    resetPlayFlags();
    Enemy* pickUp = addActor(actors, ActorKind::PickUp, 50.0f, 50.0f, 20, 20, row.sprite);
    EXPECT_EQ(overlapTest(*pickUp, 60.0f, 60.0f, 45, 20, ActorKind::Avatar), -1);
    if (row.request != nullptr) {
      EXPECT_EQ(*row.request, 1) << row.sprite;
    }
    EXPECT_EQ(pendingPoints, row.points) << row.sprite;
    if (row.sound != nullptr) {
      EXPECT_EQ(soundRequests.*row.sound, 1) << row.sprite;
    }
  }
}

TEST_F(Collisions, AStandingCraftIsHitTwiceByOneSmartBombWave) {
  // Health 100 lets the craft outlast both hits of 10, so target stays valid through the removal
  // passes.
  Enemy* target = craft(100.0f, 100.0f, 100);
  placeAvatar(0.0f, 220.0f);
  avatar.bombRequest = 1;
  std::vector<int> hitsAt;
  for (int frame = 1; frame <= 400; ++frame) {
    // Health is noted before the frame runs, so a change afterwards marks this frame as one with a
    // hit.
    const int32_t before = target->body.health;
    updateWorld(actors, 1, avatar);
    actorCollisionPass(actors);
    removalPass(actors);
    if (target->body.health != before) hitsAt.push_back(frame);
  }
  EXPECT_EQ(listLength(actors), 1) << "the wave has left the screen";
  EXPECT_EQ(target->body.health, 80);
  // The wave's right edge reaches the craft's left edge at x 90, and after the
  // cooldown of 46 frame units the wave still covers its right edge.
  EXPECT_EQ(hitsAt, (std::vector<int>{90, 136}));
  // Points go by hits, not by health lost: two hits took 20 health and gave 100 points each.
  EXPECT_EQ(pendingPoints, 200);
}

// The craft takes one hit per pass here, with its points and flash, but the second shot is spent
// all the same.
TEST_F(Collisions, TwoShotsInOneFrameCostTheCraftOneHealthAndAreBothUsedUp) {
  Enemy* target = craft(100.0f, 100.0f);
  Enemy* first = shot(ActorKind::PlayerShot, 105.0f, 102.0f);
  Enemy* second = shot(ActorKind::PlayerShot, 120.0f, 105.0f);
  actorCollisionPass(actors);
  EXPECT_EQ(target->body.health, 4);
  EXPECT_EQ(first->body.health, 0);
  EXPECT_EQ(second->body.health, 0);
  EXPECT_EQ(pendingPoints, 100);
  EXPECT_EQ(target->body.sprite, 4) << "the craft flashes white";
  EXPECT_EQ(target->flashing, 1);
}

TEST_F(Collisions, AShotTouchingTwoCraftDamagesBothAndIsUsedUpOnce) {
  Enemy* upper = craft(100.0f, 80.0f);
  Enemy* lower = craft(100.0f, 110.0f);
  // The shot covers y 100 to 110, so its lower edge just meets the top of the lower craft at 110.
  // Both craft lose health and score, yet the shot's health stops at 0 instead of falling to -1.
  Enemy* between = shot(ActorKind::PlayerShot, 120.0f, 100.0f);
  actorCollisionPass(actors);
  EXPECT_EQ(upper->body.health, 4);
  EXPECT_EQ(lower->body.health, 4);
  EXPECT_EQ(between->body.health, 0);
  EXPECT_EQ(pendingPoints, 200);
}

TEST_F(Collisions, LinkedPartsShareEveryHitFromActorsButNotFromTheAvatar) {
  craft(200.0f, 30.0f, 50);
  craft(200.0f, 200.0f, 50);
  craft(250.0f, 25.0f, 50);
  // Links are made by position in the list, which follows the order the craft were added. The
  // chain is 0 to 1 to 2, and the shot below touches part 1 only, so the hit has to spread to both
  // neighbours.
  linkEnemies(actors, 0, 1);
  linkEnemies(actors, 1, 2);
  Enemy* upperArm = actorAt(actors, 0);
  Enemy* lowerArm = actorAt(actors, 1);
  Enemy* body = actorAt(actors, 2);
  shot(ActorKind::PlayerShot, 205.0f, 205.0f);
  actorCollisionPass(actors);
  for (Enemy* part : {upperArm, lowerArm, body}) {
    EXPECT_EQ(part->body.health, 49);
    EXPECT_EQ(part->flashing, 1);
  }

  // Now the avatar reaches only the upper arm. That part is still flashing from the shot and loses
  // health anyway, while the linked parts keep their 49.
  placeAvatar(160.0f, 30.0f);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(upperArm->body.health, 48);
  EXPECT_EQ(lowerArm->body.health, 49);
  EXPECT_EQ(body->body.health, 49);
}

TEST_F(Collisions, AHitCostsHealthAndFirePowerAndMakesTheAvatarBlink) {
  placeAvatar(100.0f, 100.0f);
  avatar.firePower = 3;
  std::vector<int32_t> powers;
  for (int hit = 0; hit < 3; ++hit) {
    // A hit starts the blinking, during which shots pass through, so it is ended by hand to let
    // the next shot count.
    avatar.blinkTimer = 0;
    Enemy* bullet = shot(ActorKind::EnemyShot, 110.0f, 105.0f);
    avatarCollisionPass(actors, avatar);
    EXPECT_EQ(bullet->body.health, 0);
    powers.push_back(avatar.firePower);
    removalPass(actors);
  }
  // Fire power drops by one a hit but not below 1, while health falls from 3 to 0.
  EXPECT_EQ(powers, (std::vector<int32_t>{2, 1, 1}));
  EXPECT_EQ(avatar.body.health, 0);
  EXPECT_EQ(avatar.blinkTimer, 100);
  EXPECT_EQ(avatar.blinkPhase, 1);
  EXPECT_EQ(soundRequests.avatarExplode, 1);
}

TEST_F(Collisions, WhileBlinkingShotsPassThroughButPickUpsAreTaken) {
  placeAvatar(100.0f, 100.0f);
  avatar.blinkTimer = 40;
  Enemy* bullet = shot(ActorKind::EnemyShot, 110.0f, 105.0f);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(bullet->body.health, 1);
  EXPECT_EQ(avatar.body.health, 3);
  EXPECT_EQ(soundRequests.avatarExplode, 0);

  // Moved clear of the avatar, so that the pick-up is the only actor touching it.
  bullet->body.x = 0.0f;
  Enemy* pickUp = addActor(actors, ActorKind::PickUp, 120.0f, 100.0f, 20, 20, 61);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(pickUp->body.health, 0);
  EXPECT_EQ(healthPickupRequest, 1);
  // The pass only raises the request; the avatar's health is not changed here.
  EXPECT_EQ(avatar.body.health, 3);
}

TEST_F(Collisions, OnlyTheFirstActorTouchingTheAvatarCountsInAFrame) {
  placeAvatar(100.0f, 100.0f);
  // An explosion touches without any effect, so although it is first in the list it does not use
  // up the frame's one hit.
  addActor(actors, ActorKind::Explosion, 100.0f, 100.0f);
  Enemy* first = shot(ActorKind::EnemyShot, 110.0f, 105.0f);
  Enemy* second = shot(ActorKind::EnemyShot, 120.0f, 105.0f);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(first->body.health, 0);
  EXPECT_EQ(second->body.health, 1);
  EXPECT_EQ(avatar.body.health, 2);
}

TEST_F(Collisions, AfterTheFatalHitTheAvatarExplodesOnceAndLosesNoMoreHealth) {
  placeAvatar(100.0f, 100.0f);
  avatar.body.health = 1;
  Enemy* rammer = craft(110.0f, 100.0f, 3);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(avatar.body.health, 0);
  EXPECT_EQ(avatar.body.alive, 0);
  EXPECT_EQ(avatar.explodeRequest, 1);
  EXPECT_EQ(rammer->body.health, 2);

  // The fatal hit only raised explodeRequest; the next pass places the explosion. The list is
  // emptied first to show that this needs no other actor.
  removeActor(actors, rammer);
  avatar.blinkTimer = 0;
  soundRequests.avatarExplode = 0;
  avatarCollisionPass(actors, avatar);
  ASSERT_EQ(listLength(actors), 1) << "the explosion is placed even in an empty list";
  const Enemy& explosion = *actors.first;
  EXPECT_EQ(explosion.body.kind, ActorKind::Explosion);
  EXPECT_EQ(explosion.body.sprite, 7);
  EXPECT_EQ(explosion.body.frameCount, 240);
  EXPECT_EQ(explosion.body.x, 100.0f);
  EXPECT_EQ(explosion.body.width, 45);
  EXPECT_EQ(explosion.body.height, 20);
  EXPECT_EQ(avatar.explodeRequest, 0);

  // A dead avatar still uses up shots and asks for the sound, but health stays at 0 and no new
  // explosion is requested. The two actors left are the first explosion and the spent shot.
  Enemy* bullet = shot(ActorKind::EnemyShot, 110.0f, 105.0f);
  avatarCollisionPass(actors, avatar);
  EXPECT_EQ(bullet->body.health, 0);
  EXPECT_EQ(soundRequests.avatarExplode, 1);
  EXPECT_EQ(avatar.body.health, 0);
  EXPECT_EQ(listLength(actors), 2) << "no second explosion";
}
