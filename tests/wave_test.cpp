/*
 * Checks how enemy wave scripts act on an actor list. A wave is a chain of commands: spawns add
 * actors at the end of the list, and the commands after a spawn shape the actor it made. The
 * fixture's helpers build waves inside a script, which the tests run either directly with runWave
 * or in turn with runNextWave. Positions in the list count from 0, and many tests put shots in
 * front so that a command aimed at the wrong actor is noticed.
 */
#include "enemies/wave.h"

#include <gtest/gtest.h>

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "support/actor_list.h"

namespace {

// A script over its own actor list; everything is released when the test ends.
class Waves : public ::testing::Test {
 protected:
  // This also runs after a test that released the script itself, so releasing an emptied script
  // must do nothing.
  void TearDown() override { releaseScript(script); }

  Wave* newWave() {
    auto* wave = new Wave{};
    // From here the wave belongs to the script and is freed with it, so tests must not delete it.
    appendWave(script, wave);
    return wave;
  }
  // The type is a plain number, which lets a test pass one that no command uses.
  static WaveCommand* command(Wave& wave, int32_t type) {
    auto* made = new WaveCommand{};
    made->type = type;
    appendCommand(wave, made);
    return made;
  }
  static void spawn(Wave& wave, int32_t type, float x) {
    WaveCommand* made = command(wave, type);
    made->sprite = SpriteId::Giro;
    made->heading = pathDriven;
    made->speed = 1.5f;
    made->x = x;
    made->y = 100.0f;
    made->kind = ActorKind::EnemyCraft;
    made->width = 45;
    made->height = 20;
  }
  // This command carries the health in its fromX field, as a float.
  static void setHealth(Wave& wave, float value) { command(wave, WaveCommandType::SetHealth)->fromX = value; }
  static void move(Wave& wave, float toX) {
    WaveCommand* made = command(wave, WaveCommandType::AddPathStep);
    made->stepType = PathStepType::Move;
    made->fromX = 340.0f;
    made->fromY = 100.0f;
    made->toX = toX;
    made->toY = 100.0f;
    made->speed = 1.5f;
    made->jump = 1;
  }
  // Shots are fillers that move the actors under test away from position 0.
  void fillWithShots(int count) {
    for (int i = 0; i < count; ++i) {
      spawnEnemy(actors.list, SpriteId::EnemyShot, 3.1415f, 3.0f, 0.0f, 0.0f, ActorKind::EnemyShot, 10, 10);
    }
  }

  OwnedActors actors;
  // The script points into the actor list, so the list is declared before it.
  LevelScript script{&actors.list, nullptr, nullptr};
};

}  // namespace

TEST_F(Waves, SpawnEnemyReturnsThePositionOfTheNewActor) {
  EXPECT_EQ(spawnEnemy(actors.list, SpriteId::Giro, pathDriven, 1.5f, 340, 25, ActorKind::EnemyCraft, 45, 20), 0);
  EXPECT_EQ(actors.list.first->body.sprite, SpriteId::Giro);
  fillWithShots(4);
  const int32_t position =
      spawnEnemy(actors.list, SpriteId::Dragon, pathDriven, 1.5f, 340, 25, ActorKind::EnemyCraft, 90, 40);
  // One craft and four shots already hold positions 0 to 4.
  EXPECT_EQ(position, 5);
  const Enemy* sixth = actorAt(actors.list, 5);
  ASSERT_NE(sixth, nullptr);
  EXPECT_EQ(sixth->body.sprite, SpriteId::Dragon);
  EXPECT_EQ(sixth->prev, actorAt(actors.list, 4));
  EXPECT_EQ(actorAt(actors.list, 4)->next, sixth);
  // Positions past the end or below zero give null.
  EXPECT_EQ(actorAt(actors.list, 6), nullptr);
  EXPECT_EQ(actorAt(actors.list, -1), nullptr);
}

