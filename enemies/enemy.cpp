#include "enemies/enemy.h"

#include <array>
#include <cmath>

#include "enemies/sprite_table.h"

namespace {

// Quarter turns as every heading in the game writes them.
constexpr float quarterTurn = 1.57075f;
constexpr float halfTurn = 3.1415f;
constexpr float threeQuarterTurn = 4.71225f;
constexpr float fullTurn = 6.283f;

// Craft and pick-ups loop over their whole sheet; every other actor is still
// until its owner gives it a length (explosions). Worked out once, by slot.
constexpr std::array<int32_t, sheetSlotCount> animationLengths = [] {
  std::array<int32_t, sheetSlotCount> lengths{};
  lengths.fill(notAnimated);
  for (const SheetRow& row : sheetTable) {
    if (row.actorFrames == ActorFrames::Loop) lengths[row.slot] = row.frameCount;
  }
  return lengths;
}();

int32_t animationLength(int32_t sprite) {
  if (sprite < 0 || sprite >= sheetSlotCount) return notAnimated;
  return animationLengths[sprite];
}

struct Velocity {
  float vx, vy;
};

// Speed times the cosine and sine of `t`, evaluated in double precision and
// stored as floats, with the signs of the quadrant.
Velocity quadrantVelocity(float speed, float t, float signX, float signY) {
  const double s = speed;
  const double angle = t;
  return {static_cast<float>(signX * s * std::cos(angle)), static_cast<float>(signY * s * std::sin(angle))};
}

// vx = s sin h, vy = -s cos h, worked out quadrant by quadrant so that the
// quarter turns give exact axis-parallel velocities.
Velocity headingVelocity(float heading, float speed) {
  if (heading == 0.0f) return {0.0f, -speed};
  if (heading > 0.0f && heading < quarterTurn) return quadrantVelocity(speed, quarterTurn - heading, 1, -1);
  if (heading == quarterTurn) return {speed, 0.0f};
  if (heading > quarterTurn && heading < halfTurn) return quadrantVelocity(speed, heading - quarterTurn, 1, 1);
  if (heading == halfTurn) return {0.0f, speed};
  if (heading > halfTurn && heading <= threeQuarterTurn) {
    return quadrantVelocity(speed, (fullTurn - heading) - quarterTurn, -1, 1);
  }
  if (heading > threeQuarterTurn && heading < fullTurn) {
    return quadrantVelocity(speed, heading - threeQuarterTurn, -1, -1);
  }
  return {0.0f, 0.0f};
}

}  // namespace

void initEnemy(Enemy& enemy, int32_t sprite, float heading, float speed, float x, float y, int32_t kind, int32_t width,
               int32_t height) {
  enemy.body.sprite = sprite;
  enemy.body.heading = heading;
  enemy.body.speed = speed;
  enemy.body.x = x;
  enemy.body.y = y;
  enemy.body.kind = kind;
  enemy.body.width = width;
  enemy.body.height = height;
  enemy.baseSprite = sprite;
  enemy.body.frame = 0;
  enemy.body.frameCount = animationLength(sprite);
  enemy.body.health = 1;
  enemy.body.alive = 1;
  enemy.bombCooldown = 0;
  enemy.waitTimer = 0;
  enemy.flashing = 0;
  enemy.path = nullptr;
  enemy.pathCursor = nullptr;
  enemy.follower = nullptr;
  enemy.leader = nullptr;
  enemy.next = nullptr;
  enemy.prev = nullptr;
  enemy.vx = 0.0f;
  enemy.vy = 0.0f;
  if (heading == pathDriven) return;
  const Velocity velocity = headingVelocity(heading, speed);
  enemy.vx = velocity.vx;
  enemy.vy = velocity.vy;
}

void appendActor(Enemy& member, Enemy* actor) {
  Enemy* last = &member;
  while (last->next != nullptr) last = last->next;
  actor->prev = last;
  last->next = actor;
}
