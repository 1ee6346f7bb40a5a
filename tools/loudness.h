#pragma once
// How loud the generated sound is, the way a listener's meter reads it, and the
// last stage before a file is written: bring a sound to a level and keep its
// peaks, between the samples too, under a ceiling.
#include <vector>

// dB of full scale to a linear amplitude.
float decibels(float level);
// The RMS level (linear) over the sound's sounding length: leading and trailing
// parts quieter than -40 dBFS do not count.
float soundingRms(const std::vector<float>& samples);
// The loudest point of the waveform between the samples as well as at them
// (four times oversampled), linear.
float truePeak(const std::vector<float>& samples);
// Brings the sound to `rmsDb` (dBFS, over its sounding length), turning down only
// its loudest moments (a fast limiter) so that no peak passes `ceilingDb` (dBTP).
void master(std::vector<float>& samples, float rmsDb, float ceilingDb);
