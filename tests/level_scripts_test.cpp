/*
 * Builds waves and whole level scripts, then checks the craft that come out of them. The formation
 * tests put builders' output into a BuiltWave, run it once and read each craft's path as a vector
 * of steps, without moving anything. The tests by level run the scripts of levels 1 to 4, count
 * craft per wave and then fly each wave through updateWorld. During a flight, followCircuit fills
 * one Flight record per craft, and expectFlownAsScripted judges the records afterwards.
 */
#include "enemies/level_scripts.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/formations.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "enemies/world_update.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"
#include "support/actor_list.h"
#include "support/built_level.h"

namespace {

// One wave built by formation builders and run into its own actor list.
struct BuiltWave {
  // The wave is hooked in as a one-wave script so that releaseScript frees it in the destructor. A
  // copy would release the same wave a second time and point into the other object's actor list,
  // hence the deleted copies.
  BuiltWave() { script.first = script.pending = &wave; }
  ~BuiltWave() { releaseScript(script); }
  BuiltWave(const BuiltWave&) = delete;
  BuiltWave& operator=(const BuiltWave&) = delete;

  // Gives the craft in list order, which the tests rely on when they index them. The pointers stay
  // owned by the actor list, so they must not be used once the BuiltWave is gone.
  std::vector<Enemy*> run() {
    runWave(wave, actors.list);
    std::vector<Enemy*> craft;
    for (Enemy* actor = actors.list.first; actor != nullptr; actor = actor->next) craft.push_back(actor);
    return craft;
  }

  Wave& wave = *new Wave{};  // released with the script
  OwnedActors actors;
  LevelScript script{&actors.list, nullptr, nullptr};
};

// A step's index in the result is its position in the path, so jumps can be worked out on indexes.
std::vector<const PathStep*> stepsOf(const Enemy& craft) {
  std::vector<const PathStep*> steps;
  for (const PathStep* step = craft.path; step != nullptr; step = step->next) steps.push_back(step);
  return steps;
}

// Where the last step of a looping path sends the cursor.
int loopTarget(const Enemy& craft) {
  // A jump counts from the last step's own index: 10 steps with a jump of -7 give 9 - 7 = 2. The
  // path must have at least one step, or back() has nothing to read.
  const std::vector<const PathStep*> steps = stepsOf(craft);
  return static_cast<int>(steps.size()) - 1 + steps.back()->jump;
}

int countSteps(const Enemy& craft, int32_t type) {
  int count = 0;
  for (const PathStep* step : stepsOf(craft)) count += step->type == type ? 1 : 0;
  return count;
}

}  // namespace

TEST(Formations, SnakePatrolCirclesBackToItsFirstCornerWhateverItsStrength) {
  // Both rows lead to the same target: 9 - 7 = 2 and 33 - 31 = 2. The shots are 4 * (1 +
  // strength), so strength 3 gives 16, and the jump has to grow with the path to keep landing on
  // step 2.
  const struct {
    int32_t strength;
    size_t steps;
    int32_t jump;
    int fires;
  } cases[] = {{0, 10, -7, 4}, {3, 34, -31, 16}};
  for (const auto& c : cases) {
    BuiltWave built;
    snakePatrol(built.wave, 0.0f, c.strength, 4);
    const std::vector<Enemy*> snakes = built.run();
    ASSERT_EQ(snakes.size(), 4u);
    for (size_t i = 0; i < snakes.size(); ++i) {
      const Enemy& snake = *snakes[i];
      const std::vector<const PathStep*> steps = stepsOf(snake);
      // Stops the test here when the length is wrong, since the lines below index into the steps.
      ASSERT_EQ(steps.size(), c.steps) << "strength " << c.strength;
      EXPECT_EQ(steps.back()->jump, c.jump);
      EXPECT_EQ(countSteps(snake, PathStepType::Fire), c.fires);
      EXPECT_EQ(steps[0]->type, PathStepType::Wait);
      // The snakes start 0, 120, 240 and 360 units in. Even the first one has a Wait, of length 0,
      // which keeps the step indexes the same for all four.
      EXPECT_EQ(steps[0]->duration, 120 * static_cast<int32_t>(i));
      // Back to the first corner: the shot after arriving at (300, 220).
      EXPECT_EQ(loopTarget(snake), 2);
      EXPECT_EQ(steps[1]->toX, 300.0f);
      EXPECT_EQ(steps[1]->toY, 220.0f);
      EXPECT_EQ(steps[2]->type, PathStepType::Fire);
      EXPECT_EQ(snake.body.health, 3 + c.strength);
      EXPECT_EQ(snake.body.sprite, SpriteId::Snake);
      EXPECT_EQ(snake.body.x, 340.0f);
      EXPECT_EQ(snake.body.y, 220.0f);
    }
  }
}

