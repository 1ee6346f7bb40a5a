#include "gameplay/actor_drawing.h"

#include "enemies/enemy.h"
#include "gameplay/background_layer.h"
#include "level/sprite_sheet.h"

// The target's own clip rectangle is given back afterwards.
void drawActor(const ActorBody& actor, SpriteSheet* const* sheets, SDL_Surface* target) {
  if (actor.sprite < 0 || actor.sprite >= sheetSlotCount || target == nullptr) return;
  SDL_Rect ownClip{};
  SDL_GetClipRect(target, &ownClip);
  SDL_SetClipRect(target, &playfield);
  drawFrame(sheets[actor.sprite], actor.x, actor.y, actor.frame, target);
  SDL_SetClipRect(target, &ownClip);
}

// First to last, so later actors cover earlier ones.
void drawActorList(const ActorList& actors, SpriteSheet* const* sheets, SDL_Surface* target) {
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) drawActor(actor->body, sheets, target);
}
