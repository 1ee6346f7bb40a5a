#pragma once

struct Enemy;
struct ActorList;

void removalPass(ActorList& actors);
void destroyActor(Enemy& actor);
// Unlinks an actor from the list and releases it with its path.
void removeActor(ActorList& actors, Enemy* actor);
