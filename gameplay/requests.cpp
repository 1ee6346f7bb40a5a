/*
 * Holds the shared request flags and counters, and resets them all except paused, which
 * clearPlayRequests leaves as it is.
 */
#include "gameplay/requests.h"

uint8_t paused = 0;
uint8_t levelEnding = 0;
SoundRequests soundRequests{};
int32_t pendingPoints = 0;
uint8_t healthPickupRequest = 0;
uint8_t bombPickupRequest = 0;
uint8_t firePowerPickupRequest = 0;

void clearPlayRequests() {
  soundRequests = SoundRequests{};
  pendingPoints = 0;
  healthPickupRequest = 0;
  bombPickupRequest = 0;
  firePowerPickupRequest = 0;
  levelEnding = 0;
}
