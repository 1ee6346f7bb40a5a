/*
 * Builds and runs the movement program of an enemy craft, a doubly linked list of steps with a
 * cursor on the current one. Adding a step works out its velocity once, from its end points and
 * speed. Each advance then either moves the craft along the current step or passes the cursor on,
 * and reports the step's type so that the caller can act on it. The craft owns the steps until
 * releasePath deletes them.
 */
#include <cmath>

#include "enemies/enemy.h"
#include "enemies/path_step.h"

namespace {

// Compass octants of a move; a move between coinciding points has none.
namespace Direction {
// Numbered clockwise from north. Since y grows downwards, north means a negative change in y.
enum : int32_t { None = 0, N = 1, NE = 2, E = 3, SE = 4, S = 5, SW = 6, W = 7, NW = 8 };
}  // namespace Direction

// The speed along the slope `rise / run`, both positive and in single precision,
// with the signs of the octant; the angle and its functions in double precision.
void setDiagonalVelocity(PathStep& step, float rise, float run, float signX, float signY) {
  // The run is never zero here, as setMoveVelocity deals with vertical moves first. From (0, 0) to
  // (30, 40) at speed 5 the slope is 4/3, the cosine 0.6 and the sine 0.8, giving a velocity of
  // (3, 4).
  const float slope = rise / run;
  const double theta = std::atan(static_cast<double>(slope));
  const double speed = step.speed;
  step.vx = static_cast<float>(signX * speed * std::cos(theta));
  step.vy = static_cast<float>(signY * speed * std::sin(theta));
}

void setStraightVelocity(PathStep& step, int32_t direction, float vx, float vy) {
  step.direction = direction;
  step.vx = vx;
  step.vy = vy;
}

void setMoveVelocity(PathStep& step) {
  // The end points fix only direction and velocity; the craft is not placed at the start point.
  const float dx = step.toX - step.fromX;
  const float dy = step.toY - step.fromY;
  if (dx == 0.0f && dy < 0.0f) return setStraightVelocity(step, Direction::N, 0.0f, -step.speed);
  if (dx == 0.0f && dy > 0.0f) return setStraightVelocity(step, Direction::S, 0.0f, step.speed);
  if (dx > 0.0f && dy == 0.0f) return setStraightVelocity(step, Direction::E, step.speed, 0.0f);
  if (dx < 0.0f && dy == 0.0f) return setStraightVelocity(step, Direction::W, -step.speed, 0.0f);
  if (dx == 0.0f && dy == 0.0f) return setStraightVelocity(step, Direction::None, 0.0f, 0.0f);
  if (dx > 0.0f && dy < 0.0f) {
    step.direction = Direction::NE;
    return setDiagonalVelocity(step, step.fromY - step.toY, step.toX - step.fromX, 1, -1);
  }
  // Straight moves and north-east are already ruled out, so a positive dx leaves only south-east.
  if (dx > 0.0f) {
    step.direction = Direction::SE;
    return setDiagonalVelocity(step, step.toY - step.fromY, step.toX - step.fromX, 1, 1);
  }
  if (dy > 0.0f) {
    step.direction = Direction::SW;
    return setDiagonalVelocity(step, step.toY - step.fromY, step.fromX - step.toX, -1, 1);
  }
  step.direction = Direction::NW;
  setDiagonalVelocity(step, step.fromY - step.toY, step.fromX - step.toX, -1, -1);
}

// Arrival is tested on the axis the move mainly travels; a move without a
// direction never arrives.
bool arrived(const Enemy& enemy, const PathStep& step) {
  // Every diagonal is tested on x alone, however steep it is; carryOutMove then sets y as well.
  switch (step.direction) {
    case Direction::NE:
    case Direction::E:
    case Direction::SE:
      return enemy.body.x >= step.toX;
    case Direction::SW:
    case Direction::W:
    case Direction::NW:
      return enemy.body.x <= step.toX;
    case Direction::S:
      return enemy.body.y >= step.toY;
    case Direction::N:
      return enemy.body.y <= step.toY;
    default:
      return false;
  }
}

// Moves by whole updates and snaps onto the target once it is reached or passed,
// so every move ends exactly on its target whatever the frame time.
void carryOutMove(Enemy& enemy, const PathStep& move, int32_t step) {
  const float units = static_cast<float>(step);
  const float travelX = units * move.vx;
  const float travelY = units * move.vy;
  enemy.body.x = enemy.body.x + travelX;
  enemy.body.y = enemy.body.y + travelY;
  // With the target at x 10, the craft at 0, vx 4 and 3 updates, x becomes 12 and is set back to
  // 10. The surplus 2 is dropped, not carried into the next step.
  if (!arrived(enemy, move)) return;
  enemy.body.x = move.toX;
  enemy.body.y = move.toY;
  moveCursor(enemy);
}

}  // namespace

void initPathStep(PathStep& step, int32_t type, float fromX, float fromY, float toX, float toY, float speed,
                  int32_t jump, int32_t duration) {
  step.type = type;
  step.fromX = fromX;
  step.fromY = fromY;
  step.toX = toX;
  step.toY = toY;
  step.speed = speed;
  step.jump = jump;
  step.duration = duration;
  step.next = nullptr;
  step.prev = nullptr;
  // Must come last, as it reads the coordinates and speed stored above.
  setMoveVelocity(step);
}

void addPathStep(Enemy& enemy, int32_t type, float fromX, float fromY, float toX, float toY, float speed, int32_t jump,
                 int32_t duration) {
  auto* step = new PathStep{};
  initPathStep(*step, type, fromX, fromY, toX, toY, speed, jump, duration);
  if (enemy.path == nullptr) {
    enemy.path = step;
    // Only the first step places the cursor; later ones join the tail and leave it alone.
    enemy.pathCursor = step;
    return;
  }
  PathStep* last = enemy.path;
  while (last->next != nullptr) last = last->next;
  step->prev = last;
  last->next = step;
}

int32_t advancePath(Enemy& enemy, int32_t step) {
  const PathStep* current = enemy.pathCursor;
  // A craft with no path, or one whose cursor has left the list, reports Hold.
  if (current == nullptr) return PathStepType::Hold;
  switch (current->type) {
    case PathStepType::Move:
      carryOutMove(enemy, *current, step);
      return PathStepType::Move;
    case PathStepType::Wait:
    case PathStepType::Fire:
    case PathStepType::Skip:
      // These steps last a single call here. The type returned is still that of the step just
      // left, because `current` keeps pointing at it.
      moveCursor(enemy);
      return current->type;
    default:
      return current->type;
  }
}

void moveCursor(Enemy& enemy) {
  PathStep* cursor = enemy.pathCursor;
  if (cursor == nullptr) return;
  // Positive jumps go forward, negative ones back, and 0 stays put. A jump of -2 on the third step
  // returns to the first, which makes a loop; running off either end leaves a null cursor.
  const int32_t jump = cursor->jump;
  for (int32_t n = jump; n > 0 && cursor != nullptr; --n) cursor = cursor->next;
  for (int32_t n = jump; n < 0 && cursor != nullptr; ++n) cursor = cursor->prev;
  enemy.pathCursor = cursor;
}

void releasePath(Enemy& enemy) {
  PathStep* step = enemy.path;
  while (step != nullptr) {
    PathStep* next = step->next;
    delete step;
    step = next;
  }
  // Clearing both pointers makes a second call harmless and stops the cursor from pointing at a
  // deleted step.
  enemy.path = nullptr;
  enemy.pathCursor = nullptr;
}
