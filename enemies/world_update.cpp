#include "enemies/world_update.h"

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "gameplay/avatar.h"

namespace {

// The clock of an actor that is not animated wraps here (24 seconds).
constexpr int32_t unanimatedClockWrap = 2000;

// Where a player shot may fly; on or past an edge it is spent.
constexpr float playerShotLeft = -10.0f;
constexpr float playerShotRight = 320.0f;
constexpr float playerShotTop = 15.0f;
constexpr float playerShotBottom = 250.0f;

void countDownBombCooldown(Enemy& enemy, int32_t step) {
  if (enemy.bombCooldown <= 0) return;
  enemy.bombCooldown -= step;
  if (enemy.bombCooldown < 0) enemy.bombCooldown = 0;
}

// Returns whether an animation has just run its course; the clock of an actor
// that is not animated only wraps.
bool advanceClock(Enemy& enemy, int32_t step) {
  ActorBody& body = enemy.body;
  body.frame += step;
  if (body.frameCount == notAnimated) {
    if (body.frame >= unanimatedClockWrap) body.frame = 0;
    return false;
  }
  if (body.frame < body.frameCount) return false;
  body.frame = 0;
  return true;
}

void endHitFlash(Enemy& enemy) {
  if (enemy.flashing != 1) return;
  enemy.flashing = 0;
  enemy.body.sprite = enemy.baseSprite;
}

// An enemy shot that cannot move (aimed with a zero velocity) is spent at once.
void moveStraight(Enemy& enemy, int32_t step) {
  ActorBody& body = enemy.body;
  const float units = static_cast<float>(step);
  const float oldX = body.x, oldY = body.y;
  const float travelX = enemy.vx * units;
  const float travelY = enemy.vy * units;
  body.x = body.x + travelX;
  body.y = body.y + travelY;
  if (body.kind == ActorKind::EnemyShot && body.x == oldX && body.y == oldY) body.health = 0;
}

// A wait holds the path until its timer, counted down by whole updates, is no
// longer above 0.
void followPath(Enemy& enemy, int32_t step, const Avatar& avatar) {
  if (enemy.waitTimer > 0) {
    enemy.waitTimer -= step;
    return;
  }
  const PathStep* carriedOut = enemy.pathCursor;
  switch (advancePath(enemy, step)) {
    case PathStepType::Wait:
      enemy.waitTimer = carriedOut->duration;
      break;
    case PathStepType::Fire:
      fireAimedShot(enemy, avatar);
      break;
    default:
      break;
  }
}

void endPlayerShotOutside(Enemy& enemy) {
  const ActorBody& body = enemy.body;
  if (body.x >= playerShotRight || body.x <= playerShotLeft || body.y <= playerShotTop || body.y >= playerShotBottom) {
    enemy.body.health = 0;
  }
}

}  // namespace

void updateWorld(ActorList& actors, int32_t step, Avatar& avatar) {
  releaseSmartBomb(actors, avatar);
  releaseVolley(actors, avatar);
  Enemy* actor = actors.first;
  while (actor != nullptr) {
    updateActor(*actor, step, avatar);
    actor = actor->next;
  }
}

void updateActor(Enemy& enemy, int32_t step, const Avatar& avatar) {
  countDownBombCooldown(enemy, step);
  const bool animationEnded = advanceClock(enemy, step);
  if (enemy.body.kind == ActorKind::Explosion) {
    if (animationEnded) enemy.body.health = 0;
    return;
  }
  endHitFlash(enemy);
  if (enemy.body.heading != pathDriven) {
    moveStraight(enemy, step);
    if (enemy.body.kind == ActorKind::EnemyShot) return;
  } else {
    followPath(enemy, step, avatar);
  }
  if (enemy.body.kind == ActorKind::PlayerShot) endPlayerShotOutside(enemy);
}
