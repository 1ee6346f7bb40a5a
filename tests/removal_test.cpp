/*
 * Exercises removalPass, which takes dead and out-of-bounds actors off a level's list and, for a
 * dead craft, adds two explosions and sometimes a pick-up. What is dropped depends on two random
 * draws, so a test can seed the generator, make the same draws to learn the outcome, then seed it
 * again before the pass. Results are read from the linked list, the sound request counter and the
 * printed text. Loops that leave actors behind empty the list before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/path_step.h"
#include "enemies/wave.h"
#include "gameplay/random.h"
#include "gameplay/removal.h"
#include "gameplay/requests.h"
#include "support/capture_stdout.h"
#include "support/level_fixture.h"

namespace {

class Removal : public ::testing::Test {
 protected:
  BareGame game;
  TestLevel level{game.app.backBuffer, game.app.font};
  ActorList& actors = level.actors();

  std::vector<int32_t> kinds() const {
    std::vector<int32_t> found;
    for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) found.push_back(actor->body.kind);
    return found;
  }
};

struct Rolls {
  int32_t roll8, roll6;
};

// The two rolls a dead craft draws after the generator is seeded with `seed`.
Rolls rollsAfter(unsigned int seed) {
  seedRandom(seed);
  // The order matters: the pass draws from 8 first and from 6 second, and swapping them here would
  // predict other numbers.
  const int32_t roll8 = random(8);
  const int32_t roll6 = random(6);
  return {roll8, roll6};
}

// roll6 picks the item, 0 meaning none. Item 4, the bomb, also needs a roll8 of 4 or 5, two
// chances in eight: roll6 4 with roll8 3 drops nothing, while roll6 3 with roll8 3 drops.
bool dropExpected(const Rolls& rolls) {
  if (rolls.roll6 == 0) return false;
  if (rolls.roll6 == 4) return rolls.roll8 == 4 || rolls.roll8 == 5;
  return true;
}

}  // namespace

TEST_F(Removal, LivingActorsStayOnlyStrictlyInsideTheBounds) {
  struct Row {
    float x, y;
    bool stays;
  };
  // The edges themselves count as outside: an actor stays with x between -50 and 370 and y between
  // -25 and 290, both ends excluded.
  const Row rows[] = {
      {-50.0f, 100.0f, false}, {-49.9f, 100.0f, true}, {369.9f, 100.0f, true}, {370.0f, 100.0f, false},
      {100.0f, -25.0f, false}, {100.0f, -24.9f, true}, {100.0f, 289.9f, true}, {100.0f, 290.0f, false},
  };
  for (const Row& row : rows) {
    Enemy* actor = addActor(actors, ActorKind::EnemyShot, row.x, row.y, 10, 10, 6, 0.0f, 0.0f);
    addPathStep(*actor, PathStepType::Wait, 0, 0, 0, 0, 0, 1, 5);
    const std::string printed = printedBy([&] { removalPass(actors); });
    EXPECT_EQ(listLength(actors), row.stays ? 1 : 0) << row.x << "," << row.y;
    EXPECT_EQ(printed, "");
    EXPECT_EQ(soundRequests.enemyExplode, 0);
    while (actors.first != nullptr) removeActor(actors, actors.first);
  }
}

TEST_F(Removal, DeadActorsOtherThanCraftGoWithoutEffectsButDrawTheFirstRoll) {
  for (int32_t kind : {ActorKind::PlayerShot, ActorKind::EnemyShot, ActorKind::Explosion, ActorKind::PickUp}) {
    addActor(actors, kind, 100.0f, 100.0f)->body.health = 0;
    // Finds the number that follows one random(8), then rewinds by seeding with 7 again. A pass
    // that drew no number, or two, would leave the generator at another place.
    seedRandom(7);
    random(8);
    const int32_t following = random(1000);
    seedRandom(7);
    removalPass(actors);
    EXPECT_EQ(listLength(actors), 0);
    EXPECT_EQ(soundRequests.enemyExplode, 0);
    EXPECT_EQ(random(1000), following) << "kind " << kind << " draws exactly one roll";
  }
}

TEST_F(Removal, ADeadCraftLeavesTwoExplosionsAndDropsByTheRolls) {
  std::vector<int32_t> dropsSeen;
  bool sawBombRefused = false;
  for (unsigned int seed = 1; seed <= 200; ++seed) {
    const Rolls rolls = rollsAfter(seed);
    Enemy* dead = addActor(actors, ActorKind::EnemyCraft, 120.0f, 60.0f, 90, 40, 43);
    dead->body.health = -3;
    // rollsAfter has used up two draws, so the seed is set again for the pass to meet the same
    // two.
    seedRandom(seed);
    const std::string printed = printedBy([&] { removalPass(actors); });
    EXPECT_EQ(soundRequests.enemyExplode, 1);
    soundRequests.enemyExplode = 0;

    ASSERT_GE(listLength(actors), 2);
    // The new actors stand in the list as small explosion, large explosion, pick-up, so each is
    // reached from the one before.
    const Enemy& small = *actors.first;
    const Enemy& large = *small.next;
    EXPECT_EQ(small.body.sprite, 7);
    EXPECT_EQ(small.body.frameCount, 50);
    EXPECT_EQ(large.body.sprite, 8);
    EXPECT_EQ(large.body.frameCount, 30);
    for (const Enemy* explosion : {&small, &large}) {
      EXPECT_EQ(explosion->body.kind, ActorKind::Explosion);
      EXPECT_EQ(explosion->body.x, 120.0f);
      EXPECT_EQ(explosion->body.y, 60.0f);
      EXPECT_EQ(explosion->body.width, 90);
      EXPECT_EQ(explosion->body.height, 40);
    }
    const bool drops = dropExpected(rolls);
    ASSERT_EQ(listLength(actors), drops ? 3 : 2) << "seed " << seed;
    if (drops) {
      const Enemy& pickUp = *large.next;
      EXPECT_EQ(pickUp.body.sprite, 60 + rolls.roll6);
      EXPECT_EQ(pickUp.body.kind, ActorKind::PickUp);
      EXPECT_EQ(pickUp.body.frameCount, 17);
      EXPECT_EQ(pickUp.body.width, 90);
      EXPECT_EQ(pickUp.vx, -3.0f);
      EXPECT_NEAR(pickUp.vy, 0.0f, 1e-6);
      EXPECT_EQ(printed, "   " + std::to_string(rolls.roll6) + "    ");
      dropsSeen.push_back(rolls.roll6);
    } else {
      EXPECT_EQ(printed, "");
      if (rolls.roll6 == 4) sawBombRefused = true;
    }
    while (actors.first != nullptr) removeActor(actors, actors.first);
  }
  // Guards against a run that proves too little: the 200 seeds must have produced items 1 to 5 and
  // a refused bomb.
  for (int32_t roll6 = 1; roll6 <= 5; ++roll6)
    EXPECT_NE(std::find(dropsSeen.begin(), dropsSeen.end(), roll6), dropsSeen.end()) << "no seed dropped " << roll6;
  EXPECT_TRUE(sawBombRefused) << "no seed refused the bomb";
}

// A part shown in its normal picture drops nothing; in its hit picture, as when a
// shot or a smart bomb destroyed it, it drops like any craft.
TEST_F(Removal, BossPartsDropOnlyInTheirHitPictureWhileOtherCraftDropInBoth) {
  // Looks for a seed whose roll6 is 1, an item that drops whatever roll8 is, so that only the
  // sprite decides between 2 and 3 actors.
  unsigned int seed = 1;
  while (rollsAfter(seed).roll6 != 1) ++seed;
  struct Case {
    int32_t baseSprite;
    bool flashing;
    bool drops;
  };
  for (const Case& dead : {Case{45, false, false}, Case{45, true, true}, Case{47, false, false}, Case{47, true, true},
                           Case{3, false, true}, Case{3, true, true}}) {
    Enemy* part = addActor(actors, ActorKind::EnemyCraft, 120.0f, 60.0f, 50, 215, dead.baseSprite);
    part->body.health = 0;
    if (dead.flashing) part->body.sprite = dead.baseSprite + 1;
    seedRandom(seed);
    {
      CaptureStdout out;
      removalPass(actors);
    }
    EXPECT_EQ(listLength(actors), dead.drops ? 3 : 2) << "sprite " << dead.baseSprite << " flashing " << dead.flashing;
    while (actors.first != nullptr) removeActor(actors, actors.first);
  }
}

TEST_F(Removal, EffectsOfADeathOffScreenAreRemovedInTheSamePass) {
  // x = 400 lies beyond 370, so the explosions, made where the craft died, are out of bounds too.
  // The pass must reach them as well, or more than one actor would be left.
  addActor(actors, ActorKind::EnemyCraft, 400.0f, 100.0f)->body.health = 0;
  Enemy* stays = addActor(actors, ActorKind::EnemyCraft, 100.0f, 100.0f);
  printedBy([&] { removalPass(actors); });
  EXPECT_EQ(listLength(actors), 1);
  EXPECT_EQ(actors.first, stays);
  EXPECT_EQ(kinds(), std::vector<int32_t>{ActorKind::EnemyCraft});
}

TEST_F(Removal, RemovingUnlinksTheActorAndClearsTheLinksOthersHoldToIt) {
  for (int n = 0; n < 4; ++n) addActor(actors, ActorKind::EnemyCraft, 10.0f * n, 100.0f);
  linkEnemies(actors, 0, 1);
  linkEnemies(actors, 1, 2);
  // Pointers are taken up front because positions in the list shift with each removal.
  Enemy* first = actorAt(actors, 0);
  Enemy* middle = actorAt(actors, 1);
  Enemy* third = actorAt(actors, 2);
  Enemy* last = actorAt(actors, 3);
  addPathStep(*middle, PathStepType::Move, 0, 0, 10, 10, 1, 1, 0);
  addPathStep(*middle, PathStepType::Wait, 0, 0, 0, 0, 0, -1, 10);

  removeActor(actors, middle);
  EXPECT_EQ(first->next, third);
  EXPECT_EQ(third->prev, first);
  EXPECT_EQ(first->follower, nullptr);
  EXPECT_EQ(third->leader, nullptr);

  // Taking away the first actor has to move the head of the list; the last one and then the only
  // one left follow.
  removeActor(actors, first);
  EXPECT_EQ(actors.first, third);
  EXPECT_EQ(third->prev, nullptr);

  removeActor(actors, last);
  EXPECT_EQ(third->next, nullptr);
  removeActor(actors, third);
  EXPECT_EQ(actors.first, nullptr);
}
