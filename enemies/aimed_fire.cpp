/*
 * Lets an enemy shoot at where the Avatar is now: the heading is worked out once, and initEnemy
 * turns it into a fixed velocity that does not follow the Avatar.
 */
#include <cmath>

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"

namespace {

// Positions in directionTable after its six volley headings.
constexpr int fullTurnIndex = 6;
constexpr int leftIndex = 7;
constexpr int downIndex = 8;
constexpr int rightIndex = 9;

constexpr float enemyShotSpeed = 3.0f;
constexpr int32_t enemyShotSize = 10;

}  // namespace

// Worked out in single precision from the octant the Avatar lies in; straight up
// (and the enemy's own position) give 0.
float aimHeading(const Enemy& enemy, const Avatar& avatar) {
  const float ex = enemy.body.x, ey = enemy.body.y;
  const float ax = avatar.body.x, ay = avatar.body.y;
  // The two axis cases come first, so no division below has a zero divisor, and they return the
  // very constants that initEnemy compares with.
  if (ax == ex) return ay > ey ? directionTable[downIndex] : 0.0f;
  if (ay == ey) return ax < ex ? directionTable[leftIndex] : directionTable[rightIndex];
  if (ax > ex && ay < ey) return atanf((ax - ex) / (ey - ay));
  if (ax > ex) return directionTable[downIndex] - atanf((ax - ex) / (ay - ey));
  // Headings run clockwise from straight up, with y growing downwards. An Avatar 60 left of and 60
  // below the enemy gives 4.71225 - 0.7854, about 3.927, which is down-left.
  if (ay > ey) return directionTable[leftIndex] - atanf((ay - ey) / (ex - ax));
  return directionTable[fullTurnIndex] - atanf((ex - ax) / (ey - ay));
}

void fireAimedShot(Enemy& enemy, const Avatar& avatar) {
  const float heading = aimHeading(enemy, avatar);
  soundRequests.enemyGun = 1;
  auto* shot = new Enemy{};
  initEnemy(*shot, SpriteId::EnemyShot, heading, enemyShotSpeed, enemy.body.x, enemy.body.y, ActorKind::EnemyShot,
            enemyShotSize, enemyShotSize);
  // The shot goes to the tail of the list the enemy is in, and from then on is reached through
  // that list.
  appendActor(enemy, shot);
}
