/*
 * Draws two icons with their values, then the score, at fixed places along the top of the draw
 * target. It reads the avatar afresh on each call and keeps no state of its own.
 */
#include "gameplay/hud.h"

#include "level/level_context.h"
#include "present/screen.h"

namespace {

void drawIcon(const LevelContext& context, int32_t sprite, float x) {
  drawFrame(context.sheets[sprite], x, 2.0f, 0, drawTarget);
}

void drawValue(const LevelContext& context, int32_t value, int x) { drawNumber(context, value, x, 2, 255, 255, 255); }

}  // namespace

void drawHeadUpDisplay(const LevelContext& context) {
  const Avatar& avatar = *context.avatar;
  drawIcon(context, SpriteId::Heart, 2.0f);
  drawValue(context, avatar.body.health, 22);
  drawIcon(context, SpriteId::Bomb, 50.0f);
  drawValue(context, avatar.bombs, 72);
  drawValue(context, avatar.score, 202);
}
