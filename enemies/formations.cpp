/*
 * Turns each formation into a flat list of commands appended to a wave; nothing moves here. Each
 * craft is written as a spawn, its health and then its path steps, and the next craft begins only
 * when that one is complete. CraftWriter carries the wave and the craft's last position from one
 * step to the next. A step's jump is counted from the step itself, 1 meaning the next one, and a
 * negative jump closes a loop. Adding or removing a step inside a loop therefore means changing
 * its jump as well.
 */
#include "enemies/formations.h"

#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "enemies/wave.h"

namespace {

constexpr float craftSpeed = 1.5f;
constexpr float entryX = 340.0f;
constexpr int32_t smallCraftWidth = 45;
constexpr int32_t smallCraftHeight = 20;
constexpr int32_t largeCraftWidth = 90;
constexpr int32_t largeCraftHeight = 40;
constexpr int32_t baseHealth = 3;

// Writes the commands of one craft: its spawn, its health, then its path in
// order. Every move starts where the previous one ended.
struct CraftWriter {
  // A reference, so a writer must not outlive its wave.
  Wave& wave;
  float x, y;
};

// The empty braces leave no field indeterminate, so callers fill in only what their command type
// uses.
WaveCommand* appendNewCommand(Wave& wave, int32_t type) {
  auto* command = new WaveCommand{};
  command->type = type;
  appendCommand(wave, command);
  return command;
}

CraftWriter spawnCraft(Wave& wave, int32_t spawnType, int32_t sprite, float x, float y, int32_t width, int32_t height,
                       int32_t health) {
  WaveCommand* spawn = appendNewCommand(wave, spawnType);
  spawn->sprite = sprite;
  // Tells initEnemy to leave the velocity at zero, since the path does the moving.
  spawn->heading = pathDriven;
  spawn->speed = craftSpeed;
  spawn->x = x;
  spawn->y = y;
  spawn->kind = ActorKind::EnemyCraft;
  spawn->width = width;
  spawn->height = height;
  // The health travels in the fromX field, hence the cast to float.
  appendNewCommand(wave, WaveCommandType::SetHealth)->fromX = static_cast<float>(health);
  return {wave, x, y};
}

WaveCommand* appendStep(CraftWriter& craft, int32_t stepType, int32_t jump) {
  WaveCommand* step = appendNewCommand(craft.wave, WaveCommandType::AddPathStep);
  step->stepType = stepType;
  step->jump = jump;
  return step;
}

// Records both ends of the move and then advances the writer. Skipping that update would make the
// next move start from the wrong place.
void moveTo(CraftWriter& craft, float x, float y, int32_t jump = 1) {
  WaveCommand* move = appendStep(craft, PathStepType::Move, jump);
  move->fromX = craft.x;
  move->fromY = craft.y;
  move->toX = x;
  move->toY = y;
  move->speed = craftSpeed;
  craft.x = x;
  craft.y = y;
}

void waitFor(CraftWriter& craft, int32_t duration, int32_t jump = 1) {
  appendStep(craft, PathStepType::Wait, jump)->duration = duration;
}

void fire(CraftWriter& craft) { appendStep(craft, PathStepType::Fire, 1); }

// The craft of a file enter one after another, 60 frame units apart.
void waitForTurnInFile(CraftWriter& craft, int32_t place) {
  if (place > 0) waitFor(craft, 60 * place);
}

// Fires strength + 1 shots, 30 apart, in 2 * strength + 1 steps; the jump in snakePatrol relies on
// that count.
void snakeCorner(CraftWriter& craft, int32_t strength) {
  fire(craft);
  for (int32_t shot = 0; shot < strength; ++shot) {
    waitFor(craft, 30);
    fire(craft);
  }
}

// The pauses grow by 30 each time: with strength 3 they are 0, 30 and 60, so the shots fall at 0,
// 30 and 90. It writes 2 * strength steps, and none at strength 0.
void fishVolley(CraftWriter& craft, int32_t strength) {
  for (int32_t shot = 0; shot < strength; ++shot) {
    waitFor(craft, 30 * shot);
    fire(craft);
  }
}

int32_t bossHealth(int32_t strength) {
  constexpr int32_t healthByStrength[10] = {500, 600, 700, 800, 900, 1000, 1200, 1300, 1400, 1500};
  // Keeps the index inside the table; any other strength gives a boss with a health of 1.
  if (strength < 0 || strength > 9) return 1;
  return healthByStrength[strength];
}

// An arm pauses at each end of its run and then fires a burst of four.
void armBurst(CraftWriter& arm) {
  waitFor(arm, 120);
  for (int shot = 0; shot < 4; ++shot) fire(arm);
}

// An arm glides in and then swaps ends with the other arm for good.
void bossArm(Wave& wave, int32_t spawnType, float startY, float otherY, int32_t health) {
  constexpr float armX = 180.0f;
  CraftWriter arm =
      spawnCraft(wave, spawnType, SpriteId::BossArms, entryX, startY, largeCraftWidth, largeCraftHeight, health);
  moveTo(arm, armX, startY);
  armBurst(arm);
  moveTo(arm, armX, otherY);
  armBurst(arm);
  // Eleven steps back is the wait of the first burst: two bursts of five steps and the move
  // between them. The glide in from the right edge is not repeated.
  moveTo(arm, armX, startY, -11);
}

}  // namespace

