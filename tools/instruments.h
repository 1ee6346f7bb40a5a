#pragma once
// The band: each instrument turns one note into samples.
#include <vector>

#include "tools/score.h"

// Renders the note (its length already in seconds) into a fresh buffer that
// includes its release.
std::vector<float> playNote(const Note& note, float seconds, const BandSound& sound);
