#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"

// A craft that has been shot down releases nothing.
void requestSmartBomb(Avatar& avatar) {
  if (avatar.body.alive == 0 || avatar.bombs <= 0 || avatar.bombRequest != 0) return;
  avatar.bombs -= 1;
  avatar.bombRequest = 1;
}

// The wave is as tall as the playfield and sweeps it from left to right.
void releaseSmartBomb(ActorList& actors, Avatar& avatar) {
  if (avatar.bombRequest == 0) return;
  avatar.bombRequest = 0;
  soundRequests.smartBomb = 1;
  spawnEnemy(actors, SpriteId::SmartBomb, 1.57075f, 1.0f, 0.0f, 25.0f, ActorKind::SmartBombWave, 10, 215);
}