TEST(Formations, FishZigzagLoopsBackToTheClimbUpTheLeftSide) {
  // The target shifts with strength here: 6 - 4 = 2 without shots, 36 - 28 = 8 with strength 3.
  // The difference is the six steps of the volley that comes before the climb. Five such volleys
  // of three shots make the 15 fires and the 30 extra steps.
  const struct {
    int32_t strength;
    size_t steps;
    int32_t jump;
    int fires;
  } cases[] = {{0, 7, -4, 0}, {3, 37, -28, 15}};
  for (const auto& c : cases) {
    BuiltWave built;
    fishZigzag(built.wave, 0.0f, c.strength, 4);
    const std::vector<Enemy*> fish = built.run();
    ASSERT_EQ(fish.size(), 4u);
    for (const Enemy* one : fish) {
      const std::vector<const PathStep*> steps = stepsOf(*one);
      ASSERT_EQ(steps.size(), c.steps) << "strength " << c.strength;
      // The jump sits on a Wait of length 0, so going round again costs no time.
      EXPECT_EQ(steps.back()->type, PathStepType::Wait);
      EXPECT_EQ(steps.back()->duration, 0);
      EXPECT_EQ(steps.back()->jump, c.jump);
      EXPECT_EQ(countSteps(*one, PathStepType::Fire), c.fires);
      const PathStep* climb = steps[static_cast<size_t>(loopTarget(*one))];
      EXPECT_EQ(climb->type, PathStepType::Move);
      EXPECT_EQ(climb->fromX, 20.0f);
      EXPECT_EQ(climb->fromY, 220.0f);
      EXPECT_EQ(climb->toX, 20.0f);
      EXPECT_EQ(climb->toY, 45.0f);
      EXPECT_EQ(one->body.health, 3 + c.strength);
    }
  }
}

TEST(Formations, AFishVolleySpacesItsShotsFurtherApartEachTime) {
  BuiltWave built;
  fishZigzag(built.wave, 0.0f, 3, 1);
  // The vector from run() is a temporary, but the craft it points to lives on in the BuiltWave, so
  // the steps stay valid below.
  const std::vector<const PathStep*> steps = stepsOf(*built.run()[0]);
  const int32_t types[] = {PathStepType::Wait, PathStepType::Fire, PathStepType::Wait,
                           PathStepType::Fire, PathStepType::Wait, PathStepType::Fire};
  // The Wait before each shot grows by 30, so by these durations the shots fall 0, 30 and 90 units
  // after the volley begins. The volley starts at step 2, behind the first two steps of the path.
  const int32_t durations[] = {0, 0, 30, 0, 60, 0};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(steps[2 + i]->type, types[i]);
    EXPECT_EQ(steps[2 + i]->duration, durations[i]);
  }
}

TEST(Formations, BossTrioLinksArmArmAndBodyWithTheHealthOfItsStrength) {
  // Health is not one straight line: 500 + 100 * strength fits 0, 3 and 4, while 6 and 9 fit 600 +
  // 100 * strength. The last two rows lie just outside 0 to 9 and get a health of 1.
  const struct {
    int32_t strength, health;
  } cases[] = {{0, 500}, {3, 800}, {4, 900}, {6, 1200}, {9, 1500}, {10, 1}, {-1, 1}};
  for (const auto& c : cases) {
    BuiltWave built;
    bossTrio(built.wave, c.strength);
    const std::vector<Enemy*> parts = built.run();
    ASSERT_EQ(parts.size(), 3u);
    Enemy& topArm = *parts[0];
    Enemy& bottomArm = *parts[1];
    Enemy& body = *parts[2];
    // Each part carries the full amount; the health is not divided among the three.
    for (const Enemy* part : parts) EXPECT_EQ(part->body.health, c.health) << "strength " << c.strength;
    EXPECT_EQ(topArm.follower, &bottomArm);
    EXPECT_EQ(bottomArm.leader, &topArm);
    EXPECT_EQ(bottomArm.follower, &body);
    EXPECT_EQ(body.leader, &bottomArm);
    // The chain runs top arm, bottom arm, body, and is open at both ends. Code that walks it
    // either way stops at these nulls.
    EXPECT_EQ(topArm.leader, nullptr);
    EXPECT_EQ(body.follower, nullptr);
    EXPECT_EQ(topArm.body.sprite, SpriteId::BossArms);
    EXPECT_EQ(bottomArm.body.y, 200.0f);
    EXPECT_EQ(body.body.sprite, SpriteId::BossBody);
    EXPECT_EQ(body.body.height, 215);
  }
}

