#pragma once
#include <cstdint>

#include "enemies/enemy.h"

namespace WaveCommandType {
enum : int32_t { Spawn = 0, AddPathStep = 1, SpawnLinked = 2, SetHealth = 3 };
}  // namespace WaveCommandType

struct WaveCommand {
  int32_t type;
  int32_t sprite;
  float heading;
  float speed;
  float x, y;
  int32_t kind;
  int32_t width, height;
  int32_t stepType;
  float fromX;
  float fromY;
  float toX, toY;
  int32_t jump;
  int32_t duration;
  WaveCommand* next;
};

struct Wave {
  WaveCommand* commands;
  Wave* next;
};

// The waves still to come; `first` keeps every wave ever appended so the level
// can release dispatched waves too.
struct LevelScript {
  ActorList* actors;
  Wave* pending;
  Wave* first;
};

void appendWave(LevelScript& script, Wave* wave);
void appendCommand(Wave& wave, WaveCommand* command);
int32_t runNextWave(LevelScript& script);
void runWave(const Wave& wave, ActorList& cell);
int32_t spawnEnemy(ActorList& cell, int32_t sprite, float heading, float speed, float x, float y, int32_t kind,
                   int32_t width, int32_t height);
Enemy* actorAt(ActorList& cell, int32_t n);
void linkEnemies(ActorList& cell, int32_t a, int32_t b);
void setEnemyHealth(ActorList& cell, int32_t n, int32_t value);
// Releases every wave and command; the script record stays with its creator.
void releaseScript(LevelScript& script);
