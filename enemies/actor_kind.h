/*
 * Plain integer tags for ActorBody.kind, which tell the actors apart.
 */
#pragma once
#include <cstdint>

namespace ActorKind {
enum : int32_t {
  Avatar = 1,
  EnemyCraft = 3,
  PickUp = 4,
  EnemyShot = 6,
  PlayerShot = 7,
  Explosion = 8,
  SmartBombWave = 9,
};
}  // namespace ActorKind
