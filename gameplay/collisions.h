#pragma once
#include <cstdint>

struct Enemy;
struct ActorList;
struct Avatar;

int32_t overlapTest(Enemy& actor, float x, float y, int32_t width, int32_t height, int32_t otherKind);
void actorCollisionPass(ActorList& actors);
void avatarCollisionPass(ActorList& actors, Avatar& avatar);

// Places the Avatar's explosion where it stands if a fatal hit asked for one.
// The Avatar collision pass does it; once the level is over, when that pass no
// longer runs, the game loop does.
void placeRequestedAvatarExplosion(ActorList& actors, Avatar& avatar);
