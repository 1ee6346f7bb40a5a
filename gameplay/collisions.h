#pragma once
#include <cstdint>

struct Enemy;
struct ActorList;
struct Avatar;

int32_t overlapTest(Enemy& actor, float x, float y, int32_t width, int32_t height, int32_t otherKind);
void actorCollisionPass(ActorList& actors);
void avatarCollisionPass(ActorList& actors, Avatar& avatar);