TEST(Formations, TheBossArmsLoopBackToTheirFirstPauseAndTheBodyToItsFirstWait) {
  BuiltWave built;
  bossTrio(built.wave, 3);
  const std::vector<Enemy*> parts = built.run();
  for (const Enemy* arm : {parts[0], parts[1]}) {
    const std::vector<const PathStep*> steps = stepsOf(*arm);
    ASSERT_EQ(steps.size(), 13u);
    // 12 - 11 = 1, so the opening step 0 is flown once and each later round starts at the pause of
    // 120.
    EXPECT_EQ(steps.back()->jump, -11);
    EXPECT_EQ(loopTarget(*arm), 1);
    EXPECT_EQ(steps[1]->duration, 120);
    EXPECT_EQ(countSteps(*arm, PathStepType::Fire), 8);
    // Nothing has been updated yet, so body.y is still the height the arm was built at, and the
    // last move returns to it.
    EXPECT_EQ(steps.back()->toY, arm->body.y);
  }
  EXPECT_EQ(stepsOf(*parts[2]).size(), 9u);
  EXPECT_EQ(countSteps(*parts[2], PathStepType::Fire), 3);
  EXPECT_EQ(loopTarget(*parts[2]), 1);
}

TEST(Formations, ABossOfStrengthZeroHasABodyThatNeverFires) {
  BuiltWave built;
  bossTrio(built.wave, 0);
  const Enemy& body = *built.run()[2];
  const std::vector<const PathStep*> steps = stepsOf(body);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0]->type, PathStepType::Move);
  EXPECT_EQ(steps[1]->type, PathStepType::Wait);
  EXPECT_EQ(steps[2]->type, PathStepType::Wait);
  // 2 - 1 = 1: after its opening move the body alternates between the two Waits for good and never
  // comes to a Fire step.
  EXPECT_EQ(steps[2]->jump, -1);
  EXPECT_EQ(loopTarget(body), 1);
}

TEST(Formations, FilesOfCraftEnterSixtyFrameUnitsApartFromTheirOffsetLine) {
  // Three builders add to one wave in turn, so indexes 0 to 2 are bubbles, 3 to 5 giros and 6 the
  // dragon. The remainder i % 3 is the place within a file, giving delays of none, 60 and 120.
  BuiltWave built;
  bubbleLine(built.wave, 220.0f, 2);
  giroSwoop(built.wave, 30.0f, 0);
  dragonPass(built.wave, 150.0f, 1);
  const std::vector<Enemy*> craft = built.run();
  ASSERT_EQ(craft.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    const std::vector<const PathStep*> steps = stepsOf(*craft[i]);
    const bool first = i % 3 == 0;
    EXPECT_EQ(steps[0]->type, first ? PathStepType::Move : PathStepType::Wait);
    if (!first) {
      EXPECT_EQ(steps[0]->duration, 60 * static_cast<int32_t>(i % 3));
    }
    EXPECT_EQ(craft[i]->body.x, 340.0f);
  }
  // Each builder adds its offset to a base line of its own: 220 + 25 = 245 for bubbles, 30 + 225 =
  // 255 for giros and 150 + 25 = 175 for the dragon. Bubble and dragon health is 3 plus strength.
  EXPECT_EQ(craft[0]->body.y, 245.0f);
  EXPECT_EQ(craft[0]->body.health, 5);
  // The target of -70 lies beyond the removal bound of -50, so the craft is gone before its path
  // runs out.
  EXPECT_EQ(stepsOf(*craft[0]).back()->toX, -70.0f);
  EXPECT_EQ(craft[3]->body.y, 255.0f);
  // The leader has no opening Wait, which makes its path one step shorter than its follower's.
  EXPECT_EQ(stepsOf(*craft[3]).size(), 21u);
  EXPECT_EQ(stepsOf(*craft[4]).size(), 22u);
  EXPECT_EQ(stepsOf(*craft[3]).back()->toY, 25.0f);
  EXPECT_EQ(craft[6]->body.y, 175.0f);
  EXPECT_EQ(craft[6]->body.health, 4);
  EXPECT_EQ(stepsOf(*craft[6]).size(), 8u);
}

