#pragma once
#include <cstdint>

// Effects raised during a frame and applied by their owner at its next turn.

// One flag per sound effect of the level, in the order they are played.
struct SoundRequests {
  uint8_t avatarGun;
  uint8_t enemyGun;
  uint8_t avatarExplode;
  uint8_t enemyExplode;
  uint8_t doubleFire;
  uint8_t tripleFire;
  uint8_t points500;
  uint8_t points100;
  uint8_t healthPack;
  uint8_t madeLeaderboard;
  uint8_t extraBomb;
  uint8_t smartBomb;
};

extern uint8_t paused;
// Set by the game loop once the level is over (the Avatar's explosion, the
// closing countdown). Looking away from the window then pauses nothing: a pause
// the game made for the player must not carry over into the next attempt.
extern uint8_t levelEnding;
extern SoundRequests soundRequests;
extern int32_t pendingPoints;
extern uint8_t healthPickupRequest;
extern uint8_t bombPickupRequest;
extern uint8_t firePowerPickupRequest;

// Points and pick-up rewards still waiting when a level ends belong to that
// attempt, as does its ending; a new attempt starts without them.
void clearPlayRequests();
