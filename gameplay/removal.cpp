#include "gameplay/removal.h"

#include <cinttypes>
#include <cstdio>

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "gameplay/random.h"
#include "gameplay/requests.h"

namespace {

// A living actor stays while its corner lies strictly inside these bounds.
constexpr float keepLeft = -50.0f;
constexpr float keepRight = 370.0f;
constexpr float keepTop = -25.0f;
constexpr float keepBottom = 290.0f;

constexpr int32_t smallExplosionLength = 50;
constexpr int32_t largeExplosionLength = 30;

constexpr float pickUpHeading = 4.71225f;
constexpr float pickUpSpeed = 3.0f;
constexpr int32_t firstPickUpSprite = 60;

bool outOfBounds(const Enemy& actor) {
  const ActorBody& body = actor.body;
  return body.x <= keepLeft || body.x >= keepRight || body.y <= keepTop || body.y >= keepBottom;
}

// New actors of a death start where the dead craft was, with its size.
Enemy* appendAt(Enemy& dead, int32_t sprite, float heading, float speed, int32_t kind) {
  auto* actor = new Enemy{};
  const ActorBody& body = dead.body;
  initEnemy(*actor, sprite, heading, speed, body.x, body.y, kind, body.width, body.height);
  appendActor(dead, actor);
  return actor;
}

void appendExplosion(Enemy& dead, int32_t sprite, int32_t length) {
  appendAt(dead, sprite, 0.0f, 0.0f, ActorKind::Explosion)->body.frameCount = length;
}

// roll6 0 never drops, 4 drops only with roll8 4 or 5, every other roll drops.
bool dropsPickUp(int32_t roll6, int32_t roll8) {
  if (roll6 == 0) return false;
  if (roll6 == 4) return roll8 == 4 || roll8 == 5;
  return true;
}

// A boss part dies showing its normal picture only when no shot of the player
// killed it; shown in its hit picture it drops like any craft.
bool mayDrop(const Enemy& dead) {
  return dead.body.sprite != SpriteId::BossBody && dead.body.sprite != SpriteId::BossArms;
}

void dropPickUp(Enemy& dead, int32_t roll6) {
  std::printf("   %" PRId32 "    ", roll6);
  appendAt(dead, firstPickUpSprite + roll6, pickUpHeading, pickUpSpeed, ActorKind::PickUp);
}

// Links held by other actors must not outlive the actor they name.
void forgetLinksTo(const ActorList& actors, const Enemy* actor) {
  for (Enemy* other = actors.first; other != nullptr; other = other->next) {
    if (other->follower == actor) other->follower = nullptr;
    if (other->leader == actor) other->leader = nullptr;
  }
}

}  // namespace

// Actors appended while the pass runs (the effects of a death) are visited too.
void removalPass(ActorList& actors) {
  Enemy* actor = actors.first;
  while (actor != nullptr) {
    if (actor->body.health > 0) {
      Enemy* next = actor->next;
      if (outOfBounds(*actor)) removeActor(actors, actor);
      actor = next;
      continue;
    }
    if (actor->body.kind == ActorKind::EnemyCraft) soundRequests.enemyExplode = 1;
    destroyActor(*actor);
    Enemy* next = actor->next;
    removeActor(actors, actor);
    actor = next;
  }
}

// Every dead actor draws the first roll, whatever its kind.
void destroyActor(Enemy& actor) {
  const int32_t roll8 = random(8);
  if (actor.body.kind != ActorKind::EnemyCraft) return;
  appendExplosion(actor, SpriteId::SmallExplosion, smallExplosionLength);
  appendExplosion(actor, SpriteId::LargeExplosion, largeExplosionLength);
  soundRequests.enemyExplode = 1;
  const int32_t roll6 = random(6);
  if (dropsPickUp(roll6, roll8) && mayDrop(actor)) dropPickUp(actor, roll6);
}

void removeActor(ActorList& actors, Enemy* actor) {
  if (actor->prev != nullptr)
    actor->prev->next = actor->next;
  else
    actors.first = actor->next;
  if (actor->next != nullptr) actor->next->prev = actor->prev;
  forgetLinksTo(actors, actor);
  releasePath(*actor);
  delete actor;
}
