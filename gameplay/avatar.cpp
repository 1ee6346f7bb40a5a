#include "gameplay/avatar.h"

#include <SDL/SDL.h>

#include "gameplay/controls.h"
#include "gameplay/requests.h"
#include "platform/events.h"

namespace {

// The playfield starts below the head-up display strip.
constexpr float playfieldLeft = 0.0f;
constexpr float playfieldTop = 25.0f;
constexpr int32_t screenWidth = 320;
constexpr int32_t screenHeight = 240;

constexpr int32_t pickUpPoints = 100;

void animate(Avatar& avatar, int32_t step) {
  avatar.body.frame += step;
  if (avatar.body.frame >= avatar.body.frameCount) avatar.body.frame = 0;
}

// At full fire power the pick-up is worth its points only.
void raiseFirePower(Avatar& avatar) {
  if (avatar.firePower == 1) {
    soundRequests.doubleFire = 1;
    avatar.firePower = 2;
  } else if (avatar.firePower == 2) {
    soundRequests.tripleFire = 1;
    avatar.firePower = 3;
  } else if (avatar.firePower == 3) {
    soundRequests.points100 = 1;
  }
  avatar.score += pickUpPoints;
}

// The pick-ups taken in the previous frame, and the points earned meanwhile.
void collectRewards(Avatar& avatar) {
  if (healthPickupRequest != 0) {
    healthPickupRequest = 0;
    avatar.body.health += 1;
    avatar.score += pickUpPoints;
    soundRequests.healthPack = 1;
  }
  if (bombPickupRequest != 0) {
    bombPickupRequest = 0;
    avatar.bombs += 1;
    avatar.score += pickUpPoints;
    soundRequests.extraBomb = 1;
  }
  if (firePowerPickupRequest != 0) {
    raiseFirePower(avatar);
    firePowerPickupRequest = 0;
  }
  avatar.score += pendingPoints;
  pendingPoints = 0;
}

// While blinking the Avatar alternates with its white picture on every update.
void blink(Avatar& avatar, int32_t step) {
  if (avatar.blinkTimer > 0) {
    avatar.blinkTimer -= step;
    avatar.body.sprite = avatar.blinkPhase != 0 ? avatar.baseSprite + 1 : avatar.baseSprite;
    avatar.blinkPhase = avatar.blinkPhase != 0 ? 0 : 1;
    if (avatar.blinkTimer > 0) return;
  }
  avatar.body.sprite = avatar.baseSprite;
  avatar.blinkTimer = 0;
  avatar.blinkPhase = 0;
}

void readControls(Avatar& avatar) {
  SDL_Event event;
  while (pollPlayEvent(event, paused == 0 && levelEnding == 0)) applyControl(avatar, event);
}

struct Movement {
  uint8_t Avatar::*hold;
  float dx, dy;
};

// Held controls add up: left with up moves exactly like up-left.
constexpr Movement movements[] = {
    {&Avatar::holdLeft, -1, 0},    {&Avatar::holdUpLeft, -1, -1},  {&Avatar::holdUp, 0, -1},
    {&Avatar::holdUpRight, 1, -1}, {&Avatar::holdRight, 1, 0},     {&Avatar::holdDownRight, 1, 1},
    {&Avatar::holdDown, 0, 1},     {&Avatar::holdDownLeft, -1, 1},
};

void move(Avatar& avatar, int32_t step) {
  const float distance = avatar.body.speed * static_cast<float>(step);
  for (const Movement& movement : movements) {
    if (avatar.*movement.hold == 0) continue;
    if (movement.dx != 0) avatar.body.x += movement.dx * distance;
    if (movement.dy != 0) avatar.body.y += movement.dy * distance;
  }
}

// 1 up, clockwise to 8 up-left; 0 when no fire control is held. Left with right
// fires right, and up with down fires up unless left is held.
int32_t fireDirection(bool left, bool right, bool up, bool down) {
  if (left) {
    if (right) return 3;
    if (up) return 8;
    if (down) return 6;
    return 7;
  }
  if (up) return right && !down ? 2 : 1;
  if (down) return right ? 4 : 5;
  if (right) return 3;
  return 0;
}

void fire(Avatar& avatar) {
  const int32_t direction = fireDirection(avatar.holdFireLeft != 0, avatar.holdFireRight != 0, avatar.holdFireUp != 0,
                                          avatar.holdFireDown != 0);
  if (direction == 0) return;
  avatar.fireDirection = direction;
  if (avatar.fireTimer < avatar.fireInterval) return;
  requestVolley(avatar);
  avatar.fireTimer = 0;
}

void clampToPlayfield(Avatar& avatar) {
  ActorBody& body = avatar.body;
  const float right = static_cast<float>(screenWidth - body.width);
  const float bottom = static_cast<float>(screenHeight - body.height);
  if (body.x < playfieldLeft) body.x = playfieldLeft;
  if (body.x > right) body.x = right;
  if (body.y < playfieldTop) body.y = playfieldTop;
  if (body.y > bottom) body.y = bottom;
}

}  // namespace

void updateAvatar(Avatar& avatar, int32_t step) {
  animate(avatar, step);
  collectRewards(avatar);
  blink(avatar, step);
  avatar.fireTimer += step;
  readControls(avatar);
  if (paused == 0) {
    move(avatar, step);
    // A craft that has been shot down fires no more.
    if (avatar.body.alive != 0) fire(avatar);
  }
  clampToPlayfield(avatar);
}
