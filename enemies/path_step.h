#pragma once
#include <cstdint>

struct Enemy;
struct Avatar;

namespace PathStepType {
enum : int32_t { Move = 1, Wait = 2, Hold = 3, Fire = 4, Skip = 5 };
}  // namespace PathStepType

// One step of an enemy craft's program of moves, waits and shots.
struct PathStep {
  int32_t type;
  float fromX, fromY;
  float toX, toY;
  float speed;
  int32_t jump;
  int32_t duration;
  float vx, vy;
  int32_t direction;
  PathStep* next;
  PathStep* prev;
};

// Headings of the volley directions and of aimed fire.
extern const float directionTable[10];

void initPathStep(PathStep& step, int32_t type, float fromX, float fromY, float toX, float toY, float speed,
                  int32_t jump, int32_t duration);
void addPathStep(Enemy& enemy, int32_t type, float fromX, float fromY, float toX, float toY, float speed,
                 int32_t jump, int32_t duration);
int32_t advancePath(Enemy& enemy, int32_t step);
void moveCursor(Enemy& enemy);
float aimHeading(const Enemy& enemy, const Avatar& avatar);
void fireAimedShot(Enemy& enemy, const Avatar& avatar);
void releasePath(Enemy& enemy);
