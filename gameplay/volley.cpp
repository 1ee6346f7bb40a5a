/*
 * Fires in two steps: requestVolley marks one slot per point of fire power, at most three, and
 * releaseVolley later clears each marked slot and spawns its shot into the actor list. Position
 * and direction are read at release, so shots leave from where the avatar is then, not from where
 * it was when they were requested.
 */
#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "gameplay/avatar.h"
#include "gameplay/requests.h"

namespace {

struct ShotPlace {
  float x, y;
};

// Where shot `shot` of a volley in `direction` (1 up ... 8 up-left) starts.
ShotPlace shotPlace(const Avatar& avatar, int32_t direction, int shot) {
  const float x = avatar.body.x, y = avatar.body.y;
  const float w = static_cast<float>(avatar.body.width), h = static_cast<float>(avatar.body.height);
  const ShotPlace places[8][3] = {
      {{x + 20, y - 10}, {x + 10, y - 10}, {x + 30, y - 10}},
      {{x + w, y - 10}, {x + w + 10, y}, {x + w - 10, y - 20}},
      {{x + w, y}, {x + w, y + 10}, {x + w, y - 10}},
      {{x + w, y + h}, {x + w + 10, y + h - 10}, {x + w - 10, y + h + 10}},
      {{x + 20, y + h}, {x + 10, y + h}, {x + 30, y + h}},
      {{x - 10, y + h}, {x, y + h + 10}, {x - 20, y + h - 10}},
      {{x - 10, y}, {x - 10, y + 10}, {x - 10, y - 10}},
      {{x - 10, y - 10}, {x, y - 20}, {x - 20, y}},
  };
  return places[direction - 1][shot];
}

// Radians, an eighth of a turn apart, indexed by direction minus one: direction 3, to the right,
// gives 1.57075.
constexpr float volleyHeadings[8] = {0.0f, 0.785375f, 1.57075f, 2.356125f, 3.1415f, 3.926875f, 4.71225f, 5.497625f};

constexpr float playerShotSpeed = 10.0f;
constexpr int32_t playerShotSize = 10;

}  // namespace

void requestVolley(Avatar& avatar) {
  for (int32_t shot = 0; shot < avatar.firePower && shot < 3; ++shot) avatar.shotRequests[shot] = 1;
}

void releaseVolley(ActorList& actors, Avatar& avatar) {
  for (int shot = 0; shot < 3; ++shot) {
    if (avatar.shotRequests[shot] == 0) continue;
    avatar.shotRequests[shot] = 0;
    if (shot == 0) soundRequests.avatarGun = 1;
    const int32_t direction = avatar.fireDirection;
    // The slot is already cleared here, so a direction outside 1 to 8 uses up the request without
    // a shot and never reaches the tables.
    if (direction < 1 || direction > 8) continue;
    const ShotPlace place = shotPlace(avatar, direction, shot);
    spawnEnemy(actors, SpriteId::PlayerShot, volleyHeadings[direction - 1], playerShotSpeed, place.x, place.y,
               ActorKind::PlayerShot, playerShotSize, playerShotSize);
  }
}