TEST_F(Waves, CommandsAfterASpawnApplyToTheActorItMadeWhereverItLies) {
  // The shots take positions 0 to 4, so the two spawns land at 5 and 6.
  fillWithShots(5);
  Wave& wave = *newWave();
  spawn(wave, WaveCommandType::Spawn, 340.0f);
  setHealth(wave, 800.0f);
  move(wave, 275.0f);
  spawn(wave, WaveCommandType::Spawn, 360.0f);
  // Health is a whole number and the fraction is dropped, so 3.9 becomes 3.
  setHealth(wave, 3.9f);
  move(wave, 175.0f);
  move(wave, -70.0f);
  runWave(wave, actors.list);

  ASSERT_EQ(countActors(actors.list), 7);
  const Enemy& sixth = *actorAt(actors.list, 5);
  const Enemy& seventh = *actorAt(actors.list, 6);
  EXPECT_EQ(sixth.body.x, 340.0f);
  EXPECT_EQ(sixth.body.health, 800);
  ASSERT_NE(sixth.path, nullptr);
  EXPECT_EQ(sixth.path->toX, 275.0f);
  // A second step here would mean that moves meant for the later spawn had reached this actor.
  EXPECT_EQ(sixth.path->next, nullptr);
  EXPECT_EQ(seventh.body.x, 360.0f);
  EXPECT_EQ(seventh.body.health, 3);
  ASSERT_NE(seventh.path, nullptr);
  EXPECT_EQ(seventh.path->toX, 175.0f);
  ASSERT_NE(seventh.path->next, nullptr);
  EXPECT_EQ(seventh.path->next->toX, -70.0f);
  // The shots in front keep the health of 1 they started with and gain no path.
  for (const Enemy* shot = actors.list.first; shot != &sixth; shot = shot->next) {
    EXPECT_EQ(shot->path, nullptr);
    EXPECT_EQ(shot->body.health, 1);
  }
}

TEST_F(Waves, SpawnLinkedChainsEachNewActorBehindThePrevious) {
  // With shots at 0 and 1, the three spawns land at 2, 3 and 4.
  fillWithShots(2);
  Wave& wave = *newWave();
  spawn(wave, WaveCommandType::Spawn, 340.0f);
  spawn(wave, WaveCommandType::SpawnLinked, 350.0f);
  // Placed between two linked spawns to show that it reaches the middle actor and does not break
  // the chain.
  setHealth(wave, 900.0f);
  spawn(wave, WaveCommandType::SpawnLinked, 360.0f);
  runWave(wave, actors.list);

  Enemy* a = actorAt(actors.list, 2);
  Enemy* b = actorAt(actors.list, 3);
  Enemy* c = actorAt(actors.list, 4);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(a->follower, b);
  EXPECT_EQ(b->leader, a);
  EXPECT_EQ(b->follower, c);
  EXPECT_EQ(c->leader, b);
  EXPECT_EQ(a->leader, nullptr);
  EXPECT_EQ(c->follower, nullptr);
  EXPECT_EQ(b->body.health, 900);
  // The chain begins with a plain spawn, so the shot just before it stays unlinked.
  EXPECT_EQ(actorAt(actors.list, 1)->follower, nullptr);
}

TEST_F(Waves, CommandsThatNameNoActorAreIgnored) {
  Wave& wave = *newWave();
  // The list is empty, so these commands have no actor to act on, and type 7 is no known command.
  setHealth(wave, 50.0f);
  move(wave, 275.0f);
  command(wave, 7);
  runWave(wave, actors.list);
  EXPECT_EQ(actors.list.first, nullptr);

  setEnemyHealth(actors.list, 0, 5);
  linkEnemies(actors.list, 0, 1);
  fillWithShots(1);
  // With one shot in the list, position 1 is just past the end.
  setEnemyHealth(actors.list, 1, 5);
  // One valid end is not enough: the shot must not gain a follower when position 3 does not exist.
  linkEnemies(actors.list, 0, 3);
  EXPECT_EQ(actors.list.first->body.health, 1);
  EXPECT_EQ(actors.list.first->follower, nullptr);
}