TEST(Formations, EveryMoveStartsWhereThePreviousMoveEnded) {
  BuiltWave built;
  giroSwoop(built.wave, 0.0f, 0);
  snakePatrol(built.wave, 0.0f, 3, 1);
  fishZigzag(built.wave, 0.0f, 3, 1);
  bossTrio(built.wave, 2);
  for (const Enemy* craft : built.run()) {
    // Tracks where the craft should be, starting from where it was built. Wait and Fire steps
    // leave the position alone and are skipped. Jumps are not followed, so the join from the last
    // step back into the loop is not covered here. A gap between two moves would make the craft
    // leap across the screen.
    float x = craft->body.x, y = craft->body.y;
    for (const PathStep* step : stepsOf(*craft)) {
      if (step->type != PathStepType::Move) continue;
      EXPECT_EQ(step->fromX, x);
      EXPECT_EQ(step->fromY, y);
      EXPECT_EQ(step->speed, 1.5f);
      x = step->toX;
      y = step->toY;
    }
    EXPECT_EQ(craft->body.heading, pathDriven);
    EXPECT_EQ(craft->body.kind, ActorKind::EnemyCraft);
  }
}

namespace {

// Craft per wave in script order, 22 waves to a level. Each row ends in 3, the size of a bossTrio.
const std::map<int32_t, std::vector<int>> craftPerWave = {
    {1, {3, 3, 3, 6, 2, 8, 9, 2, 9, 7, 8, 8, 12, 9, 11, 6, 6, 3, 3, 7, 8, 3}},
    {2, {11, 2, 8, 3, 7, 3, 2, 9, 3, 6, 3, 7, 8, 8, 9, 6, 6, 3, 9, 8, 12, 3}},
    {3, {6, 3, 18, 3, 3, 17, 17, 2, 12, 14, 14, 14, 12, 20, 20, 9, 5, 3, 3, 14, 8, 3}},
    {4, {18, 3, 5, 2, 6, 3, 12, 14, 17, 14, 14, 20, 17, 12, 3, 9, 3, 3, 8, 14, 20, 3}},
};

// The row sums, kept apart from the table as a second check on the same counts.
const std::map<int32_t, int> craftPerLevel = {{1, 136}, {2, 136}, {3, 220}, {4, 220}};

class LevelScripts : public ::testing::TestWithParam<int32_t> {};

}  // namespace

TEST_P(LevelScripts, EveryWaveBringsItsNumberOfCraft) {
  const int32_t level = GetParam();
  BuiltLevel built(level);
  std::vector<int> counts;
  for (Wave* wave : wavesOf(built.script)) {
    // A fresh list for each wave keeps the craft of earlier waves out of the count.
    OwnedActors actors;
    runWave(*wave, actors.list);
    counts.push_back(countActors(actors.list, ActorKind::EnemyCraft));
    // The two counts agree only when the wave put nothing but craft into the list.
    EXPECT_EQ(countActors(actors.list), counts.back());
  }
  EXPECT_EQ(counts, craftPerWave.at(level));
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), craftPerLevel.at(level));
}

TEST_P(LevelScripts, TheScriptRunsWaveByWaveAndEndsWithTheBoss) {
  BuiltLevel built(GetParam());
  EXPECT_EQ(built.script.pending, built.script.first);
  // All waves go into one list with no update between them, so nothing is removed and the list
  // keeps the order of the script. The loop ends at the first call that does not return 1.
  int waves = 0;
  while (runNextWave(built.script) == 1) ++waves;
  EXPECT_EQ(waves, 22);
  int bossParts = 0;
  for (const Enemy* actor = built.actors.list.first; actor != nullptr; actor = actor->next) {
    if (actor->body.sprite == SpriteId::BossArms || actor->body.sprite == SpriteId::BossBody) ++bossParts;
    if (actor->next == nullptr) {
      EXPECT_EQ(actor->body.sprite, SpriteId::BossBody);
    }
  }
  // Three boss parts in the whole list means a single trio, and the check on the last actor places
  // its body at the very end.
  EXPECT_EQ(bossParts, 3);
}

