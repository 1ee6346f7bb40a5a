#include "gameplay/collisions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"

namespace {

constexpr int32_t hit = -1;
constexpr int32_t smartBombHit = -10;
constexpr int32_t hitPoints = 100;

constexpr int32_t blinkAfterHit = 100;

constexpr int32_t avatarExplosionWidth = 45;
constexpr int32_t avatarExplosionHeight = 20;
constexpr int32_t avatarExplosionLength = 240;

// Edges are compared as integers: a float's order key sorts as the float does,
// both zeros alike, which costs a few instructions where a float comparison
// calls the soft-float library. A NaN compares false with everything, so a box
// with a NaN edge contains no corner and has none inside another.
struct Box {
  int32_t left, top, right, bottom;
  bool comparable;
};

constexpr int32_t magnitudeBits = 0x7fffffff;
constexpr int32_t infinityBits = 0x7f800000;

// The handhelds' older compiler has no std::bit_cast.
int32_t bitsOf(float value) {
  int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

int32_t orderKey(float value) {
  const int32_t bits = bitsOf(value);
  return bits < 0 ? -(bits & magnitudeBits) : bits;
}

bool isNumber(float value) { return (bitsOf(value) & magnitudeBits) <= infinityBits; }

Box boxAt(float x, float y, int32_t width, int32_t height) {
  const float right = x + static_cast<float>(width), bottom = y + static_cast<float>(height);
  return {orderKey(x), orderKey(y), orderKey(right), orderKey(bottom),
          isNumber(x) && isNumber(y) && isNumber(right) && isNumber(bottom)};
}

// Edges count as inside, so boxes that only share an edge or a corner touch.
bool contains(const Box& box, int32_t x, int32_t y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

bool hasCornerIn(const Box& corners, const Box& box) {
  return contains(box, corners.left, corners.top) || contains(box, corners.right, corners.top) ||
         contains(box, corners.left, corners.bottom) || contains(box, corners.right, corners.bottom);
}

// Whether the spans of two edges overlap; a corner of one box inside the other
// needs this on both axes, which turns most pairs away at once.
bool spansMeet(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  return std::min(a1, a2) <= std::max(b1, b2) && std::min(b1, b2) <= std::max(a1, a2);
}

// Only corners are tested: boxes that cross like a plus sign do not touch.
bool touching(const Box& a, const Box& b) {
  if (!a.comparable || !b.comparable) return false;
  if (!spansMeet(a.left, a.right, b.left, b.right) || !spansMeet(a.top, a.bottom, b.top, b.bottom)) return false;
  return hasCornerIn(a, b) || hasCornerIn(b, a);
}

Box boxOf(const ActorBody& body) { return boxAt(body.x, body.y, body.width, body.height); }

void takePickUp(const Enemy& pickUp) {
  switch (pickUp.body.sprite) {
    case SpriteId::HealthUp: healthPickupRequest = 1; break;
    case SpriteId::Points500:
      pendingPoints += 500;
      soundRequests.points500 = 1;
      break;
    case SpriteId::Points100:
      pendingPoints += 100;
      soundRequests.points100 = 1;
      break;
    case SpriteId::BombUp: bombPickupRequest = 1; break;
    case SpriteId::FireUp: firePowerPickupRequest = 1; break;
    default: break;
  }
}

// After a smart-bomb hit, waves leave the craft alone until they have passed it.
int32_t smartBombOnCraft(Enemy& craft) {
  if (craft.bombCooldown > 0) return 0;
  craft.bombCooldown = craft.body.width + 1;
  pendingPoints += hitPoints;
  return smartBombHit;
}

int32_t effectOnCraft(Enemy& craft, int32_t otherKind) {
  switch (otherKind) {
    case ActorKind::PlayerShot: pendingPoints += hitPoints; return hit;
    case ActorKind::SmartBombWave: return smartBombOnCraft(craft);
    case ActorKind::Avatar: return hit;
    default: return 0;
  }
}

int32_t effectOnEnemyShot(int32_t otherKind) {
  switch (otherKind) {
    case ActorKind::Avatar: return hit;
    case ActorKind::SmartBombWave: pendingPoints += hitPoints; return hit;
    default: return 0;
  }
}

// What touching something of `otherKind` does to `actor`, with the side effects
// that belong to the touch.
int32_t effectOn(Enemy& actor, int32_t otherKind) {
  switch (actor.body.kind) {
    case ActorKind::EnemyCraft: return effectOnCraft(actor, otherKind);
    case ActorKind::PickUp:
      if (otherKind != ActorKind::Avatar) return 0;
      takePickUp(actor);
      return hit;
    case ActorKind::EnemyShot: return effectOnEnemyShot(otherKind);
    case ActorKind::PlayerShot: return otherKind == ActorKind::EnemyCraft || otherKind == ActorKind::Avatar ? hit : 0;
    default: return 0;
  }
}

// Explosions and smart-bomb waves are never tested themselves.
bool takesTurn(const Enemy& actor) {
  return actor.body.kind != ActorKind::Explosion && actor.body.kind != ActorKind::SmartBombWave;
}

void takeHit(Enemy& actor, int32_t change, bool flash) {
  actor.body.health += change;
  if (!flash) return;
  actor.body.sprite = actor.baseSprite + 1;
  actor.flashing = 1;
}

// The hit reaches every actor chained to this one, both ways along the links.
void takeSharedHit(Enemy& actor, int32_t change) {
  const bool flash = actor.body.kind == ActorKind::EnemyCraft;
  takeHit(actor, change, flash);
  for (Enemy* linked = actor.follower; linked != nullptr && linked != &actor; linked = linked->follower)
    takeHit(*linked, change, flash);
  for (Enemy* linked = actor.leader; linked != nullptr && linked != &actor; linked = linked->leader)
    takeHit(*linked, change, flash);
}

// The box of every actor in list order. A pass moves nothing, so each box is
// made once per pass; the store is kept, so a pass allocates only when the list
// is longer than ever before.
const std::vector<Box>& boxesOf(const ActorList& actors) {
  static std::vector<Box> boxes;
  boxes.clear();
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) boxes.push_back(boxOf(actor->body));
  return boxes;
}

// An actor's turn ends at its first hit.
void testAgainstList(Enemy& actor, const Box& box, Enemy* first, const std::vector<Box>& boxes) {
  std::size_t index = 0;
  for (Enemy* other = first; other != nullptr; other = other->next, ++index) {
    if (!touching(box, boxes[index])) continue;
    const int32_t change = effectOn(actor, other->body.kind);
    if (change == 0) continue;
    takeSharedHit(actor, change);
    return;
  }
}

void placeAvatarExplosion(ActorList& actors, const Avatar& avatar) {
  const int32_t position = spawnEnemy(actors, SpriteId::SmallExplosion, 0.0f, 0.0f, avatar.body.x, avatar.body.y,
                                      ActorKind::Explosion, avatarExplosionWidth, avatarExplosionHeight);
  actorAt(actors, position)->body.frameCount = avatarExplosionLength;
}

// Health is lost only while the Avatar is alive; each hit also costs a level of fire.
void hurtAvatar(Avatar& avatar) {
  if (avatar.body.alive == 0) return;
  avatar.body.health -= 1;
  avatar.blinkTimer = blinkAfterHit;
  avatar.blinkPhase = 1;
  if (avatar.body.health <= 0) {
    avatar.body.alive = 0;
    avatar.explodeRequest = 1;
  }
  if (avatar.firePower > 1) avatar.firePower -= 1;
}

// A blinking Avatar is untouchable: what touches it passes unharmed, except
// pick-ups, which are still taken.
void touchAvatar(Enemy& actor, int32_t change, Avatar& avatar) {
  if (avatar.blinkTimer > 0 && actor.body.kind != ActorKind::PickUp) return;
  actor.body.health += change;
  if (actor.body.kind == ActorKind::PickUp) return;
  soundRequests.avatarExplode = 1;
  hurtAvatar(avatar);
}

}  // namespace

int32_t overlapTest(Enemy& actor, float x, float y, int32_t width, int32_t height, int32_t otherKind) {
  if (actor.body.kind == ActorKind::Explosion) return 0;
  if (!touching(boxOf(actor.body), boxAt(x, y, width, height))) return 0;
  return effectOn(actor, otherKind);
}

// Health is not consulted: an actor killed earlier in the pass still takes its
// turn and can still be hit; the removal pass that follows takes the dead away.
void actorCollisionPass(ActorList& actors) {
  if (actors.first == nullptr || actors.first->next == nullptr) return;
  const std::vector<Box>& boxes = boxesOf(actors);
  std::size_t index = 0;
  for (Enemy* actor = actors.first; actor != nullptr; actor = actor->next, ++index)
    if (takesTurn(*actor)) testAgainstList(*actor, boxes[index], actors.first, boxes);
}

// Only the first actor in list order that touches the Avatar counts in a frame.
void placeRequestedAvatarExplosion(ActorList& actors, Avatar& avatar) {
  if (avatar.explodeRequest == 0) return;
  avatar.explodeRequest = 0;
  placeAvatarExplosion(actors, avatar);
}

void avatarCollisionPass(ActorList& actors, Avatar& avatar) {
  placeRequestedAvatarExplosion(actors, avatar);
  const ActorBody& body = avatar.body;
  for (Enemy* actor = actors.first; actor != nullptr; actor = actor->next) {
    if (!takesTurn(*actor)) continue;
    const int32_t change = overlapTest(*actor, body.x, body.y, body.width, body.height, ActorKind::Avatar);
    if (change == 0) continue;
    touchAvatar(*actor, change, avatar);
    return;
  }
}