TEST_F(Waves, AWaveThatDoesNotStartWithASpawnActsOnTheFirstActor) {
  fillWithShots(2);
  Wave& wave = *newWave();
  // Before any spawn a wave works on position 0, so the first shot gets this health.
  setHealth(wave, 7.0f);
  spawn(wave, WaveCommandType::SpawnLinked, 340.0f);
  runWave(wave, actors.list);
  EXPECT_EQ(actors.list.first->body.health, 7);
  // The new actor at position 2 follows the wave's current actor at 0, not the shot next to it at
  // 1.
  EXPECT_EQ(actors.list.first->follower, actorAt(actors.list, 2));
}

TEST_F(Waves, ALinkedSpawnIntoAnEmptyListIsNotLinkedToItself) {
  Wave& wave = *newWave();
  // The new actor gets position 0, where a wave also starts, so without a check it would become
  // its own leader.
  spawn(wave, WaveCommandType::SpawnLinked, 340.0f);
  runWave(wave, actors.list);
  ASSERT_NE(actors.list.first, nullptr);
  EXPECT_EQ(actors.list.first->follower, nullptr);
  EXPECT_EQ(actors.list.first->leader, nullptr);
}

TEST_F(Waves, AScriptWithoutWavesIsExhaustedAtOnce) {
  EXPECT_EQ(runNextWave(script), 0);
  // The second call shows that an exhausted script stays exhausted.
  EXPECT_EQ(runNextWave(script), 0);
  EXPECT_EQ(actors.list.first, nullptr);
}

TEST_F(Waves, RunNextWaveRunsTheWavesInTheOrderAppendedAndThenReportsNoneLeft) {
  for (float x : {300.0f, 310.0f, 320.0f}) {
    Wave& wave = *newWave();
    spawn(wave, WaveCommandType::Spawn, x);
    // The offset tells a wave's second spawn from its first, so the last actor shows that the
    // whole wave ran.
    spawn(wave, WaveCommandType::Spawn, x + 1.0f);
  }
  Wave* const first = script.first;
  for (float x : {300.0f, 310.0f, 320.0f}) {
    // 1 means a wave was run, 0 that none was left.
    EXPECT_EQ(runNextWave(script), 1);
    const Enemy* last = actorAt(actors.list, countActors(actors.list) - 1);
    EXPECT_EQ(last->body.x, x + 1.0f);
  }
  EXPECT_EQ(countActors(actors.list), 6);
  EXPECT_EQ(script.pending, nullptr);
  // Another call adds no actors, so the count stays at three waves of two.
  EXPECT_EQ(runNextWave(script), 0);
  EXPECT_EQ(countActors(actors.list), 6);
  // The dispatched waves stay with the script until it is released.
  EXPECT_EQ(script.first, first);
}

TEST_F(Waves, CommandsRunInTheOrderTheyWereAppended) {
  Wave& wave = *newWave();
  spawn(wave, WaveCommandType::Spawn, 340.0f);
  setHealth(wave, 4.0f);
  setHealth(wave, 9.0f);
  runWave(wave, actors.list);
  // Both commands hit the same actor, so the later value, 9, must be the one that stays.
  EXPECT_EQ(actors.list.first->body.health, 9);
}

TEST_F(Waves, ReleasingTheScriptReleasesDispatchedAndWaitingWaves) {
  for (int i = 0; i < 3; ++i) spawn(*newWave(), WaveCommandType::Spawn, 340.0f);
  // One wave has run and two still wait when the script is released, which covers both kinds.
  runNextWave(script);
  releaseScript(script);
  EXPECT_EQ(script.first, nullptr);
  EXPECT_EQ(script.pending, nullptr);
  // The released script must behave like an empty one and not reach for freed waves.
  EXPECT_EQ(runNextWave(script), 0);
}
