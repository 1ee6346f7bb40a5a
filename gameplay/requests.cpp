#include "gameplay/requests.h"

uint8_t paused = 0;
SoundRequests soundRequests{};
int32_t pendingPoints = 0;
uint8_t healthPickupRequest = 0;
uint8_t bombPickupRequest = 0;
uint8_t firePowerPickupRequest = 0;
