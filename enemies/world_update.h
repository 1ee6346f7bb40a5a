#pragma once
#include <cstdint>

struct ActorList;
struct Enemy;
struct Avatar;

// One update of the level's actors by `step` frame units: the Avatar's pending
// smart bomb and volley become actors, then every actor moves in list order.
void updateWorld(ActorList& actors, int32_t step, Avatar& avatar);
void updateActor(Enemy& enemy, int32_t step, const Avatar& avatar);
