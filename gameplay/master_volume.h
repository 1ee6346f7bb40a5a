#pragma once
#include <cstdint>

// Volume of every sound-effect channel and of the music, on the mixer's 0..128
// scale: set at start-up, changed by the volume controls during play.
inline int32_t masterVolume = 60;