namespace {

struct Point {
  float x, y;
};

// Where a looping craft flies once it has reached its first corner: a rectangle it
// never leaves (by more than the tolerance) and the corners it keeps arriving at.
struct Circuit {
  // The rectangle may collapse: the arms fly on a vertical line, so left equals right, and the
  // boss body holds a single point.
  float left, top, right, bottom;
  float tolerance;
  std::vector<Point> corners;
  // Applies to each corner separately, not to their sum.
  int minimumArrivals;
};

const Circuit snakeCircuit{20, 45, 300, 220, 0.0f, {{300, 220}, {20, 220}, {20, 45}, {300, 45}}, 2};
// Only the fish get slack, and only for staying inside the rectangle; their corners are still
// compared exactly.
const Circuit fishCircuit{20, 45, 300, 220, 0.01f, {{20, 220}, {20, 45}, {300, 220}, {300, 45}}, 2};
const Circuit armCircuit{180, 25, 180, 200, 0.0f, {{180, 25}, {180, 200}}, 2};
// One arrival is enough: a craft resting on its only corner is counted once, however long it
// stays.
const Circuit bodyCircuit{270, 25, 270, 25, 0.0f, {{270, 25}}, 1};

// A null result marks a craft without a loop, which is expected to fly off past the left edge
// instead.
const Circuit* circuitOf(int32_t sprite) {
  switch (sprite) {
    case SpriteId::Snake:
      return &snakeCircuit;
    case SpriteId::Bloodfish:
      return &fishCircuit;
    case SpriteId::BossArms:
      return &armCircuit;
    case SpriteId::BossBody:
      return &bodyCircuit;
    default:
      return nullptr;
  }
}

// What one craft did during a flight.
struct Flight {
  int32_t sprite;
  const Circuit* circuit;
  // Stays set once a corner has been reached; strayed works the same way, and strayedAt keeps the
  // first position outside.
  bool onCircuit = false;
  bool strayed = false;
  Point strayedAt{};
  // The corner the craft was on after the previous update, or -1 between corners.
  int lastCorner = -1;
  std::vector<int> arrivals;
  bool removed = false;
  Point removedAt{};
};

void followCircuit(Flight& flight, const Enemy& craft) {
  const Circuit& circuit = *flight.circuit;
  const Point at{craft.body.x, craft.body.y};
  int corner = -1;
  for (size_t i = 0; i < circuit.corners.size(); ++i) {
    // An exact match works only if a move lands precisely on its target. Flying over a corner
    // without landing on it is not an arrival.
    if (at.x == circuit.corners[i].x && at.y == circuit.corners[i].y) corner = static_cast<int>(i);
  }
  // A craft pausing on a corner for 120 updates counts once, because lastCorner still names it.
  // Leaving sets lastCorner to -1, so the next visit counts again.
  if (corner >= 0 && corner != flight.lastCorner) ++flight.arrivals[static_cast<size_t>(corner)];
  flight.lastCorner = corner;
  flight.onCircuit = flight.onCircuit || corner >= 0;
  const float slack = circuit.tolerance;
  const bool inside = at.x >= circuit.left - slack && at.x <= circuit.right + slack && at.y >= circuit.top - slack &&
                      at.y <= circuit.bottom + slack;
  // Snakes, for example, enter from x = 340, right of their circuit's edge at 300, so straying is
  // judged only after the first corner.
  if (flight.onCircuit && !inside && !flight.strayed) {
    flight.strayed = true;
    flight.strayedAt = at;
  }
}

bool outsideRemovalBounds(const Enemy& actor) {
  return actor.body.x <= -50.0f || actor.body.x >= 370.0f || actor.body.y <= -25.0f || actor.body.y >= 290.0f;
}

// Runs a wave into an empty list and updates it once per step, with an Avatar
// that stands still and never fires, taking away dead actors and those past the
// removal bounds as the game does after every world update.
std::vector<Flight> flyWave(const Wave& wave, const std::vector<int32_t>& steps) {
  OwnedActors actors;
  Avatar avatar{};
  avatar.body.x = 10.0f;
  avatar.body.y = 10.0f;
  avatar.body.width = 45;
  avatar.body.height = 20;
  runWave(wave, actors.list);
  std::vector<Flight> flights;
  // Holds indexes rather than pointers, since flights may move its elements while it grows.
  std::unordered_map<const Enemy*, size_t> flightOf;
  for (const Enemy* craft = actors.list.first; craft != nullptr; craft = craft->next) {
    const Circuit* circuit = circuitOf(craft->body.sprite);
    flightOf[craft] = flights.size();
    Flight flight{};
    flight.sprite = craft->body.sprite;
    flight.circuit = circuit;
    if (circuit != nullptr) flight.arrivals.assign(circuit->corners.size(), 0);
    flights.push_back(flight);
  }
  for (int32_t step : steps) {
    updateWorld(actors.list, step, avatar);
    for (Enemy* actor = actors.list.first; actor != nullptr;) {
      // Read before dropActor takes the actor away.
      Enemy* next = actor->next;
      const auto found = flightOf.find(actor);
      // Actors that joined the list during the flight have no record. They are not followed, but
      // are removed by the same rules.
      Flight* flight = found == flightOf.end() ? nullptr : &flights[found->second];
      if (flight != nullptr && flight->circuit != nullptr) followCircuit(*flight, *actor);
      if (actor->body.health <= 0 || outsideRemovalBounds(*actor)) {
        if (flight != nullptr) {
          flight->removed = true;
          flight->removedAt = {actor->body.x, actor->body.y};
          // Forgets the address at once: a new actor could be allocated there and be mistaken for
          // the craft that has gone.
          flightOf.erase(found);
        }
        dropActor(actors.list, actor);
      }
      actor = next;
    }
  }
  // The requests are global, so any left by this flight would carry over into the next one.
  soundRequests = SoundRequests{};
  return flights;
}

void expectFlownAsScripted(const std::vector<Flight>& flights, const std::string& where) {
  for (const Flight& flight : flights) {
    if (flight.circuit == nullptr) {
      EXPECT_TRUE(flight.removed) << where << ": sprite " << flight.sprite << " never left";
      // Removal alone is not enough. A craft that died on screen or left by another edge has x
      // above -50 and fails here.
      EXPECT_LE(flight.removedAt.x, -50.0f) << where << ": sprite " << flight.sprite << " left elsewhere";
      continue;
    }
    EXPECT_FALSE(flight.removed) << where << ": sprite " << flight.sprite << " left its circuit";
    EXPECT_TRUE(flight.onCircuit) << where << ": sprite " << flight.sprite << " never reached its circuit";
    EXPECT_FALSE(flight.strayed) << where << ": sprite " << flight.sprite << " strayed to " << flight.strayedAt.x
                                 << ", " << flight.strayedAt.y;
    for (int arrivals : flight.arrivals) {
      EXPECT_GE(arrivals, flight.circuit->minimumArrivals) << where << ": sprite " << flight.sprite;
    }
  }
}

std::vector<int32_t> stepsOfOneUnit(int updates) { return std::vector<int32_t>(static_cast<size_t>(updates), 1); }

// Frame times of a loaded machine: every step from 1 to 10 frame units in turn.
std::vector<int32_t> stepsOfEveryLength(int updates) {
  std::vector<int32_t> steps;
  // Ten updates add up to 1 + 2 + ... + 10 = 55 units, so 1000 updates cover 5500.
  for (int update = 0; update < updates; ++update) steps.push_back(1 + update % 10);
  return steps;
}

}  // namespace

