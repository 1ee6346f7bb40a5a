#pragma once
#include <cstdint>

#include "enemies/enemy.h"

// Test helpers for lists of actors, independent of the game's removal pass.

// The number of actors in the list (of the kind, when one is given).
int countActors(const ActorList& actors, int32_t kind = 0);
// Unlinks one actor, clears the links other actors hold to it, and releases it
// with its path.
void dropActor(ActorList& actors, Enemy* actor);
// Releases every actor of the list with its path.
void releaseActors(ActorList& actors);

// An actor list that releases what is left in it when the test ends.
struct OwnedActors {
  OwnedActors() = default;
  ~OwnedActors() { releaseActors(list); }
  OwnedActors(const OwnedActors&) = delete;
  OwnedActors& operator=(const OwnedActors&) = delete;

  ActorList list{};
};
