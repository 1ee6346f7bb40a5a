#pragma once
// Plays a score through the band, the echo and the hall, into one mono track.
#include <vector>

#include "tools/score.h"

std::vector<float> renderScore(const Score& score);
