#pragma once
#include <cstdint>

struct Wave;

// The formation builders: each appends to `wave` the commands of one group of
// enemy craft with their paths. `offset` moves the formation down by that many
// pixels, `strength` adds to the craft's health and to the shots of some.

// Craft that circle the playfield's rim for as long as they live. Their circuit
// is the rim itself, so the offset is not used.
void snakePatrol(Wave& wave, float offset, int32_t strength, int32_t count);
// Craft that cross diagonally and then zigzag between the playfield's sides;
// like the snakes they keep to the rim and do not use the offset.
void fishZigzag(Wave& wave, float offset, int32_t strength, int32_t count);
// Two arms and a body that share their damage; the level's last wave.
void bossTrio(Wave& wave, int32_t strength);
void dragonPass(Wave& wave, float offset, int32_t strength);
void giroSwoop(Wave& wave, float offset, int32_t strength);
void bubbleLine(Wave& wave, float offset, int32_t strength);
