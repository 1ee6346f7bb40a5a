/*
 * Turns what is on the field into a set of held keys once per call and sends just the changes as
 * key events. steer asks chooseKeys for the wanted keys: it picks a goal from the nearest craft
 * and pick-up, lets chooseMove weigh moves by danger first and by distance to the goal second,
 * then adds the fire and bomb keys. pressOnly compares that set with the one kept in
 * Autopilot::held. That vector and framesSinceBomb are the state carried from one call to the
 * next.
 */
#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "level/level_context.h"
#include "support/input.h"

namespace {

struct Point {
  float x, y;
};

Point centre(const ActorBody& body) {
  return {body.x + static_cast<float>(body.width) / 2.0f, body.y + static_cast<float>(body.height) / 2.0f};
}

// There is no test against the top edge, so an actor still above the field counts as on it.
bool onField(const ActorBody& body) { return body.x < 320.0f && body.x + body.width > 0.0f && body.y < 240.0f; }

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The nearest living actor of a kind on the field, or null.
const Enemy* nearest(const LevelContext& context, int32_t kind, Point from) {
  const Enemy* best = nullptr;
  for (const Enemy* actor = context.actors->first; actor != nullptr; actor = actor->next) {
    if (actor->body.kind != kind || actor->body.health <= 0 || !onField(actor->body)) continue;
    if (best == nullptr || distance(centre(actor->body), from) < distance(centre(best->body), from)) best = actor;
  }
  return best;
}

int countOnField(const LevelContext& context, int32_t kind) {
  int count = 0;
  for (const Enemy* actor = context.actors->first; actor != nullptr; actor = actor->next)
    if (actor->body.kind == kind && actor->body.health > 0 && onField(actor->body)) ++count;
  return count;
}

struct Move {
  int dx, dy;
  bool fast;
};

// Where the craft would be after `units` frame units of `move`, kept on the playfield.
Point afterMove(const ActorBody& craft, Move move, float units) {
  const float speed = move.fast ? 5.0f : 2.0f;
  // The limits apply to the top left corner: from x 250, six units of fast movement to the right
  // would give 280 and are cut to 275.
  const float x = std::clamp(craft.x + static_cast<float>(move.dx) * speed * units, 0.0f, 275.0f);
  const float y = std::clamp(craft.y + static_cast<float>(move.dy) * speed * units, 25.0f, 220.0f);
  return {x, y};
}

// `corner` is the craft's future position and `craft` supplies just its size. The margin widens
// the craft by 4 on each side, so a near miss counts as a hit.
bool overlaps(Point corner, const ActorBody& craft, float x, float y, const ActorBody& other) {
  constexpr float margin = 4.0f;
  return corner.x - margin < x + static_cast<float>(other.width) &&
         x < corner.x + static_cast<float>(craft.width) + margin && corner.y - margin < y + static_cast<float>(other.height) &&
         y < corner.y + static_cast<float>(craft.height) + margin;
}

// How soon and how often enemy shots and craft would meet the craft on `move`;
// shots fly straight on, craft are taken as standing still.
float danger(const LevelContext& context, Move move) {
  constexpr int horizon = 18;
  const ActorBody& craft = context.avatar->body;
  float total = 0.0f;
  for (const Enemy* actor = context.actors->first; actor != nullptr; actor = actor->next) {
    const int32_t kind = actor->body.kind;
    if (kind != ActorKind::EnemyShot && kind != ActorKind::EnemyCraft) continue;
    for (int t = 1; t <= horizon; ++t) {
      const auto units = static_cast<float>(t);
      const float x = actor->body.x + actor->vx * units, y = actor->body.y + actor->vy * units;
      if (overlaps(afterMove(craft, move, units), craft, x, y, actor->body)) {
        // An earlier meeting weighs more: at t = 1 it adds 18, at t = 18 it adds 1. The break
        // makes an actor count once, at its first meeting.
        total += static_cast<float>(horizon + 1 - t);
        break;
      }
    }
  }
  return total;
}

// The safest move, and among equally safe ones the one that gets closest to `goal`.
Move chooseMove(const LevelContext& context, Point goal) {
  const ActorBody& craft = context.avatar->body;
  Move best{0, 0, false};
  float bestDanger = 0.0f, bestDistance = 0.0f;
  bool first = true;
  for (bool fast : {false, true})
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Move move{dx, dy, fast};
        const Point at = afterMove(craft, move, 6.0f);
        const float reach = distance({at.x + craft.width / 2.0f, at.y + craft.height / 2.0f}, goal);
        const float risk = danger(context, move);
        // The risks are sums of small whole numbers, so comparing them with == is exact. An
        // equally risky move must come more than 0.5 closer to replace the best, so near ties stay
        // with the one tried earlier, and slow moves are tried first.
        if (first || risk < bestDanger || (risk == bestDanger && reach < bestDistance - 0.5f)) {
          best = move;
          bestDanger = risk;
          bestDistance = reach;
          first = false;
        }
      }
  return best;
}