TEST_P(LevelScripts, EveryCraftLeavesPastTheLeftEdgeOrKeepsToItsCircuit) {
  const int32_t level = GetParam();
  BuiltLevel built(level);
  const std::vector<int32_t> steady = stepsOfOneUnit(3000);
  const std::vector<int32_t> uneven = stepsOfEveryLength(1000);
  int number = 1;
  // The same wave is run twice, each time into a new list inside flyWave, so neither flight
  // affects the other.
  for (const Wave* wave : wavesOf(built.script)) {
    const std::string where = "level " + std::to_string(level) + " wave " + std::to_string(number++);
    expectFlownAsScripted(flyWave(*wave, steady), where + " at 1 frame unit");
    expectFlownAsScripted(flyWave(*wave, uneven), where + " at 1 to 10 frame units");
  }
}

INSTANTIATE_TEST_SUITE_P(PlayableLevels, LevelScripts, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A plain TEST may share this name because the parameterized suite is registered as
// PlayableLevels/LevelScripts. The levels tried lie just outside 1 to 4 on both sides, plus a
// negative one.
TEST(LevelScripts, AnyOtherLevelHasNoWaves) {
  for (int32_t level : {0, 5, -1}) {
    BuiltLevel built(level);
    EXPECT_EQ(built.script.first, nullptr);
    EXPECT_EQ(runNextWave(built.script), 0);
  }
}
