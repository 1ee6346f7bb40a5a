/*
 * Counts, unlinks and frees the actors of a doubly linked list; releaseActors drops the head until
 * the list is empty.
 */
#include "support/actor_list.h"

#include "enemies/path_step.h"

int countActors(const ActorList& actors, int32_t kind) {
  int count = 0;
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) {
    if (kind == 0 || actor->body.kind == kind) ++count;
  }
  return count;
}

void dropActor(ActorList& actors, Enemy* actor) {
  // This pass comes before the delete so that no remaining actor keeps a follower or leader
  // pointer to freed memory.
  for (Enemy* other = actors.first; other != nullptr; other = other->next) {
    if (other->follower == actor) other->follower = nullptr;
    if (other->leader == actor) other->leader = nullptr;
  }
  if (actor->prev != nullptr) actor->prev->next = actor->next;
  if (actor->next != nullptr) actor->next->prev = actor->prev;
  if (actors.first == actor) actors.first = actor->next;
  releasePath(*actor);
  delete actor;
}

void releaseActors(ActorList& actors) {
  while (actors.first != nullptr) dropActor(actors, actors.first);
}
