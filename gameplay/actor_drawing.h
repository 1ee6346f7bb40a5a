#pragma once
#include <SDL/SDL.h>

struct ActorBody;
struct ActorList;
struct SpriteSheet;

// Actors show only on the playfield: the head-up strip above it keeps to its
// icons and numbers.
void drawActor(const ActorBody& actor, SpriteSheet* const* sheets, SDL_Surface* target);
void drawActorList(const ActorList& actors, SpriteSheet* const* sheets, SDL_Surface* target);
