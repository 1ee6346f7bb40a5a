#include "gameplay/actor_drawing.h"

#include "enemies/enemy.h"
#include "gameplay/background_layer.h"

// First to last, so later actors cover earlier ones.
void drawActorList(const ActorList& actors, SpriteSheet* const* sheets, SDL_Surface* target) {
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) drawActor(actor->body, sheets, target);
}