void pressMove(std::vector<SDLKey>& keys, Move move) {
  if (move.dx < 0) keys.push_back(SDLK_LEFT);
  if (move.dx > 0) keys.push_back(SDLK_RIGHT);
  if (move.dy < 0) keys.push_back(SDLK_UP);
  if (move.dy > 0) keys.push_back(SDLK_DOWN);
  if (move.fast) keys.push_back(SDLK_e);
}

// Fire keys for the one of the eight directions closest to the line to `target`.
void fireAt(std::vector<SDLKey>& keys, Point from, Point target) {
  const float dx = target.x - from.x, dy = target.y - from.y;
  // 0.41 is about the tangent of 22.5 degrees, which gives each direction a sector of 45 degrees.
  // With dx 100, a dy of 30 fires right alone (30 < 41), while a dy of 50 fires right and down.
  const bool right = dx > std::fabs(dy) * 0.41f, left = -dx > std::fabs(dy) * 0.41f;
  const bool down = dy > std::fabs(dx) * 0.41f, up = -dy > std::fabs(dx) * 0.41f;
  if (left) keys.push_back(SDLK_a);
  if (right) keys.push_back(SDLK_d);
  if (up) keys.push_back(SDLK_w);
  if (down) keys.push_back(SDLK_s);
  // Reached when both points coincide, as no strict comparison holds for zero differences.
  if (!left && !right && !up && !down) keys.push_back(SDLK_d);
}

// Stay on the left, level with the target when it is ahead, under or over it
// when it has come round behind.
Point placeFacing(Point target, Point craft) {
  if (target.x > craft.x + 40.0f) return {std::min(craft.x, 60.0f), target.y};
  // A target at y 100 gives a place at y 170, and one at y 200 gives y 90.
  return {target.x, target.y < 130.0f ? std::max(target.y + 70.0f, 150.0f) : std::min(target.y - 70.0f, 90.0f)};
}

std::vector<SDLKey> chooseKeys(Autopilot& pilot, const LevelContext& context) {
  std::vector<SDLKey> keys;
  const Point craft = centre(context.avatar->body);
  const Enemy* target = nearest(context, ActorKind::EnemyCraft, craft);
  const Enemy* pickUp = nearest(context, ActorKind::PickUp, craft);
  Point goal{50.0f, 130.0f};
  if (pickUp != nullptr && (target == nullptr || distance(centre(pickUp->body), craft) < 60.0f)) {
    goal = centre(pickUp->body);
  } else if (target != nullptr) {
    goal = placeFacing(centre(target->body), craft);
  }
  pressMove(keys, chooseMove(context, goal));
  if (target != nullptr) fireAt(keys, craft, centre(target->body));
  ++pilot.framesSinceBomb;
  // The counter runs in calls, not frame units. Its reset drops the bomb key from the next call's
  // set, so pressOnly releases it and the bomb is a single tap.
  if (countOnField(context, ActorKind::EnemyCraft) >= 4 && pilot.framesSinceBomb > 400) {
    keys.push_back(SDLK_q);
    pilot.framesSinceBomb = 0;
  }
  return keys;
}

bool holds(const std::vector<SDLKey>& keys, SDLKey key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Keys in both sets cause no event: going from {LEFT, a} to {LEFT, d} sends a up, then d down.
void pressOnly(Autopilot& pilot, const std::vector<SDLKey>& wanted) {
  for (SDLKey key : pilot.held)
    if (!holds(wanted, key)) pushKey(key, false);
  for (SDLKey key : wanted)
    if (!holds(pilot.held, key)) pushKey(key, true);
  pilot.held = wanted;
}

}  // namespace

void steer(Autopilot& pilot, const LevelContext& context) { pressOnly(pilot, chooseKeys(pilot, context)); }

void releaseKeys(Autopilot& pilot) { pressOnly(pilot, {}); }
