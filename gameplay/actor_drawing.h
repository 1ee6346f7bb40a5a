#pragma once
#include <SDL/SDL.h>

struct ActorList;
struct SpriteSheet;

void drawActorList(const ActorList& actors, SpriteSheet* const* sheets, SDL_Surface* target);