void snakePatrol(Wave& wave, [[maybe_unused]] float offset, int32_t strength, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    CraftWriter snake = spawnCraft(wave, WaveCommandType::Spawn, SpriteId::Snake, entryX, 220.0f, smallCraftWidth,
                                   smallCraftHeight, baseHealth + strength);
    // Spaces the snakes out: the first waits 0, the second 120 and the third 240.
    waitFor(snake, 120 * i);
    moveTo(snake, 300.0f, 220.0f);
    snakeCorner(snake, strength);
    moveTo(snake, 20.0f, 220.0f);
    snakeCorner(snake, strength);
    moveTo(snake, 20.0f, 45.0f);
    snakeCorner(snake, strength);
    moveTo(snake, 300.0f, 45.0f);
    snakeCorner(snake, strength);
    // Back to the first shot of the first corner, past the entry. Four corners of 2 * strength + 1
    // steps and the three moves between them make 8 * strength + 7, so strength 2 jumps back 23.
    moveTo(snake, 300.0f, 220.0f, -(8 * strength + 7));
  }
}

void fishZigzag(Wave& wave, [[maybe_unused]] float offset, int32_t strength, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    CraftWriter fish = spawnCraft(wave, WaveCommandType::Spawn, SpriteId::Bloodfish, entryX, 0.0f, smallCraftWidth,
                                  smallCraftHeight, baseHealth + strength);
    waitFor(fish, 120 * i);
    moveTo(fish, 20.0f, 220.0f);
    fishVolley(fish, strength);
    moveTo(fish, 20.0f, 45.0f);
    fishVolley(fish, strength);
    moveTo(fish, 300.0f, 220.0f);
    fishVolley(fish, strength);
    moveTo(fish, 300.0f, 45.0f);
    fishVolley(fish, strength);
    moveTo(fish, 20.0f, 220.0f);
    fishVolley(fish, strength);
    // A wait of no length that only carries the jump. It lands on the move to (20, 45), which
    // starts at (20, 220), just where the fish is now. Four volleys and four moves lie between, so
    // strength 2 jumps back 20.
    waitFor(fish, 0, -(8 * strength + 4));
  }
}

// Two arms that start at opposite ends and trade places, and a body that stays at x 270 and fires.
// All three get the same health, and the second arm and the body are spawned as linked to what
// came before.
void bossTrio(Wave& wave, int32_t strength) {
  const int32_t health = bossHealth(strength);
  bossArm(wave, WaveCommandType::Spawn, 25.0f, 200.0f, health);
  bossArm(wave, WaveCommandType::SpawnLinked, 200.0f, 25.0f, health);
  CraftWriter body = spawnCraft(wave, WaveCommandType::SpawnLinked, SpriteId::BossBody, entryX, 25.0f, 50, 215, health);
  moveTo(body, 270.0f, 25.0f);
  waitFor(body, 5);
  for (int32_t shot = 0; shot < strength; ++shot) {
    fire(body);
    waitFor(body, 30);
  }
  // Returns to the first wait of 5, after the entry move. With strength 3 that is 7 steps: three
  // pairs of shot and wait, and the wait itself.
  waitFor(body, 5, -(2 * strength + 1));
}

// A single crossing without a loop: three shots from x 230, then out past the left edge. Here
// strength adds health, not shots.
void dragonPass(Wave& wave, float offset, int32_t strength) {
  const float y = 25.0f + offset;
  CraftWriter dragon = spawnCraft(wave, WaveCommandType::Spawn, SpriteId::Dragon, entryX, y, largeCraftWidth,
                                  largeCraftHeight, baseHealth + strength);
  moveTo(dragon, 230.0f, y);
  for (int shot = 0; shot < 3; ++shot) {
    fire(dragon);
    waitFor(dragon, 30);
  }
  moveTo(dragon, -70.0f, y);
}

// Rises from the bottom right, curls over a crest, dives into a trough and leaves
// past the top left corner, firing at the crest and in the trough.
void giroSwoop(Wave& wave, float offset, int32_t strength) {
  struct Point {
    float x, y;
  };
  // The points are for an offset of 0; the offset is added to every y, so the whole curve shifts
  // without changing shape.
  constexpr Point toCrest[] = {{320, 135}, {280, 85}, {260, 75}, {250, 65}};
  constexpr Point toTrough[] = {{240, 65},  {230, 70},  {220, 85},  {210, 95}, {155, 185},
                                {150, 195}, {140, 205}, {130, 205}, {120, 205}};
  constexpr Point toExit[] = {{110, 205}, {100, 200}, {90, 195}, {80, 190}, {75, 185}, {-60, -5}};
  for (int32_t i = 0; i < 3; ++i) {
    CraftWriter giro = spawnCraft(wave, WaveCommandType::Spawn, SpriteId::Giro, entryX, 225.0f + offset,
                                  smallCraftWidth, smallCraftHeight, baseHealth + strength);
    waitForTurnInFile(giro, i);
    for (Point point : toCrest) moveTo(giro, point.x, point.y + offset);
    fire(giro);
    for (Point point : toTrough) moveTo(giro, point.x, point.y + offset);
    fire(giro);
    for (Point point : toExit) moveTo(giro, point.x, point.y + offset);
  }
}

// Three bubbles cross in one line at the same height, each firing at x 275 and x 175. The offset
// moves the line up or down.
void bubbleLine(Wave& wave, float offset, int32_t strength) {
  const float y = 25.0f + offset;
  for (int32_t i = 0; i < 3; ++i) {
    CraftWriter bubble = spawnCraft(wave, WaveCommandType::Spawn, SpriteId::Bubble, entryX, y, smallCraftWidth,
                                    smallCraftHeight, baseHealth + strength);
    waitForTurnInFile(bubble, i);
    moveTo(bubble, 275.0f, y);
    fire(bubble);
    moveTo(bubble, 175.0f, y);
    fire(bubble);
    moveTo(bubble, -70.0f, y);
  }
}
