#pragma once
#include <cstdint>

#include "enemies/actor_kind.h"

struct PathStep;

// The leading fields shared by the Avatar and every actor, so that drawing and the
// overlap test take either.
struct ActorBody {
  int32_t sprite;
  float heading;
  float speed;
  float x, y;
  int32_t frame;
  int32_t frameCount;
  int32_t health;
  int32_t kind;
  int32_t width, height;
  uint8_t alive;
};

// A heading that marks an actor steered by its path instead of a velocity.
constexpr float pathDriven = -1.0f;

// The animation length of an actor that is not animated.
constexpr int32_t notAnimated = -1;

// Every moving thing of a level except the Avatar.
struct Enemy {
  ActorBody body;
  int32_t bombCooldown;
  PathStep* path;
  PathStep* pathCursor;
  Enemy* follower;
  Enemy* leader;
  int32_t waitTimer;
  float vx, vy;
  uint8_t flashing;
  int32_t baseSprite;
  Enemy* next;
  Enemy* prev;
};

// The cell that holds the first actor of a level's list (null while empty).
struct ActorList {
  Enemy* first;
};

void initEnemy(Enemy& enemy, int32_t sprite, float heading, float speed, float x, float y, int32_t kind,
               int32_t width, int32_t height);
void appendActor(Enemy& member, Enemy* actor);
